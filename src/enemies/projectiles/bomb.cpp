/*
 * Counts down to a blast, whatever the bomb touches on the way. Shortly before the end the trigger
 * area is switched on and gathers the bodies in it; when `life` runs out, `explode` pushes them
 * away and hands the bomb back.
 */
#include "enemies/projectiles/bomb.hpp"

#include "engine/physics/all.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

namespace {

constexpr float blastTime = 0.1f;

}  // namespace

void KXBomb::whenCreated() {
    KXBasicBullet::whenCreated();
    effectArea->setEnabled(false);
    if (effectCash) {
        effectCash->ensureInitialization();
    }
}

// Replaces the base step without calling it, so `life` is worn down once per step and the bomb
// isn't turned to its heading.
void KXBomb::eachPhysicsStep() {
    if (life <= 0.0f) {
        return;
    }
    life -= engine::time::delta();
    if (life <= blastTime && !effectArea->enabled()) {
        effectArea->setEnabled(true);
        // A bomb from the pool may still list the bodies of its last blast.
        bannedBodies_.clear();
        if (effectCash) {
            effectCash->PlayEffect(effectIndex, Tr().parent(), Tr().localPosition());
        }
    }
    if (life <= 0.0f) {
        explode();
    }
}

void KXBomb::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    if (body &&
        std::find(bannedBodies_.begin(), bannedBodies_.end(), body) == bannedBodies_.end()) {
        bannedBodies_.push_back(body);
    }
}

void KXBomb::explode() {
    effectArea->setEnabled(false);
    for (engine::Body* body : bannedBodies_) {
        // A body may be gone by the time of the push.
        if (body) {
            const Vec2 away = engine::normalized(body->position() - rb->position());
            // Bodies lighter than 1 get a smaller impulse, which caps their change of speed. With
            // 18, a mass of 0.5 gets 9 and gains 18, while a mass of 3 gets the full 18 and gains
            // 6.
            body->addImpulse(away * explosionImpulse * std::min(1.0f, body->mass()));
        }
    }
    destroyWithEffect();
}

void KXBomb::describe(engine::TypeBuilder<KXBomb>& type) {
    type.base<KXBasicBullet>()
        .field("effectCash", &KXBomb::effectCash)
        .field("effectIndex", &KXBomb::effectIndex)
        .field("effectArea", &KXBomb::effectArea)
        .field("explosionImpulse", &KXBomb::explosionImpulse);
}
ENGINE_REGISTER(KXBomb);

}  // namespace quillon
