#pragma once

#include <string_view>

#include "logic/movers/path.hpp"

namespace quillon {

/// The older path tracker: it counts in seconds, its rotation curve is in degrees, and its path
/// starts where the body stood unless it is `selfCentered`.
class SplineTracker : public PathModifier {
public:
    enum class In { SetBody, GoUp, GoDown };
    enum class Out { Finished, FinishedBody };
    enum class Mode : std::uint8_t {
        Normal,      ///< Winds back to the start after a run.
        Reversable,  ///< Waits at the end for an input that turns it round.
    };
    using Direction = PathDirection;
    using CurveWrapper = quillon::CurveWrapper;

    float periodMeter = 100;  ///< Seconds of one run.
    bool loop = false;
    bool autoTrigger = false;
    bool kinematic = false;
    Mode mode = Mode::Normal;
    bool selfCentered = false;
    Ref<engine::Body> tracker;
    float relativeRot = 0;

    Value handleInput(int port, const Value& payload) override;

    /// What an editor gives a new one.
    void Reset() { selfCentered = true; }
    void setTrackerProgressForEditor(float rate) { setTrackerValuesForKinematic(rate, true); }
    /// Adds keys for where the body stands.
    void addKeyframeForProgress(float rate);
    float getStartRoadForEditor() const { return time_; }
    Value triggerOutputForEditor(int port) override;

    static void describe(engine::TypeBuilder<SplineTracker>& type);

private:
    void eachPhysicsStep() override;

    void takeBody(Ref<engine::Body> body);
    /// A run that does not loop, asked for while the level settles, is at its end at once.
    void startMovement(Direction way);
    void arrive(bool up);
    void finishMovement(float rate);
    void updateTrackerWithRate(float rate);
    void setTrackerValuesForKinematic(float rate, bool direct);

    Direction direction_ = Direction::Idle;
    float period_ = 0;
    float time_ = 0;
};

/// An editor's library of named paths.
class SplineTrackerCash : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/SplineTrackerData";

    struct SplineData {
        std::string name;
        float periodMeter = 0;
        std::vector<CurveWrapper> posCurves;
        engine::Curve rotationCurve;
        bool rotEnabled = false;
        bool loop = false;

        SplineData() = default;
        SplineData(const SplineTracker& tracker, std::string name);
        void setPropertiesOf(SplineTracker& tracker) const;

        static void describe(engine::TypeBuilder<SplineData>& type);
    };

    std::vector<SplineData> datas;

    static Ref<SplineTrackerCash> Shared();
    static Ref<SplineTrackerCash> construct() { return engine::createAsset<SplineTrackerCash>(); }

    static void describe(engine::TypeBuilder<SplineTrackerCash>& type);
};

}  // namespace quillon
