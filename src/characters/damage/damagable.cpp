/*
 * Passes hits on to a callback instead of counting health: a trigger contact is first tested by
 * side, then takes the same path as a direct call.
 */
#include "characters/damage/damagable.hpp"

#include "engine/physics/collider.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

void KXDamagableWithCallback::whenTriggerEntered(engine::Collider& other) {
    Ref<KXSided> attacker;
    if (KXSideData::Shared()->canDamage(other, side, attacker)) {
        handleDamage(&other, attacker);
    }
}

bool KXDamagableWithCallback::handleDamage(engine::Collider* weaponCol, KXSided* weapon) {
    handleDamageForced(weaponCol, weapon, damageOf(weapon));
    // No hit is refused here, so the answer is fixed.
    return true;
}

void KXDamagableWithCallback::handleDamageForced(engine::Collider* weaponCol, KXSided* weapon,
                                                 float /*damage*/) {
    // The callback runs before the weapon hears of the hit, and the weapon is given the side but
    // no body.
    onTakeDamage(weaponCol, weapon);
    if (weapon) {
        weapon->handleHit({nullptr, side});
    }
}

void KXDamagableWithCallback::describe(engine::TypeBuilder<KXDamagableWithCallback>& type) {
    type.field("onTakeDamage", &KXDamagableWithCallback::onTakeDamage)
        .field("side", &KXDamagableWithCallback::side);
}
ENGINE_REGISTER(KXDamagableWithCallback);

float IDamagable::damageOf(const KXSided* weapon) {
    return weapon ? weapon->damage() : 1.0f;
}

}  // namespace quillon
