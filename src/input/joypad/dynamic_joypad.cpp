/*
 * Connects the common joypad interface to a floating joystick, a gesture pad and icon buttons,
 * handing each call on to one of them and keeping only the references.
 */
#include "input/joypad/dynamic_joypad.hpp"

#include "hud/overlays/joypad_tutorial_ui.hpp"
#include "input/gestures/gesture_pad.hpp"
#include "input/joypad/action_buttons.hpp"
#include "input/joysticks/dynamic_joystick.hpp"
#include "input/schemes/base_control.hpp"
#include "menus/components/raycast_target_for_time_scale.hpp"

namespace quillon {

void KXJoypadUI::whenCreated() {
    // The pad shares the base's calculator, whose callbacks lead back to this joypad, so gestures
    // made on the pad reach the scheme's jump, down and attack callbacks.
    gesturePad->gestureCalculator = gestureCalculator();
}

void KXJoypadUI::eachFrame() {
    // Polled each frame, so a change in any of the four conditions shows without a call from
    // whoever changed it.
    joystick->setVisible(visible() && timeScaleLimit->trueState() && moveEnabled() &&
                         KXJoypadTutorialUI::ShouldShowJoypad());
}

void KXJoypadUI::setEnabledControls(int controls) {
    // This one bit switches the whole pad; the other bits of the mask have no effect here.
    gesturePad->setEnabled((controls & KXBaseControl::MushroomJump) != 0);
}

int KXJoypadUI::allowedAxis() const {
    return joystick->MoveAxis();
}

void KXJoypadUI::setAllowedAxis(int axes) {
    joystick->setMoveAxis(axes);
}

void KXJoypadUI::showEvent(GestureEvent event, Vec2 dir) {
    gesturePad->showEvent(event, dir);
}

void KXJoypadUI::showButtons(const std::vector<ManuelTriggerArrow>& icons,
                             Callback<void(int)> pressAction, Callback<void(int)> releaseAction) {
    hudButtons->showButtons(icons, std::move(pressAction), std::move(releaseAction));
}

void KXJoypadUI::hideOptions() {
    hudButtons->hideOptions();
}

void KXJoypadUI::describe(engine::TypeBuilder<KXJoypadUI>& type) {
    type.base<KXBaseJoypadUI>()
        .field("hudButtons", &KXJoypadUI::hudButtons)
        .field("timeScaleLimit", &KXJoypadUI::timeScaleLimit)
        .field("joystick", &KXJoypadUI::joystick)
        .field("gesturePad", &KXJoypadUI::gesturePad);
}
ENGINE_REGISTER(KXJoypadUI);

}  // namespace quillon
