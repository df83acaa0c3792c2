/*
 * Turns lost health into a visible break. A trigger contact informs the attacker and lowers the
 * character's health; the change event then calls reactToHealth, which chooses between cracking
 * and crumbling, so health lost in another way gets the same reaction. A crack plays its clip on a
 * timer and then goes back to the pose for the health that is left, while a crumble fades out and
 * destroys the character.
 */
#include "characters/damage/breakable.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "foundation/actions/adapters.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

namespace {

constexpr float clipEndMargin = 0.05f;

}  // namespace

void NVWCBreakable::whenStarted() {
    refreshPose();
    body_ = componentInParents<engine::Body>();
    character->health.onChange.add(bind(&NVWCBreakable::reactToHealth));
}

void NVWCBreakable::refreshPose() {
    const int last = static_cast<int>(animGroupsForHealths.size()) - 1;
    // A health of 3 gives level 2, the third pose. With three poses a health of 5 is held to level
    // 2 as well, and a health of 0 to level 0.
    const int level =
        engine::clamp(engine::roundToInt(character->health.current() - 1.0f), 0, last);
    animController().setCurrentGroup(animGroupsForHealths.at(level));
}

void NVWCBreakable::whenTriggerEntered(engine::Collider& other) {
    Ref<KXSided> attacker;
    if (KXSideData::Shared()->canDamage(other, side, attacker)) {
        attacker->handleHit({controller().rbSafe(), side});
        handleBreake(*attacker);
    }
}

void NVWCBreakable::handleBreake(const KXSided& attacker) {
    character->health.setCurrent(character->health.current() - attacker.damage());
}

void NVWCBreakable::reactToHealth(KXAmount& health, float old) {
    // It is still the active action when a second hit comes in the step of the first.
    if (health.current() >= old || !(activeAction() || handleAction())) {
        return;
    }
    // Left running, the timer of the last crack would end the action and reset the pose in the
    // middle of the new clip.
    if (currentAction_) {
        currentAction_->stop();
    }
    if (character->dead()) {
        crumble();
    } else {
        crack();
    }
}

void NVWCBreakable::crack() {
    animController().setCurrentGroup(breakeAnimGroup);
    // The length belongs to the group just set, so the order matters: a clip of 0.5 seconds gives
    // a timer of 0.45.
    currentAction_ = ActionEventAdapter::fireSimple(
        animController().getCurrentAnimsPlayTime() - clipEndMargin, nullptr);
    currentAction_->onFinish.add(bind([this] {
        character->interrupCurrentAction();
        refreshPose();
    }));
}

void NVWCBreakable::crumble() {
    animController().setCurrentGroup(dieAnimGroup);
    if (body_) {
        body_->setSimulated(false);
    }

    // It fades over the last quarter of the clip, and lingers unseen for as long again.
    const auto fade = [this, fullAlpha = animController().Color().a](float progress) {
        // This is 1 at a progress of 0.375, 0 at 0.5 and negative after that, which freezes the
        // clip. fullAlpha was read before the first change, so the fading does not compound from
        // call to call.
        const float left = 4.0f - 8.0f * progress;
        animController().setColor(
            animController().Color().withAlpha(fullAlpha * engine::clamp01(left)));
        if (left < 0.0f) {
            animController().setCurrentAnimSpeed(0.0f);
        }
    };
    const float clipTime = animController().getCurrentAnimsPlayTime() - clipEndMargin;
    ActionEventAdapter::fireSimple(clipTime * 2.0f, bind(fade))
        ->onFinish.add(character->bind(&NVWalkingGameCharacter::destroySelf));
}

void NVWCBreakable::describe(engine::TypeBuilder<NVWCBreakable>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("breakeAnimGroup", &NVWCBreakable::breakeAnimGroup)
        .field("animGroupsForHealths", &NVWCBreakable::animGroupsForHealths)
        .field("dieAnimGroup", &NVWCBreakable::dieAnimGroup)
        .field("side", &NVWCBreakable::side);
}
ENGINE_REGISTER(NVWCBreakable);

}  // namespace quillon
