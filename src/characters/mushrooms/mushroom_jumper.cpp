/*
 * Throws a character once when a very young mushroom touches him, by collision or by trigger, and
 * removes him when lifeTime has passed. leftTime_ is both timer and flag: negative means that no
 * throw is running. While it runs, handleMushroomHit() ignores further mushrooms and eachFrame()
 * counts down.
 */
#include "characters/mushrooms/mushroom_jumper.hpp"

#include <algorithm>

#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"

namespace quillon {

namespace {

constexpr float maxThrowingAge = 0.1f;
constexpr float ownMotionShare = 0.3f;

}  // namespace

void KXMushroomJumper::whenCollisionEntered(const engine::Collision& collision) {
    if (collision.other->layer() == layers::mushrooms) {
        handleMushroomHit(KXMushroom::getMushroomFromCollision(collision));
    }
}

void KXMushroomJumper::whenTriggerEntered(engine::Collider& other) {
    if (other.layer() == layers::mushrooms) {
        handleMushroomHit(KXMushroom::getMushroomFromCollider(&other));
    }
}

void KXMushroomJumper::handleMushroomHit(KXMushroom2* mushroom) {
    if (timeStarted() || !mushroom || mushroom == bannedMushroom_ ||
        mushroom->age() >= maxThrowingAge) {
        return;
    }
    bannedMushroom_ = mushroom;
    leftTime_ = lifeTime;

    engine::Body& body = character->controller->rb();
    const Vec2 dir = mushroom->dir();
    const float speed =
        KXCharacter::throwVelForMushroomPos(dir, mushroom->position(), body.position());
    // Takes out the part of the velocity that runs against the throw, so a fall doesn't weaken it.
    // With dir (0, 1), (3, -4) becomes (3, 0), and a share of (0.9, 0) is added to the launch.
    const Vec2 notInward = body.velocity() - dir * std::min(glm::dot(body.velocity(), dir), 0.0f);
    body.setVelocity(dir * speed + notInward * ownMotionShare);
}

void KXMushroomJumper::eachFrame() {
    if (!timeStarted()) {
        return;
    }
    leftTime_ -= engine::time::delta();
    // leftTime_ is negative now, so timeStarted() is false again and this branch runs once per
    // throw.
    if (leftTime_ < 0.0f) {
        setEnabled(false);
        character->health.setCurrent(character->health.current() - 1.0f);
        character->destroySelf();
    }
}

void KXMushroomJumper::describe(engine::TypeBuilder<KXMushroomJumper>& type) {
    type.field("character", &KXMushroomJumper::character)
        .field("lifeTime", &KXMushroomJumper::lifeTime);
}
ENGINE_REGISTER(KXMushroomJumper);

}  // namespace quillon
