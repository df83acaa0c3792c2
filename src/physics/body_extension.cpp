/*
 * Helpers that steer a body's angle and brake its fall, one physics step per call. Body rotation
 * is in degrees, while the angles taken and answered are in radians.
 */
#include "physics/body_extension.hpp"

#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon::PhysicsExtension {

float addCorrectAngleTorque(engine::Body& body, float torque, float target) {
    const float error = Mathf2::normalizeRad(target - body.rotation() * engine::radiansPerDegree);
    // Proportional within a quarter turn: an error of pi / 4 gives half the torque.
    body.addTorque(torque * engine::clamp(error / (engine::pi / 2.0f), -1.0f, 1.0f));
    return error;
}

float correctAngle(engine::Body& body, float amount) {
    const float angle = Mathf2::normalizeRad(body.rotation() * engine::radiansPerDegree);
    // With an angle of 0.3 and an `amount` of 0.1 this turns by -0.1, and 0.3 is answered.
    const float turn = -engine::clamp(angle, -amount, amount);
    body.setRotation(body.rotation() + turn * engine::degreesPerRadian);
    return angle;
}

Vec2 addParachuteImpulse(engine::Body& body, float minFallVelocity, float maxForce) {
    const float excess = minFallVelocity - body.velocity().y;
    if (excess <= -0.001f) {
        return {};
    }
    const float step = engine::time::delta();
    // Gravity's share of this step is negative when it points down, so subtracting it below also
    // cancels the speed that gravity is about to add.
    const float pull = step * body.gravityScale() * engine::physics::gravity().y;
    const Vec2 impulse{0.0f, std::min(step * maxForce, (excess - pull) * body.mass())};
    body.addImpulse(impulse);
    return impulse;
}

}  // namespace quillon::PhysicsExtension
