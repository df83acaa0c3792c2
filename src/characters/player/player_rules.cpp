#include "characters/player/player_rules.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"

namespace quillon {

namespace {

/// Times the steering speed: up to this, a sideways throw can always be steered.
constexpr float steerableSpeed = 1.2f;
/// Times the speed of a full throw: a faster one can, once it rises more slowly than this.
constexpr float steerableRise = 0.5f;

struct FullThrow {
    float speed = KXCharacter::launchSpeedFor(KXCharacter::MUSHROOM_THROW_HEIGHT);
};

}  // namespace

float KXCharacter::launchSpeedFor(float height) {
    return std::sqrt(std::max(0.0f, -2.0f * engine::physics::gravity().y * height));
}

float KXCharacter::defaultMushroomThrowVel() {
    return engine::shared<FullThrow>().speed;
}

float KXCharacter::throwVelForMushroomPos(Vec2 mushroomDir, Vec2 mushroomPos, Vec2 bodyPos,
                                          float multiplier) {
    const float headStart = std::max(0.0f, glm::dot(mushroomDir, bodyPos - mushroomPos));
    return launchSpeedFor((MUSHROOM_THROW_HEIGHT - headStart) * multiplier);
}

bool KXCharacter::isAirMoveAllowed(Vec2 vel, float airMaxVel) {
    return std::abs(vel.x) <= steerableSpeed * airMaxVel ||
           vel.y < steerableRise * defaultMushroomThrowVel();
}

}  // namespace quillon
