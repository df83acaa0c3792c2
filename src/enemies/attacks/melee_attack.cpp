/*
 * Runs a strike on one clock, time_, and has a character start an attack on touching a mushroom.
 * The clock starts at or below 0 for a random wait, and once it passes 0 update() plays the clip,
 * opens and closes the attack area, and finishes through cancel(). The mushroom part never runs as
 * an action itself: it listens to the feet's wall contacts and forces another action.
 */
#include "enemies/attacks/melee_attack.hpp"

#include "characters/controller.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "logic/damage/sided.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

bool NVWalkingCharacterMeleeAttack::doAction() {
    return startIf(targetWithin(*character, detectRadius));
}

void NVWalkingCharacterMeleeAttack::doActionForced() {
    // A draw of 0.3 starts the clock at -0.3, and started() stays false until those 0.3 seconds
    // have gone by.
    time_ = -engine::random::range(0.0f, randomAttackDelay);
    totalTime_ = engine::infinity;
    controller().stop();
}

bool NVWalkingCharacterMeleeAttack::update() {
    // Read before the clock moves, so that the clip is started just once, in the update that
    // passes 0.
    const bool hadStarted = started();
    time_ += engine::time::delta();
    if (!started()) {
        return true;
    }
    if (!hadStarted) {
        totalTime_ = playGroup(animController(), animGroupIndex);
    }
    // With a delay of 0.4 and a time of 0.2, the area is on from 0.4 up to, but not including,
    // 0.6.
    const bool striking =
        time_ >= attackEffectDelay && time_ < attackEffectDelay + attackEffectTime;
    if (striking != attackArea->enabled()) {
        // The character has been standing still, so its body is woken for the change of area to be
        // noticed.
        rb().wake();
        attackArea->setEnabled(striking);
    }
    if (time_ > totalTime_) {
        cancel();
        return false;
    }
    return true;
}

// Runs at the normal end and on an interruption, so turnback flips the character in both cases.
void NVWalkingCharacterMeleeAttack::cancel() {
    attackArea->setEnabled(false);
    if (turnback) {
        character->flip();
    }
}

void NVWalkingCharacterMeleeAttack::whenStarted() {
    attackArea->setTrigger(true);
    attackArea->object().setLayer(layers::damage);
    // Switched off directly, as cancel() could also flip the character.
    attackArea->setEnabled(false);
}

void NVWalkingCharacterMeleeAttack::describe(
    engine::TypeBuilder<NVWalkingCharacterMeleeAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("side", &NVWalkingCharacterMeleeAttack::side)
        .field("attackArea", &NVWalkingCharacterMeleeAttack::attackArea)
        .field("detectRadius", &NVWalkingCharacterMeleeAttack::detectRadius)
        .field("animGroupIndex", &NVWalkingCharacterMeleeAttack::animGroupIndex)
        .field("attackEffectDelay", &NVWalkingCharacterMeleeAttack::attackEffectDelay)
        .field("attackEffectTime", &NVWalkingCharacterMeleeAttack::attackEffectTime)
        .field("randomAttackDelay", &NVWalkingCharacterMeleeAttack::randomAttackDelay)
        .field("turnback", &NVWalkingCharacterMeleeAttack::turnback);
}
ENGINE_REGISTER(NVWalkingCharacterMeleeAttack);

void KXWCAttackMushroom::whenStarted() {
    feet().wallControl = bind([this](engine::Collider& wall) {
        // The layer is compared first, so that other walls skip the mushroom lookup. A character
        // that isn't available keeps its current action.
        if (wall.layer() == layers::mushrooms && KXMushroom::getMushroomFromCollider(&wall) &&
            character->availableForActions()) {
            character->forcedSetCurrentAction(*attackAction);
        }
        return true;
    });
}

void KXWCAttackMushroom::describe(engine::TypeBuilder<KXWCAttackMushroom>& type) {
    type.base<NVWalkingCharacterAction>().field("attackAction", &KXWCAttackMushroom::attackAction);
}
ENGINE_REGISTER(KXWCAttackMushroom);

}  // namespace quillon
