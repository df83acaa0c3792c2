/*
 * Takes a hit in two steps: the trigger stores the damage and starts the clip, and update takes
 * the health once the clip's time is up.
 */
#include "characters/damage/delayed_damage.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

namespace {

constexpr float clipEndMargin = 0.03f;

}  // namespace

void KXWCDoNothingOnDeath::whenTriggerEntered(engine::Collider& other) {
    Ref<KXSided> attacker;
    // forceIfAllowed is tried last, so that only a hit that counts can claim the character.
    if (character->dead() || !KXSideData::Shared()->canDamage(other, side, attacker) ||
        !forceIfAllowed()) {
        return;
    }
    damage_ = attacker->damage();
    // Health is still untouched, so the death is foreseen: a health of 2 and a damage of 2 choose
    // dieAnimGroup.
    const int group = character->health.current() <= damage_ ? dieAnimGroup : takeDamageAnimGroup;
    // With both groups at -1 endTime_ stays 0, and the next update takes the health.
    if (group >= 0) {
        animController().PlayOneTime(group);
        endTime_ = engine::time::now() + animController().getCurrentAnimsPlayTime() - clipEndMargin;
    }
}

bool KXWCDoNothingOnDeath::update() {
    if (endTime_ > engine::time::now()) {
        return true;
    }
    character->health.setCurrent(character->health.current() - damage_);
    return false;
}

void KXWCDoNothingOnDeath::describe(engine::TypeBuilder<KXWCDoNothingOnDeath>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("takeDamageAnimGroup", &KXWCDoNothingOnDeath::takeDamageAnimGroup)
        .field("dieAnimGroup", &KXWCDoNothingOnDeath::dieAnimGroup)
        .field("side", &KXWCDoNothingOnDeath::side);
}
ENGINE_REGISTER(KXWCDoNothingOnDeath);

}  // namespace quillon
