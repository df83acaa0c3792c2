#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVAnimationController;
class NVBaseMover;

/// The animation groups that every walking character has.
namespace anim_groups {
inline constexpr int none = -1;
inline constexpr int idle = 0;
inline constexpr int walk = 1;
}  // namespace anim_groups

/// Walks a body along the ground, and keeps its animation in step with the motion. List it after
/// its character, so that what an action asks for is done in the same physics step.
class TBCharacterControllerBase : public engine::Component {
public:
    enum WalkFlag : int {
        ReturnOnWall = 1,
        WalkWhileTurning = 2,
        DontAlterWalkAnimationSpeed = 4,
        DontDisablePhysicsOnDisable = 8,
        DontStopWalkAnimationOnBlock = 16,
        DONT_UPDATE_ROTATION_FLAG = 2048,
    };

    /// Below this share of its walking speed a body counts as standing still.
    static constexpr float stillSpeedShare = 0.05f;

    /// A walk as it was asked for, to be taken up again after an interruption.
    struct Walk {
        float speed = engine::notSet;  ///< Not set for standing still.
        float direction = 0.0f;
    };

    Ref<NVBaseMover> feet;
    Ref<NVAnimationController> animController;
    float walkForce = 0.0f;  ///< The greatest acceleration.
    int walkAnimGroup = anim_groups::walk;
    int turnAnimGroup = anim_groups::none;
    WalkFlag walkFlags = ReturnOnWall;
    bool updatesAnimation = true;

    /// The sign of `speed` is the direction. A group below 0 keeps the present walk group.
    void walk(float speed, int group = anim_groups::none);
    void walkWithDirection(float speed, float newDirection, int group = anim_groups::none);
    void stop(int group = anim_groups::idle);
    /// Leaves the clip playing, but makes the next group that is asked for start afresh.
    void stopSilent();
    /// Walks on at the same share of the same speed, in the present walk group, or stops.
    void resume(const Walk& walk);
    /// Answers whether it turned.
    bool look(bool right);
    /// Answers whether `speed` is so low that the walk counts as blocked.
    bool updateWalkAnim(float speed);

    bool walking() const { return walking_; }
    bool turning() const { return turning_; }
    float WalkDirection() const { return walking_ || turning_ ? direction_ : 0.0f; }
    float currentWalkSpeed() const { return walkSpeed_ * WalkDirection(); }
    /// Not set unless it walks.
    Walk currentWalk() const { return walking_ ? Walk{walkSpeed_, direction_} : Walk{}; }
    bool isWalkingBlocked() const;

    bool targetTimeReached() const;
    /// Ends a running turn at the next step.
    void resetTurnTime();
    void startTurnTimer();
    void setWalkAnimToDefault() { walkAnimGroup = anim_groups::walk; }

    /// Whether the feet lean the body to the ground.
    bool updatesRotation() const { return !containsWalkFlag(DONT_UPDATE_ROTATION_FLAG); }
    void setUpdatesRotation(bool updates) { setFlag(DONT_UPDATE_ROTATION_FLAG, !updates); }
    bool containsWalkFlag(int flag) const { return (walkFlags & flag) != 0; }
    void setFlag(int flag, bool set);
    void clearWalkFlag() { walkFlags = {}; }

    engine::Body& rb() const;
    /// None without feet.
    Ref<engine::Body> rbSafe() const;
    /// The visual root. The sign of its x scale is the facing.
    engine::Transform& Tr() const;
    /// False without feet.
    bool touchingWall(bool onTheRight) const;

    static void describe(engine::TypeBuilder<TBCharacterControllerBase>& type);

private:
    void whenCreated() override;
    void whenDisabled() override;
    void eachPhysicsStep() override;

    void startWalking(int group);
    bool stepMotion();
    bool stepWalk();

    bool walking_ = false;
    bool turning_ = false;
    float walkSpeed_ = 1.0f;
    float targetTime_ = -1.0f;  ///< When the turn ends.
    float direction_ = 0.0f;
    bool groundColliderEnabled_ = false;  ///< What the previous step wished for.
};

class TBCharacterController : public TBCharacterControllerBase {};
class TBCharacterControllerForInterpolatedBodies : public TBCharacterControllerBase {};

}  // namespace quillon
