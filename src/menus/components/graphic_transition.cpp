/*
 * Moves a graphic from one numbered look to another by restarting an animation, swapping a sprite
 * or blending a colour. setState leaves the old look before it enters the new one, and both steps
 * go through activate to State::setActive. Colour blends run in the shared action manager, which
 * eachFrame advances; the component switches itself off when no action is left, and setState
 * switches it on again.
 */
#include "menus/components/graphic_transition.hpp"

#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

namespace quillon {

namespace {

constexpr float tintSeconds = 0.2f;

}  // namespace

void UIGraphicTransition::State::setActive(bool active, Ref<engine::ui::Graphic> graphic,
                                           NVActionManager& actions, TransitionType transition,
                                           bool silent) {
    if (animation && !silent) {
        // Switching off first makes an animation that is already enabled start over on entering.
        // On leaving, both calls switch it off.
        animation->setEnabled(false);
        animation->setEnabled(active);
    }
    // Ends this look's own unfinished blend, which would otherwise go on writing its colour after
    // the next look has taken over.
    if (action) {
        action->stop();
    }
    if (active && transition == TransitionType::SpriteSwap) {
        graphic.as<engine::ui::Image>()->sprite = sprite;
    } else if (active && transition == TransitionType::ColorTint) {
        // The blend starts from the colour shown now, so a change made halfway through another
        // blend causes no jump.
        const auto tint = [graphic, from = graphic->color(), to = color](float progress) {
            graphic->setColor(engine::lerp(from, to, progress));
        };
        action = actions.doTimedAction(tintSeconds, graphic->bind(tint));
    }
}

void UIGraphicTransition::State::describe(engine::TypeBuilder<State>& type) {
    type.field("animation", &State::animation)
        .field("color", &State::color)
        .field("sprite", &State::sprite);
}

void UIGraphicTransition::setState(int index, bool silent) {
    if (index == state_) {
        return;
    }
    // Needed before a blend is queued, since eachFrame may have disabled the component while it
    // was idle.
    setEnabled(true);
    if (state_ >= 0) {
        activate(current(), false, silent);
    }
    state_ = index;
    // A negative index leaves the current look and enters none.
    if (state_ >= 0) {
        activate(current(), true, silent);
    }
}

void UIGraphicTransition::activate(State& look, bool active, bool silent) {
    look.setActive(active, graphic, actionManager_, transition, silent);
}

// Puts every look but the current one into its inactive form, without touching animations. A look
// chosen before the start is kept; otherwise look 0 is entered, which requires at least one state.
void UIGraphicTransition::whenStarted() {
    for (int index = 0; index < std::ssize(states); ++index) {
        if (index != state_) {
            activate(states[index], false, true);
        }
    }
    if (state_ < 0) {
        setState(0, true);
    }
}

void UIGraphicTransition::eachFrame() {
    actionManager_.Update(engine::time::unscaledDelta());
    if (actionManager_.count() == 0) {
        setEnabled(false);
    }
}

void UIGraphicTransition::describe(engine::TypeBuilder<UIGraphicTransition>& type) {
    type.field("graphic", &UIGraphicTransition::graphic)
        .field("states", &UIGraphicTransition::states)
        .field("transition", &UIGraphicTransition::transition);
}
ENGINE_REGISTER(UIGraphicTransition);

}  // namespace quillon
