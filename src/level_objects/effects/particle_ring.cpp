/*
 * Prepares a ring of particles once and emits it again at a fixed beat. initCircle runs whenever
 * the component is enabled and rolls all the random factors, so every ring until then is
 * identical. Later changes to the fields show only after another initCircle.
 */
#include "level_objects/effects/particle_ring.hpp"

namespace quillon {
namespace {

constexpr float secondsBetweenRings = 0.9f;

float randomFactor(float randomness) {
    // A randomness of 0.2 gives a factor from 0.8 to 1.2.
    return engine::random::range(1.0f - randomness, 1.0f + randomness);
}

}  // namespace

void CircularParticleSystemHelper::describe(
    engine::TypeBuilder<CircularParticleSystemHelper>& type) {
    using Self = CircularParticleSystemHelper;
    type.field("pSystem", &Self::pSystem)
        .field("startRotation", &Self::startRotation)
        .field("endRotation", &Self::endRotation)
        .field("count", &Self::count)
        .field("speedRandomness", &Self::speedRandomness)
        .field("lifeTimeRandomness", &Self::lifeTimeRandomness)
        .field("rotationRandomness", &Self::rotationRandomness)
        .field("startPosOffset", &Self::startPosOffset);
}
ENGINE_REGISTER(CircularParticleSystemHelper);

void CircularParticleSystemHelper::initCircle() {
    circleCash_.clear();
    // An empty or reversed arc leaves the ring empty, and eachFrame then emits nothing.
    if (startRotation >= endRotation) {
        return;
    }
    const float step = (endRotation - startRotation) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // The factor is about 1, so particles sit at the ends of their steps: an arc from 0 to 90
        // with 3 particles gives 30, 60 and 90. A full circle thus doesn't double up where it
        // closes.
        const float angle =
            startRotation + step * (static_cast<float>(i) + randomFactor(rotationRandomness));
        // Angle 0 points left, along negative x.
        const Vec3 outward = engine::toVec3(engine::rotated({-1.0f, 0.0f}, angle));
        engine::Particle& particle = circleCash_.emplace_back();
        particle.position = outward * startPosOffset;
        particle.velocity =
            outward * pSystem->startSpeed.constant() * randomFactor(speedRandomness);
        particle.remainingLifetime = particle.startLifetime = pSystem->startLifetime.constant();
        particle.size = pSystem->startSize.constant();
        particle.startColor = engine::Color32(Color::white());
        // Counter-clockwise, so that each picture faces the way it flies.
        particle.rotation = angle;
    }
}

void CircularParticleSystemHelper::emit(const std::vector<engine::Particle>& particles) const {
    for (const engine::Particle& particle : particles) {
        pSystem->emitParticle(particle);
    }
}

void CircularParticleSystemHelper::eachFrame() {
    time_ -= engine::time::delta();
    if (time_ < 0.0f) {
        // Adding keeps the beat: a countdown at -0.02 goes on from 0.88. At most one ring leaves
        // in a frame.
        time_ += secondsBetweenRings;
        emit(circleCash_);
    }
}

}  // namespace quillon
