/*
 * Gives a walking character's actions short ways to its parts, and the means to take over from one
 * another. The character alone holds which action is active and since when, so an action asks it
 * instead of keeping a flag of its own. The reference to the character has to be set before these
 * helpers are called.
 */
#include "characters/action.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/walking_character.hpp"

namespace quillon {

bool NVWalkingCharacterAction::handleAction() {
    return character->forcedSetCurrentActionByPriority(*this);
}

bool NVWalkingCharacterAction::activeAction() const {
    return character->activeAction() == this;
}

TBCharacterControllerBase& NVWalkingCharacterAction::controller() const {
    return *character->controller;
}

NVBaseMover& NVWalkingCharacterAction::feet() const {
    return *controller().feet;
}

engine::Body& NVWalkingCharacterAction::rb() const {
    return controller().rb();
}

NVAnimationController& NVWalkingCharacterAction::animController() const {
    return character->animController();
}

TBAnimationController& NVWalkingCharacterAction::cutoutController() const {
    return dynamic_cast<TBAnimationController&>(animController());
}

bool NVWalkingCharacterAction::forceIfAllowed() {
    // Asked before anything changes, so a refusal leaves the running action as it was.
    if (!character->canBeInterruptedByPriority(priority())) {
        return false;
    }
    character->forcedSetCurrentAction(*this);
    return true;
}

bool NVWalkingCharacterAction::outranksActiveAction() const {
    // An equal priority does not outrank: 5 against an active 5 answers false. With no active
    // action, any priority will do.
    return !character->activeAction() || character->activeAction()->priority() < priority();
}

bool NVWalkingCharacterAction::startIf(bool wanted) {
    if (wanted) {
        // Shares the start work with a forced start, so both ways in leave the action in the same
        // state.
        doActionForced();
    }
    return wanted;
}

float NVWalkingCharacterAction::timeInState() const {
    return engine::time::now() - character->currentStateStartTime();
}

void NVWalkingCharacterAction::describe(engine::TypeBuilder<NVWalkingCharacterAction>& type) {
    type.field("character", &NVWalkingCharacterAction::character)
        .method("handleAction", &NVWalkingCharacterAction::handleAction);
}

void KXBaseCharacter2Action::describe(engine::TypeBuilder<KXBaseCharacter2Action>& type) {
    type.base<NVWalkingCharacterAction>().field("priority", &KXBaseCharacter2Action::priority_);
}

}  // namespace quillon
