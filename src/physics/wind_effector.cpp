/*
 * Pushes each body inside the trigger, step by step, toward the wind's velocity. The axes are
 * judged separately to find the direction of the push, and forceOn() alone decides its strength.
 * Nothing is carried over between steps, so a body that leaves the trigger simply gets no more
 * force.
 */
#include "physics/wind_effector.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

std::optional<float> NVWindEffector::calculateRequiredVel(float current, float target) {
    const float missing = target - current;
    // The wind only speeds bodies up. With a target of 5, a current 2 gives 3, while a current 7
    // gives none, as the -2 would brake it. A target of 0 leaves that axis alone.
    if (engine::approximately(target, 0.0f) || engine::approximately(missing, 0.0f) ||
        (missing > 0.0f) != (target > 0.0f)) {
        return std::nullopt;
    }
    return missing;
}

void NVWindEffector::whenTriggerStayed(engine::Collider& other) {
    // Stored before the checks, so it also shows bodies that get no force.
    lastRb = other.body();
    if (!lastRb || lastRb->isKinematic() || other.isTrigger()) {
        return;
    }
    const Vec2 velocity = lastRb->velocity();
    const Vec2 missing{calculateRequiredVel(velocity.x, windVelocity.x).value_or(0.0f),
                       calculateRequiredVel(velocity.y, windVelocity.y).value_or(0.0f)};
    // Normalized, so what is missing sets only the direction: the force does not shrink as the
    // body gets close to the wind's speed.
    lastRb->addForce(engine::normalized(missing) * forceOn(*lastRb));
}

float NVWindEffector::forceOn(const engine::Body& body) const {
    // Also keeps maxLinearDrag out of the sum when drag has no effect.
    if (engine::approximately(linearDragEffectAmount, 0.0f)) {
        return maxForce;
    }
    const float dragShare = std::min(body.drag(), maxLinearDrag) / maxLinearDrag;
    // With a maxLinearDrag of 5, a drag of 2 is a share of 0.4; an effect amount of 0.5 then gives
    // 0.7 of maxForce.
    return maxForce * engine::lerpUnclamped(1.0f, dragShare, linearDragEffectAmount);
}

void NVWindEffector::describe(engine::TypeBuilder<NVWindEffector>& type) {
    type.field("linearDragEffectAmount", &NVWindEffector::linearDragEffectAmount)
        .field("maxLinearDrag", &NVWindEffector::maxLinearDrag)
        .field("maxForce", &NVWindEffector::maxForce)
        .field("windVelocity", &NVWindEffector::windVelocity);
}
ENGINE_REGISTER(NVWindEffector);

}  // namespace quillon
