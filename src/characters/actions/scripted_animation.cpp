/*
 * Runs a list of timed steps on a character. doActionForced() starts at the first step,
 * actionChanged() applies the step at next_, and update() counts its time down and moves on. A
 * next_ at or past the list size means that there is no step to play, which is the state cancel()
 * leaves. While the steps run the controller turns at walls, and cancel() puts the saved setting
 * back.
 */
#include "characters/actions/scripted_animation.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"

namespace quillon {

int NVWalkingCharacterAnim::Action::getAnimGroupIndex(int otherwise) const {
    return containsFlag(PlayGroupAnim) ? animIndex : otherwise;
}

std::string NVWalkingCharacterAnim::Action::visibleName(NVAnimationController& animation) const {
    if (containsFlag(PlayGroupAnim)) {
        return animation.stateGroups().at(animIndex).name;
    }
    std::string names;
    // The flags are powers of two, so doubling visits each in turn: type 5 lists PlayAnim and
    // Walk.
    for (int flag = PlayAnim; flag <= DeactivateObject; flag <<= 1) {
        if (containsFlag(flag)) {
            names += (names.empty() ? "" : ", ") + engine::enumName(static_cast<ActionFlags>(flag));
        }
    }
    return names.empty() ? "0" : names;
}

// A lower bound for the real run, since update() drops the time by which a step overruns.
float NVWalkingCharacterAnim::calculateTotalTime() const {
    float total = 0.0f;
    for (const Action& step : actions) {
        total += step.time;
    }
    return total;
}

bool NVWalkingCharacterAnim::doAction() {
    if (next_ >= actions.size()) {
        return false;
    }
    turnAtWalls();
    return true;
}

void NVWalkingCharacterAnim::doActionForced() {
    turnAtWalls();
    next_ = 0;
    if (!actions.empty()) {
        actionChanged();
    }
}

void NVWalkingCharacterAnim::turnAtWalls() {
    // Must be read before the flag is set below, as cancel() restores this value.
    returnsOnWall_ = controller().containsWalkFlag(TBCharacterControllerBase::ReturnOnWall);
    controller().setFlag(TBCharacterControllerBase::ReturnOnWall, true);
}

void NVWalkingCharacterAnim::actionChanged() {
    const Action& step = actions[next_];
    if (step.containsFlag(Walk)) {
        controller().walk(step.walkSpeed, step.getAnimGroupIndex(anim_groups::walk));
    } else {
        controller().stop(step.getAnimGroupIndex(anim_groups::idle));
    }
    // Set on every step, so physics stays off only for the steps that ask for it.
    rb().setSimulated(!step.containsFlag(DisablePhysics));
    if (step.containsFlag(DisableKinematic)) {
        rb().setKinematic(false);
    }
    if (step.containsFlag(PlayAnim)) {
        animController().setCurrentGroup(anim_groups::none);
        animController().playAnimWithAnimIndex(step.animIndex, step.animSpeed(), false);
    }
    if (step.obj) {
        step.obj->setActive(!step.containsFlag(DeactivateObject));
    }
    time_ = step.time;
}

bool NVWalkingCharacterAnim::update() {
    time_ -= engine::time::delta();
    // Zero still counts as running. With a step of 0.5 s and updates of 0.2 s, time_ goes 0.3,
    // 0.1, -0.1, so the third update moves on, and the next step gets its full time.
    if (time_ >= 0.0f) {
        return true;
    }
    if (++next_ < actions.size()) {
        actionChanged();
        return true;
    }
    // The last step may have turned physics off, and no later step is left to turn it on.
    rb().setSimulated(true);
    cancel();
    return false;
}

void NVWalkingCharacterAnim::cancel() {
    controller().setFlag(TBCharacterControllerBase::ReturnOnWall, returnsOnWall_);
    next_ = actions.size();
}

Value NVWalkingCharacterAnim::handleInput(int /*port*/, const Value& /*payload*/) {
    return handleAction();
}

void NVWalkingCharacterAnim::Action::describe(engine::TypeBuilder<Action>& type) {
    type.field("time", &Action::time)
        .field("type", &Action::type)
        .field("animIndex", &Action::animIndex)
        .field("walkSpeed", &Action::walkSpeed)
        .field("obj", &Action::obj);
}

void NVWalkingCharacterAnim::describe(engine::TypeBuilder<NVWalkingCharacterAnim>& type) {
    type.base<KXBaseCharacter2Action>().field("actions", &NVWalkingCharacterAnim::actions);
}
ENGINE_REGISTER(NVWalkingCharacterAnim);

}  // namespace quillon
