#pragma once

#include "characters/action.hpp"
#include "input/walk_command.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Keeps a character's walk command, and follows it on the ground. Air actions steer through it.
class NVBaseWalkAction : public KXBaseCharacter2Action, public NVISlotful {
public:
    /// The dead zone of direction commands.
    static constexpr float MIN_INPUT = 0.1f;

    int walkAnimGroup = 1;
    WalkArgs walkTarget;  ///< Its x is NaN when there is nowhere to go.

    float targetx() const { return walkTarget.x(); }
    void setTargetx(float x) { walkTarget.pos.x = x; }
    bool hasTarget() const;
    bool followsDirection() const { return walkTarget.type == walkType::direction; }
    /// Whether the command asks to go to that side of the character's centre.
    bool pointsTo(bool left) const;
    bool walkToTarget(const WalkArgs& command);
    void setWalkInput(float input);
    void cancelTarget();
    void stopWalk();
    static bool targetReached(float relative, float step);

    /// One step of steering in the air. `allow0Target` says whether arriving brakes the body or
    /// drops the target; it is set once there has been somewhere to steer to.
    virtual void walkOnAir(float maxVel, float maxForce, bool& allow0Target) = 0;
    /// One step on the ground. False when there is no more walking to do.
    virtual bool updateGroundWalk() = 0;
    bool updateGroundWalk(float input);

    bool doAction() override;
    void doActionForced() override;
    bool update() override;

    /// Port 1 walks to a point and answers how long that takes, 2 stops, and 3 stops dead. Any
    /// other walks in the payload's direction.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVBaseWalkAction>& type);

protected:
    void whenCreated() override;

    virtual void stopVelocityImmediate() = 0;
    /// The input of a direction command, or else the distance left; within -1..1.
    float steering() const;
    bool arrived(float speed) const;

    bool active_ = false;
};

/// Walks a dynamic body with forces, and pushes what can be moved.
class NVWalkAction : public NVBaseWalkAction {
public:
    int pushAnimGroup = 1;

    /// Throws the character so that it lands on `target`. Answers the time of flight.
    static float JumpToTarget(NVWalkingGameCharacter& jumper, Vec3 target, float xVelocity);

    void stopVelocityOnAir();
    void setVerticalInput(float input) { walkTarget.pos.y = input; }
    bool disableAllowZeroTarget() const { return needStopVel_; }
    void setDisableAllowZeroTarget(bool value) { needStopVel_ = value; }

    void doActionForced() override;
    void walkOnAir(float maxVel, float maxForce, bool& allow0Target) override;
    bool updateGroundWalk() override;
    using NVBaseWalkAction::updateGroundWalk;

    static void describe(engine::TypeBuilder<NVWalkAction>& type);

private:
    void stopVelocityImmediate() override;
    void stopVelocityOnGround();
    void arriveOnGround();

    float lastPushTime_ = -engine::infinity;
    bool needStopVel_ = false;
};

}  // namespace quillon
