/*
 * Supplies the attacking half of a hit: how much damage it does, which side it counts as and what
 * follows for its owner. Where the owner's present action matters, canBeInterruptedByPriority is
 * asked at the time of the call, and no state is kept here for it.
 */
#include "characters/damage/weapons.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"

namespace quillon {

void KXWeapon::describe(engine::TypeBuilder<KXWeapon>& type) {
    type.base<KXSided>().field("damage", &KXWeapon::damage_);
}
ENGINE_REGISTER(KXWeapon);

void KXCharacterWeaponAnim::handleHit(const HitArgs& /*args*/) {
    // An owner busy with something that this priority cannot interrupt keeps its own animation.
    if (character->canBeInterruptedByPriority(maxPriorityForAnim)) {
        character->animController().PlayOneTime(animGroupId);
    }
}

void KXCharacterWeaponAnim::describe(engine::TypeBuilder<KXCharacterWeaponAnim>& type) {
    type.base<KXWeapon>()
        .field("character", &KXCharacterWeaponAnim::character)
        .field("maxPriorityForAnim", &KXCharacterWeaponAnim::maxPriorityForAnim)
        .field("animGroupId", &KXCharacterWeaponAnim::animGroupId);
}
ENGINE_REGISTER(KXCharacterWeaponAnim);

int KXCaracterDamageArea::Side() const {
    // Worked out at each call, so the side follows the owner's action with no switch to keep in
    // step.
    return character->canBeInterruptedByPriority(priorityLimit) ? side : sideIfCantInterrupt;
}

void KXCaracterDamageArea::describe(engine::TypeBuilder<KXCaracterDamageArea>& type) {
    type.base<KXSided>()
        .field("sideIfCantInterrupt", &KXCaracterDamageArea::sideIfCantInterrupt)
        .field("priorityLimit", &KXCaracterDamageArea::priorityLimit)
        .field("character", &KXCaracterDamageArea::character);
}
ENGINE_REGISTER(KXCaracterDamageArea);

void KXCaracterDamageAreaWCB::handleHit(const HitArgs& args) {
    onHitSomething(args, args.side);
}

void KXCaracterDamageAreaWCB::describe(engine::TypeBuilder<KXCaracterDamageAreaWCB>& type) {
    // The damage is listed again because KXCaracterDamageArea comes from KXSided, not from
    // KXWeapon, and lists none itself.
    type.base<KXCaracterDamageArea>()
        .field("onHitSomething", &KXCaracterDamageAreaWCB::onHitSomething)
        .field("damage", &KXCaracterDamageAreaWCB::damage_);
}
ENGINE_REGISTER(KXCaracterDamageAreaWCB);

}  // namespace quillon
