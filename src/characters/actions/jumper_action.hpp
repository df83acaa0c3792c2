#pragma once

#include <vector>

#include "characters/action.hpp"

namespace quillon {

/// Jumps when asked, and some more times in the air.
class NVJumperAction : public RequestedAction {
public:
    int maxAirJumpLimit = 0;
    float jumpVelocity = 20.0f;
    float minGroundTime = 0.15f;  ///< A jump sooner after landing counts as one in the air.

    bool canJump() const;
    bool jump();
    /// Jumps whatever is left of the air jumps.
    void jumpIfCanInterrupt();
    virtual bool onGround() const;
    virtual float lastGroundTime() const;

    bool handleAction() override;
    void doActionForced() override { jump(); }
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<NVJumperAction>& type);

private:
    void takeOff();

    int leftAirJumpCount_ = 0;
    float lastJumpTime_ = 0.0f;
};

/// A jumper to which some actions, such as holding a wall, are as good as ground.
class NVJumperActionPlus : public NVJumperAction {
public:
    std::vector<Ref<NVWalkingCharacterAction>> canJumpIfActive;

    bool onGround() const override;
    float lastGroundTime() const override { return lastGroundTime_; }

    static void describe(engine::TypeBuilder<NVJumperActionPlus>& type);

private:
    void eachPhysicsStep() override;

    float lastGroundTime_ = -engine::infinity;
};

}  // namespace quillon
