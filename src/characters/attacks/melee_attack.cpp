/*
 * Times one swing against its clip: the start measures the clip, update() moves the clock and lets
 * updateHit() switch the collider, and cancel() closes the swing whether it ran out or was
 * interrupted. Walking stays possible throughout, under the rules of the base class.
 */
#include "characters/attacks/melee_attack.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

void KXCharacter2MeleeAttack::whenCreated() {
    attackCol->setEnabled(false);
}

void KXCharacter2MeleeAttack::setAttackData(const AttackData& data) {
    attackCol = data.attackCol;
    attackDelay = data.attackDelay;
    attackTime = data.attackTime;
}

void KXCharacter2MeleeAttack::doActionForced() {
    NVAnimationController& animation = animController();
    animation.setCurrentGroup(animGroup);
    const bool endsByItself =
        animation.currentGroup().playMode == NVAnimationController::PlayMode::Ordered;
    // A clip of 0.5 seconds gives a swing of 0.5 when its group is Ordered, and 0.475 otherwise.
    totalTime_ = animation.getCurrentAnimsPlayTime() - (endsByItself ? 0.0f : ANIM_TIME_DELETION);
    time_ = 0.0f;
    // Keeps the walk code from replacing the swing's clip while updateWalk() moves the character.
    controller().updatesAnimation = false;
    storeVelocity();
}

bool KXCharacter2MeleeAttack::update() {
    updateGravityScale();
    // Both ends of the step are kept, since updateHit() looks for the delay between them.
    const float before = std::exchange(time_, time_ + engine::time::delta());
    if (time_ > totalTime_) {
        cancel();
        return false;
    }
    if (updateHit(attackData(), before, time_)) {
        startAttack();
    }
    updateWalk();
    return true;
}

void KXCharacter2MeleeAttack::startAttack() {
    // A body that stood still may be asleep, so it is woken before the collider comes on.
    rb().wake();
    attackCol->setEnabled(true);
}

void KXCharacter2MeleeAttack::cancel() {
    attackCol->setEnabled(false);
    // Has to precede stop(), which leaves the clip alone while the flag is off.
    controller().updatesAnimation = true;
    controller().stop();
    restoreVelocity();
}

void KXCharacter2MeleeAttack::describe(engine::TypeBuilder<KXCharacter2MeleeAttack>& type) {
    type.base<NVWCBaseWalkingAttack>()
        .field("attackCol", &KXCharacter2MeleeAttack::attackCol)
        .field("animGroup", &KXCharacter2MeleeAttack::animGroup)
        .field("attackDelay", &KXCharacter2MeleeAttack::attackDelay)
        .field("attackTime", &KXCharacter2MeleeAttack::attackTime);
}
ENGINE_REGISTER(KXCharacter2MeleeAttack);

void KXWCMeleeAttackWithNotifier::startAttack() {
    // The base goes first, so the collider is already on when listeners are told.
    KXCharacter2MeleeAttack::startAttack();
    onAttack();
}

void KXWCMeleeAttackWithNotifier::describe(engine::TypeBuilder<KXWCMeleeAttackWithNotifier>& type) {
    type.base<KXCharacter2MeleeAttack>().field("onAttack", &KXWCMeleeAttackWithNotifier::onAttack);
}
ENGINE_REGISTER(KXWCMeleeAttackWithNotifier);

}  // namespace quillon
