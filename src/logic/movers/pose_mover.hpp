#pragma once

#include <vector>

#include "foundation/actions/action.hpp"
#include "foundation/actions/quick_animations.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Drives a body between poses by its velocity. It comes to rest one step short of a pose, which
/// `Soft` easing makes too little to see.
class QAMoveRigidbody2DToPoses : public QABaseNoUpdate {
public:
    struct Pose {
        Vec2 position;
        float rotation = 0;   ///< Degrees.
        int autoTarget = -1;  ///< The pose to go on to unasked.
        float delay = 0;      ///< Seconds before it does.

        Pose clone() const { return *this; }
        static void describe(engine::TypeBuilder<Pose>& type);
    };

    std::vector<Pose> poses;
    bool rotationEnabled = false;
    Ref<engine::Body> targetBody;
    float autoMoveDelay = 0;  ///< Added to every pose's delay.
    Callback<void(int pose)> OnStop;

    const Pose& Target() const { return poses.at(target); }
    void goToPositionImmediate(int index) override;
    void goToPositionImmediateUsingTransform(int index);

    static void describe(engine::TypeBuilder<QAMoveRigidbody2DToPoses>& type);

private:
    void eachPhysicsStep() override;
    void onStart() override;
    void update(float leftProgress) override;
    void onStop() override;

    Vec2 difPos_;
    float difRot_ = 0;
};

/// What the two pose-mover nodes are authored with.
class PoseModifier : public KXModifierPos {
public:
    using Pose = QAMoveRigidbody2DToPoses::Pose;

    std::vector<Pose> poses;  ///< Relative to `pos`.
    bool rotationEnabled = false;
    float period = 1.5f;  ///< Seconds of one move.
    AbstractAction::MoveType moveType{};

    static void describe(engine::TypeBuilder<PoseModifier>& type);
};

/// Moves one body between poses. It bends the time left, so `EaseIn` here ends slowly.
class PMMoveToPoses : public PoseModifier {
public:
    /// Input 4 + i goes to pose i, and output 4 + i tells that it is there.
    static constexpr int STATIC_SLOT_COUNT = 4;
    static constexpr int EXTRA_STATIC_SLOT_COUNT = 2;
    static constexpr int EXTRA_STATIC_SLOT_START_INDEX = 104;
    enum class In {
        SetBody,
        SetDuration,
        Halt,
        GoToPose,
        SendPosePosition = EXTRA_STATIC_SLOT_START_INDEX,
        JumpToPose
    };
    enum class Out { PosePosition };

    float autoMoveDelay = 0;
    int startIndex = 0;                 ///< Where a new body is put; negative for nowhere.
    bool enableOnArriveEvents = false;  ///< Without it the node has no outputs at all.

    void init(KXMap&) override { ensureQA(); }
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<PMMoveToPoses>& type);

private:
    QAMoveRigidbody2DToPoses& ensureQA();

    Ref<QAMoveRigidbody2DToPoses> qa_;
};

}  // namespace quillon
