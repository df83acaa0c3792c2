#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A wind area: drives the bodies in its trigger toward the wind's velocity, with a limited force.
class NVWindEffector : public engine::Component {
public:
    float linearDragEffectAmount = 0.0f;  ///< 0..1: how much a body's drag scales the force.
    float maxLinearDrag = 5.0f;
    float maxForce = 100.0f;
    Vec2 windVelocity{5.0f, 0.0f};
    Ref<engine::Body> lastRb;  ///< For debugging.

    /// The speed that is still missing along one axis; none when the body keeps up with the wind.
    static std::optional<float> calculateRequiredVel(float current, float target);

    static void describe(engine::TypeBuilder<NVWindEffector>& type);

private:
    void whenTriggerStayed(engine::Collider& other) override;
    float forceOn(const engine::Body& body) const;
};

}  // namespace quillon
