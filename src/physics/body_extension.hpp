#pragma once

#include "foundation/core.hpp"

namespace quillon::PhysicsExtension {

/// Turns the body toward `target` radians, with all of `torque` from a quarter turn off. Answers
/// the angle that is left to go.
float addCorrectAngleTorque(engine::Body& body, float torque, float target);

/// Turns the body toward upright by at most `amount` radians. Answers its angle before that.
float correctAngle(engine::Body& body, float amount);

/// Brakes a fall to `minFallVelocity` (negative) with at most `maxForce`. Answers the impulse.
Vec2 addParachuteImpulse(engine::Body& body, float minFallVelocity, float maxForce);

}  // namespace quillon::PhysicsExtension
