/*
 * Turns contact with a young mushroom into a launch. whenTriggerEntered() finds the mushroom,
 * handleMushroomHit() decides whether it may throw, and throwVelocity() combines the mushroom's
 * direction, part of the hero's run and the motion of the ground. Jump is called between the
 * decision and the new velocity, so throwVelocity() sees whatever velocity its handlers leave.
 */
#include "characters/mushrooms/mushroom_bounce.hpp"

#include <algorithm>

#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float minBounceInterval = 0.15f;
constexpr float maxThrowingAge = 0.25f;

/// What moving ground adds to a throw: less when it is light, and nothing downward.
Vec2 liftOf(const KXMushroom2& mushroom) {
    const Ref<engine::Body> ground = mushroom.groundRb();
    if (!ground) {
        return {};
    }
    // Ground of mass 0.5 moving at (2, -4) gives (1, -2), which ends as (1, 0).
    const Vec2 velocity = ground->velocityAt(mushroom.position()) * std::min(1.0f, ground->mass());
    return {velocity.x, std::max(velocity.y, 0.0f)};
}

}  // namespace

void KXCharacter2MushroomJump::whenTriggerEntered(engine::Collider& other) {
    if (other.layer() == layers::mushrooms) {
        handleMushroomHit(KXMushroom::getMushroomFromCollider(&other));
    }
}

void KXCharacter2MushroomJump::handleMushroomHit(KXMushroom2* mushroom) {
    const float now = engine::time::now();
    // handleAction() stands last, so the action is requested only for a hit that passes the other
    // tests.
    if (!mushroom || now <= lastJumpTime_ + minBounceInterval ||
        mushroom->age() >= maxThrowingAge || !handleAction()) {
        return;
    }
    Jump(*mushroom);
    lastJumpTime_ = now;
    rb().setVelocity(throwVelocity(*mushroom));
}

Vec2 KXCharacter2MushroomJump::throwVelocity(const KXMushroom2& mushroom) const {
    const Vec2 dir = mushroom.dir();
    const float speed = KXCharacter::throwVelForMushroomPos(
        dir, mushroom.position(), rb().position(), mushroom.heightMultiplier());
    const Vec2 lift = liftOf(mushroom);
    Vec2 launch = dir * speed;

    const float runLimit = keptRunLimit * character->walkSpeed;
    // A run is kept only on ground flat enough to stand on, and only if the throw isn't already
    // that fast sideways.
    if (feet().minGroundNormalY < mushroom.groundNormal().y && std::abs(launch.x) < runLimit) {
        const Vec2 across(-dir.y, dir.x);
        // For a throw straight up this is the hero's own x velocity less the lift, which is added
        // back below. With a walkSpeed of 5 the limit is 6, so a run of 8 counts as 6.
        const float run = across.x * glm::dot(across, rb().velocity()) - lift.x;
        launch.x = engine::clamp(launch.x + run, -runLimit, runLimit);
    }

    launch += lift;
    const float sidewaysLimit = maxMushroomVelRate.x * character->walkSpeed;
    // Sideways the limit holds both ways; in y only the rise is capped. A speed of 10 allows 12.5
    // at the default rate.
    return {engine::clamp(launch.x, -sidewaysLimit, sidewaysLimit),
            std::min(launch.y, speed * maxMushroomVelRate.y)};
}

void KXCharacter2MushroomJump::describe(engine::TypeBuilder<KXCharacter2MushroomJump>& type) {
    type.base<KXBaseCharacter2Action>().field("maxMushroomVelRate",
                                              &KXCharacter2MushroomJump::maxMushroomVelRate);
}
ENGINE_REGISTER(KXCharacter2MushroomJump);

}  // namespace quillon
