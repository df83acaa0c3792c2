#pragma once

#include "characters/actions/walk_action.hpp"

namespace quillon {

/// Walks a body whose x nothing else moves, by setting its position.
class NVKinematicWalkAction : public NVBaseWalkAction {
public:
    void stopVelocity();

    void doActionForced() override;
    void walkOnAir(float maxVel, float maxForce, bool& allow0Target) override;
    bool updateGroundWalk() override;
    using NVBaseWalkAction::updateGroundWalk;

private:
    void whenStarted() override;
    void stopVelocityImmediate() override { stopVelocity(); }

    void accelerate(float speed, float maxForce, Vec2 groundNormal, const engine::Body* ground);
    void moveBody();

    float xpos_ = 0.0f;
    Vec2 vel_;
};

}  // namespace quillon
