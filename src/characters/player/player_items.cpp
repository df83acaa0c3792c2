/*
 * Switches the hero's weapon and shield and shows off newly taken ones. A selection moves the
 * visible nodes, the stored index and the sound state together, so they should be changed only
 * through the setters. Taking an item selects it first and then holds a pose for a given time.
 */
#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/held_animation.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/player/player.hpp"

namespace quillon {

namespace {

// The values are the states' positions within takeItemAnimGroup.
enum TakePose { weaponPose, shieldPose };

/// Carried until the level selects what the player has chosen.
constexpr int startingItem = 1;

}  // namespace

// Every item is switched off first, since the setters only switch off the one selected before. The
// starting id is 1, so a list needs two entries for it to take effect.
void KXCharacter2::initWeapons() {
    for (const AttackInfo& weapon : meleeAttacks) {
        weapon.setNodesEnabled(anim(), false);
    }
    for (const DownAttackInfo& shield : downAttackInfos) {
        shield.setEnabled(anim(), false, *downAttack);
    }
    setSelectedWeaponId(startingItem);
    setSelectedShieldId(startingItem);
}

void KXCharacter2::setSelectedWeaponId(int id) {
    if (id < 0 || id >= std::ssize(meleeAttacks)) {
        return;
    }
    // The old nodes must go off before the index changes, because currentAttack() follows the
    // index.
    currentAttack().setNodesEnabled(anim(), false);
    selectedWeapon_ = id;
    currentAttack().setNodesEnabled(anim(), true);
    setAkState(weaponSwitch, currentAttack().akState);
    weaponNodeChanged(currentAttack().firstNode(anim()));
}

void KXCharacter2::setSelectedShieldId(int id) {
    if (id < 0 || id >= std::ssize(downAttackInfos)) {
        return;
    }
    currentDownAttack().setEnabled(anim(), false, *downAttack);
    selectedShield_ = id;
    currentDownAttack().setEnabled(anim(), true, *downAttack);
    setAkState(shieldSwitch, currentDownAttack().akState);
}

bool KXCharacter2::canTakeItem() const {
    return onGround() && (character().availableForActions() || walkAction().activeAction());
}

void KXCharacter2::takeWeapon(int weaponId, float animTime) {
    setSelectedWeaponId(weaponId);
    showOffItem(weaponPose, animTime);
}

void KXCharacter2::takeShield(int shieldId, float animTime) {
    setSelectedShieldId(shieldId);
    showOffItem(shieldPose, animTime);
}

void KXCharacter2::showOffItem(int pose, float animTime) {
    if (holdStill(takeItemAnimGroup, pose)) {
        animController().idleAnimIndex = anim_groups::none;
        // holdStill() plays the pose without an end, so the end is set here. If the pose was
        // refused, the item stays selected and nothing else changes.
        animPlayer->FinishTime = engine::time::now() + animTime;
    }
}

}  // namespace quillon
