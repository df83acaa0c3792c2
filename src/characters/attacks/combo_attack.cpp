/*
 * Plays a chain of hits, one clip per hit, on a single action. The first request starts hit 0, and
 * requests made meanwhile are counted and used up one by one as the clips end. The velocity is
 * stored once at the start and restored once in cancel(), so the whole chain shares one slowdown.
 */
#include "characters/attacks/combo_attack.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/controller.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

void NVWCComboAttack::whenCreated() {
    for (const AttackData& hit : attacks) {
        hit.attackCol->setEnabled(false);
    }
}

bool NVWCComboAttack::attack() {
    if (!activeAction()) {
        return forceIfAllowed();
    }
    // Queued plus current must stay below the last index. With three attacks, hit 0 accepts two
    // requests (0 and 1 are below 2) and refuses a third.
    if (continueToNextAttack_ + attackIndex_ >= std::ssize(attacks) - 1) {
        return false;
    }
    ++continueToNextAttack_;
    return true;
}

void NVWCComboAttack::doActionForced() {
    continueToNextAttack_ = 0;
    attackIndex_ = 0;
    animController().setCurrentGroup(anim_groups::none);
    controller().updatesAnimation = false;
    startHit();
    storeVelocity();
}

void NVWCComboAttack::startHit() {
    TBAnimationController& animation = cutoutController();
    const int clipCount = static_cast<int>(animation.stateGroups().at(animGroup).states.size());
    // Clips repeat when there are fewer of them than hits: with two clips, hit 2 plays clip 0. The
    // max keeps an empty group from a modulo by zero.
    animation.playOneTime(animGroup, attackIndex_ % std::max(clipCount, 1));
    time_ = 0.0f;
    totalTime_ = animation.getCurrentAnimsPlayTime() - ANIM_TIME_DELETION;
    onAttack(attackIndex_);
}

bool NVWCComboAttack::update() {
    updateGravityScale();
    const float before = std::exchange(time_, time_ + engine::time::delta());
    if (time_ <= totalTime_) {
        if (updateHit(currentAttack(), before, time_)) {
            rb().wake();
            currentAttack().attackCol->setEnabled(true);
        }
        updateWalk();
        return true;
    }

    if (continueToNextAttack_ == 0) {
        cancel();
        return false;
    }
    // Must come before the index moves, because it switches off the collider of currentAttack().
    endCurrentAttack();
    --continueToNextAttack_;
    ++attackIndex_;
    startHit();
    return true;
}

void NVWCComboAttack::endCurrentAttack() {
    currentAttack().attackCol->setEnabled(false);
}

void NVWCComboAttack::cancel() {
    endCurrentAttack();
    // Set before stop(), which changes the clip only while this flag is on.
    controller().updatesAnimation = true;
    controller().stop();
    restoreVelocity();
    onCancel();
}

void NVWCComboAttack::describe(engine::TypeBuilder<NVWCComboAttack>& type) {
    type.base<NVWCBaseWalkingAttack>()
        .field("animGroup", &NVWCComboAttack::animGroup)
        .field("attacks", &NVWCComboAttack::attacks)
        .field("onAttack", &NVWCComboAttack::onAttack)
        .field("onCancel", &NVWCComboAttack::onCancel)
        .method("attack", &NVWCComboAttack::attack);
}
ENGINE_REGISTER(NVWCComboAttack);

}  // namespace quillon
