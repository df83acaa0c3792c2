/*
 * Drives a character that the level graph hands over, one command per input port. The ports that
 * hold it first make the dummy action its current one, so its own actions stay out of the way
 * until `release`. Walking goes on in the physics step, which `walkTo` enables and `stopWalking`
 * disables. Handing a character over has to come before the commands that move or animate it,
 * since they use it unchecked.
 */
#include "enemies/spawners/puppeteer.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/dummy_action.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

namespace {

constexpr float clipSpeed = 0.5f;
constexpr float releaseBeforeClipEnd = 0.07f;

}  // namespace

void KXBasicDynamicCharacterSlots::init(KXMap& /*map*/) {
    setEnabled(false);
}

Value KXBasicDynamicCharacterSlots::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::PlayClip:
        case In::HoldClip:
        case In::HoldGroup:
        case In::HoldAndWalkTo:
            return handleHeldInput(In{port}, payload);
        case In::SetGroup:
            character->animController().setCurrentGroup(payload.asInt());
            break;
        case In::SelectWalk:
            selectedWalk = payload.asInt();
            break;
        case In::WalkTo:
            return walkTo(payload.asVector());
        case In::StopWalking:
            stopWalking();
            break;
        case In::JumpTo:
            return NVWalkAction::JumpToTarget(*character, payload.asVector(), character->walkSpeed);
        case In::Release:
            release();
            break;
        case In::Look:
            look(payload.asFloat());
            break;
        default:
            // TakeBody and TakeTransform both end here, since any component of the character leads
            // to it.
            takeOver(*payload.asObject<engine::Component>());
    }
    return {};
}

// Here and not in `init`, as a block may hand a character over before that.
void KXBasicDynamicCharacterSlots::whenCreated() {
    dummyAction_ = addComponent<NVWCDummyAction>();
    dummyAction_->setPriority(animationPriority);
    dummyAction_->character = character;
}

void KXBasicDynamicCharacterSlots::eachPhysicsStep() {
    // The character may vanish in the middle of a walk, which ends the stepping.
    if (!character) {
        setEnabled(false);
    } else if (walkDirection() != lastWalkDir_) {
        stopWalking();
    } else if (selectedWalk < 0) {
        character->controller->walkWithDirection(character->walkSpeed, lastWalkDir_);
    } else {
        // Looked up anew in each step, so another choice takes effect during a walk. An index
        // beyond the list throws.
        const WalkSetup& setup = walkSetups.at(selectedWalk);
        character->controller->walkWithDirection(setup.walkSpeed, lastWalkDir_,
                                                 setup.walkAnimGroup);
    }
}

Value KXBasicDynamicCharacterSlots::handleHeldInput(In port, const Value& payload) {
    // False when the current action's priority does not give way. Nothing is then played or
    // walked, and the ports that answer a duration answer 0.
    const bool held = character->forcedSetCurrentActionByPriority(*dummyAction_);
    if (port == In::PlayClip) {
        return held ? playClip(payload.asInt()) : 0.0f;
    }
    if (port == In::HoldAndWalkTo) {
        return held ? walkTo(payload.asVector()) : 0.0f;
    }
    NVAnimationController& animation = character->animController();
    // Unlike PlayClip this starts no timer, so the character stays held until a Release.
    if (held && port == In::HoldClip) {
        animation.setCurrentGroup(anim_groups::none);
        animation.playAnimWithAnimIndex(payload.asInt(), clipSpeed, false);
    } else if (held) {
        animation.setCurrentGroup(payload.asInt());
    }
    return {};
}

void KXBasicDynamicCharacterSlots::takeOver(const engine::Component& part) {
    // Both pointers must name the same character, as the dummy action works on its own copy.
    dummyAction_->character = character = part.component<NVWalkingGameCharacter>();
}

float KXBasicDynamicCharacterSlots::playClip(int clip) {
    character->animController().playAnimWithAnimIndex(clip, clipSpeed, false);
    // Asked only after the clip has started, because it reports on what is playing now.
    const float seconds = character->animController().getCurrentAnimsPlayTime();
    // Lets go slightly early: a clip of 1 second is released after 0.93.
    aa_ = WaitSec::ExecureDelayed(seconds - releaseBeforeClipEnd, bind([this] {
                                      // Cleared before `release`, which would otherwise stop the
                                      // very timer that is calling it.
                                      aa_ = nullptr;
                                      release();
                                  }));
    return seconds;
}

void KXBasicDynamicCharacterSlots::release() {
    // If another action has taken over since, it must not be interrupted on behalf of this one.
    if (!character || !dummyAction_->activeAction()) {
        return;
    }
    character->interrupCurrentAction();
    if (const std::shared_ptr<IAction> timer = std::exchange(aa_, nullptr)) {
        timer->stop();
    }
}

float KXBasicDynamicCharacterSlots::walkTo(Vec3 point) {
    setEnabled(true);
    walkTarget_ = point;
    // Needs the new target, and gives the step the direction to compare with.
    lastWalkDir_ = walkDirection();
    // Counts horizontal distance only: from 2 to 8 at speed 3 it answers 2 seconds.
    return std::abs(point.x - character->tr().position().x) / character->walkSpeed;
}

float KXBasicDynamicCharacterSlots::walkDirection() const {
    // Standing exactly on the target counts as left. The first step then takes the character past
    // it, the direction turns to 1, and the walk ends.
    return walkTarget_.x > character->tr().position().x ? 1.0f : -1.0f;
}

void KXBasicDynamicCharacterSlots::stopWalking() {
    setEnabled(false);
    character->controller->stop();
}

void KXBasicDynamicCharacterSlots::look(float speed) const {
    // A speed within 0.001 of zero has no usable direction, so the negated horizontal scale stands
    // in for it: a character with scale 1 looks along -1.
    character->look(std::abs(speed) <= 0.001f ? -character->tr().localScale().x : speed);
}

void KXBasicDynamicCharacterSlots::WalkSetup::describe(engine::TypeBuilder<WalkSetup>& type) {
    type.field("walkSpeed", &WalkSetup::walkSpeed)
        .field("walkAnimGroup", &WalkSetup::walkAnimGroup);
}

void KXBasicDynamicCharacterSlots::describe(
    engine::TypeBuilder<KXBasicDynamicCharacterSlots>& type) {
    type.base<KXModifierPos>()
        .field("walkSetups", &KXBasicDynamicCharacterSlots::walkSetups)
        .field("animationPriority", &KXBasicDynamicCharacterSlots::animationPriority)
        .field("selectedWalk", &KXBasicDynamicCharacterSlots::selectedWalk);
}
ENGINE_REGISTER(KXBasicDynamicCharacterSlots);

}  // namespace quillon
