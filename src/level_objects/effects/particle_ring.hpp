#pragma once

#include "engine/render/particle_system.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Makes a particle system throw the same ring of particles outward, at a steady beat.
class CircularParticleSystemHelper : public engine::Component {
public:
    Ref<engine::ParticleSystem> pSystem;
    float startRotation = 0.0f;  ///< The arc, in degrees.
    float endRotation = 0.0f;
    int count = 0;
    float speedRandomness = 0.0f;     ///< These give a factor of 1, give or take so much.
    float lifeTimeRandomness = 0.0f;  ///< Has no effect: the ring ends all at once.
    float rotationRandomness = 0.0f;
    float startPosOffset = 0.0f;  ///< The radius at which they start.

    void initCircle();
    void emit(const std::vector<engine::Particle>& particles) const;

    static void describe(engine::TypeBuilder<CircularParticleSystemHelper>& type);

private:
    void whenEnabled() override { initCircle(); }
    void eachFrame() override;

    std::vector<engine::Particle> circleCash_;
    float time_ = 0.0f;  ///< Until the next ring.
};

}  // namespace quillon
