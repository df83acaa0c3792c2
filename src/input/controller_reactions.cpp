/*
 * Three components react to how the player controls the game. The first compares control schemes
 * once, at creation. The second moves a list of canvas groups each frame towards an opacity chosen
 * from the last controller type, and jumps straight to it when enabled. The third polls for a
 * touch or left click, enables its target and then switches itself off.
 */
#include "input/controller_reactions.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"

namespace quillon {

void KXCallMethodIfControlTypeNotSelected::whenCreated() {
    if (controlType != KXGameValues::Shared()->controlType) {
        method();
    }
}

void KXCallMethodIfControlTypeNotSelected::describe(
    engine::TypeBuilder<KXCallMethodIfControlTypeNotSelected>& type) {
    type.field("method", &KXCallMethodIfControlTypeNotSelected::method)
        .field("controlType", &KXCallMethodIfControlTypeNotSelected::controlType);
}
ENGINE_REGISTER(KXCallMethodIfControlTypeNotSelected);

float KXCanvasGroupVisibilityForControlType::alpha() const {
    // The first group stands for all of them, since setAlpha gives each the same value. The list
    // therefore needs at least one entry.
    return canvasGroups.at(0)->alpha;
}

void KXCanvasGroupVisibilityForControlType::setAlpha(float value) {
    for (const Ref<engine::ui::Group>& group : canvasGroups) {
        group->alpha = value;
    }
}

void KXCanvasGroupVisibilityForControlType::eachFrame() {
    // The step is linear: with a transitionTime of 0.25, a frame of 0.05 s moves alpha by 0.2, so
    // a full fade takes 0.25 s.
    if (!engine::approximately(alpha(), wantedAlpha())) {
        setAlpha(engine::moveTowards(alpha(), wantedAlpha(),
                                     engine::time::unscaledDelta() / transitionTime));
    }
}

void KXCanvasGroupVisibilityForControlType::describe(
    engine::TypeBuilder<KXCanvasGroupVisibilityForControlType>& type) {
    type.field("hideCursorWhen", &KXCanvasGroupVisibilityForControlType::hideCursorWhen)
        .field("transitionTime", &KXCanvasGroupVisibilityForControlType::transitionTime)
        .field("canvasGroups", &KXCanvasGroupVisibilityForControlType::canvasGroups);
}
ENGINE_REGISTER(KXCanvasGroupVisibilityForControlType);

void EnableComponentOnTouch::eachFrame() {
    if (!engine::input::touches().empty() ||
        engine::input::pressed(engine::input::MouseButton::Left)) {
        behaviourToEnable->setEnabled(true);
        setEnabled(false);
    }
}

void EnableComponentOnTouch::describe(engine::TypeBuilder<EnableComponentOnTouch>& type) {
    type.field("behaviourToEnable", &EnableComponentOnTouch::behaviourToEnable);
}
ENGINE_REGISTER(EnableComponentOnTouch);

}  // namespace quillon
