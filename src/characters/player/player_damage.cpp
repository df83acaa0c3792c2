/*
 * Handles the hero's health, his shield and the ways he can be hurt. A plain amount of damage goes
 * through takeHit(), which applies the shield, makes damageHandler the current action, lands the
 * hit and then reports it. Hits that come with a collider go straight to damageHandler. Crushing
 * skips both the shield and the contest of priorities. The shield has no flag of its own: he has
 * one exactly while its effect is enabled.
 */
#include <algorithm>

#include "characters/player/player.hpp"
#include "engine/physics/all.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/social/achievement_handler.hpp"
#include "level_objects/effects/multy_effect.hpp"
#include "logic/damage/sides.hpp"
#include "logic/level/map_slots.hpp"
#include "platform/social/achievements.hpp"

namespace quillon {

namespace {

enum Extra { shieldExtra, shieldLossExtra };

constexpr float shieldLossFlashTime = 1.15f;
constexpr float deadlyDamage = 10000.0f;

}  // namespace

int KXCharacter2::health() const {
    return engine::roundToInt(Health().current());
}

void KXCharacter2::setHealth(int value) {
    Health().setCurrent(static_cast<float>(value));
}

int KXCharacter2::maxHealth() const {
    return engine::roundToInt(Health().max());
}

bool KXCharacter2::hasShield() const {
    return effects->isEffectEnabled(shieldExtra);
}

void KXCharacter2::setHasShield(bool shielded) {
    if (shielded) {
        effects->enableEffect(shieldExtra, engine::infinity);
    } else {
        effects->disableEffect(shieldExtra);
    }
}

// Answers false without counting anything if he already has a shield, so only a pickup that gives
// him one moves the achievement on.
bool KXCharacter2::gotShield() {
    if (hasShield()) {
        return false;
    }
    setHasShield(true);
    KXAchievementHandler::countToward(achievementIds::shieldTaken);
    return true;
}

bool KXCharacter2::handleDamage(float damage) {
    return takeHit(nullptr, nullptr, damage);
}

bool KXCharacter2::handleDamage(engine::Collider* weaponCol, KXSided* weapon) {
    return damageHandler->handleDamage(weaponCol, weapon);
}

void KXCharacter2::handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) {
    damageHandler->handleDamageForced(weaponCol, weapon, damage);
}

bool KXCharacter2::takeHit(engine::Collider* weaponCol, KXSided* weapon, float damage) {
    const float taken = reduceDamageByShield(damage);
    if (!character().forcedSetCurrentActionByPriority(*damageHandler)) {
        return false;
    }
    damageHandler->handleDamageDirect(weaponCol, weapon, taken);
    // dead() is read after the hit has landed, so the report can tell whether this hit was the
    // fatal one.
    reportDamage(KXCharacter::TakeDamageReason::Stakes, dead());
    return true;
}

float KXCharacter2::reduceDamageByShield(float damage) {
    if (!hasShield()) {
        return damage;
    }
    setHasShield(false);
    effects->enableEffect(shieldLossExtra, shieldLossFlashTime);
    return std::max(0.0f, damage - 1.0f);
}

void KXCharacter2::reportDamage(KXCharacter::TakeDamageReason reason, bool isFatal) {
    tookDamage({this, {reason}, isFatal});
}

void KXCharacter2::reactToCharacter(NVWalkingGameCharacter& /*sender*/,
                                    NVWalkingGameCharacter::Event event) {
    // A damage action already under way is left alone, so the death does not strike him twice.
    if (event == NVWalkingGameCharacter::Event::Died && !damageHandler->activeAction()) {
        character().interrupCurrentAction();
        handleDamage(deadlyDamage);
    }
}

void KXCharacter2::whenCollisionEntered(const engine::Collision& collision) {
    // Where a squeeze collider is set, only contact with that one means that something has pushed
    // into him. Without one, a touch on any of his colliders counts.
    const bool reachedInside = !squeezeCollider || collision.own == squeezeCollider;
    if (!reachedInside || dead() ||
        !layers::inMask(KXCharacter::WalkableLayerMask, collision.other->layer())) {
        return;
    }
    character().interrupCurrentAction();
    const Ref<KXMap> map = componentInParents<KXMap>();
    // Without a map above him there is no crusher, and the hit lands with no side named.
    const Ref<KXSided> crusher = map ? KXMapSlots::sided(*map) : nullptr;
    if (crusher) {
        crusher->setSide(sides::crush);
    }
    damageHandler->handleDamageDirect(nullptr, crusher, deadlyDamage);
    rb().setSimulated(false);
}

}  // namespace quillon
