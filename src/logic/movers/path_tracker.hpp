#pragma once

#include "logic/movers/path.hpp"

namespace quillon {

/// Moves one body or transform up and down a path.
///
/// It stops after it has fired its end outputs, so put a delay in any wire that starts it again.
/// A run that a settling level asks for is at its end at once.
class SplineTracker2 : public BaseSplineTracker {
public:
    enum class In {
        SetBody,
        GoUp,
        GoDown,
        Stop,
        SetTransform,
        SetPeriod,
        Refresh,
        FinishIfIdle,
        SetProgress,
        Release,
        Reanchor
    };
    enum class Out { Finished, FinishedBody, Progress, CurveValues };

    /// One end rule, and perhaps the flag.
    enum Mode : int {
        Normal = 0,
        Loop = 2,
        ResetOnFinish = 3,
        ContinuousLoop = 4,        ///< Each lap starts where the last one ended.
        TeleportOnFinish = 5,      ///< Stops, and the next run starts from there.
        FirePositionOutput = 256,  ///< Sends the curves' values, and moves nothing.
    };
    using Direction = PathDirection;

    Mode mode = Normal;
    bool kinematic = true;
    bool autoTrigger = false;  ///< Sets off as soon as it is given something to move.
    Direction direction = Direction::Idle;
    float progress = 0;

    Value handleInput(int port, const Value& payload) override;

    Ref<engine::Body> tracker() const { return tracker_; }
    void setTracker(Ref<engine::Body> body);
    Ref<engine::Transform> TrackerTr() const override { return trackerTr_; }
    bool isBodyEnabled() const;
    Mode SimpleMode() const { return static_cast<Mode>(mode & 0xFF); }
    bool hasPositionOutput() const { return (mode & FirePositionOutput) != 0; }
    void setMode(Mode bits, bool on) { mode = static_cast<Mode>(on ? mode | bits : mode & ~bits); }
    std::string ToString() const override;

    static void describe(engine::TypeBuilder<SplineTracker2>& type);

private:
    void eachPhysicsStep() override;

    void takeBody(Ref<engine::Body> body);
    void takeTransform(Ref<engine::Transform> moved);
    void startMovement(Direction way);
    /// A run of its mode stops at the end it heads for, where a settling level puts it at once.
    bool reachesAnEnd() const;
    void passEnd(float end);
    void finishMovement(float at);
    void moveWhileStopped();
    engine::Routine haltAfterOneStep();
    void updateTrackerWithRate(float rate);
    void placeDirectly(float rate);
    void driveKinematic(float rate);
    float angleAt(float rate) const;
    void firePositionOutput(float rate);

    Ref<engine::Body> tracker_;
    Ref<engine::Transform> trackerTr_;
    int haltRoutine_ = 0;
};

}  // namespace quillon
