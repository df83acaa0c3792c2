/*
 * Answers an action by playing an effect at the owner's place, under the owner's parent; the
 * variant with a cooldown returns false for an action that comes during its rest.
 */
#include "level_objects/effects/effect_actions.hpp"

#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

void KXEffectAction::describe(engine::TypeBuilder<KXEffectAction>& type) {
    type.field("effect", &KXEffectAction::effect).field("owner", &KXEffectAction::owner);
}
ENGINE_REGISTER(KXEffectAction);

bool KXEffectAction::handleAction() {
    effect.playAtPos(owner->position(), owner->parent());
    return true;
}

void KXEffectWithCooldown::describe(engine::TypeBuilder<KXEffectWithCooldown>& type) {
    type.field("cash", &KXEffectWithCooldown::cash)
        .field("realEffect", &KXEffectWithCooldown::realEffect)
        .field("cooldownEffect", &KXEffectWithCooldown::cooldownEffect)
        .field("cooldown", &KXEffectWithCooldown::cooldown)
        .field("owner", &KXEffectWithCooldown::owner);
}
ENGINE_REGISTER(KXEffectWithCooldown);

void KXEffectWithCooldown::whenCreated() {
    cash->ensureInitialization();
}

bool KXEffectWithCooldown::handleAction() {
    // cooldownEnd_ starts below zero, so the first use finds it rested. With a cooldown of 2.5, a
    // use at 10 s rests it until 12.5 s; one at 11 s gets cooldownEffect and does not lengthen the
    // rest.
    const bool rested = engine::time::now() >= cooldownEnd_;
    if (const int id = rested ? realEffect : cooldownEffect; id >= 0) {
        cash->PlayEffect(id, owner->parent(), owner->localPosition());
    }
    // The rest begins even when realEffect is negative and nothing was played.
    if (rested) {
        cooldownEnd_ = engine::time::now() + cooldown;
    }
    return rested;
}

}  // namespace quillon
