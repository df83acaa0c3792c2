/*
 * Treats all graphics of a button as one picture, setting their alpha and enabled state together.
 */
#include "input/joypad/joypad_button.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/ui/graphic.hpp"

namespace quillon {

float KXJoypadButton::alpha() const {
    // The first graphic speaks for all, as setAlpha() gives them the same value. The list must not
    // be empty, or at() throws; KXStaticJoypadUI reads this before each fade.
    return graphics.at(0)->alpha();
}

void KXJoypadButton::setAlpha(float value) {
    for (const Ref<engine::ui::Graphic>& graphic : graphics) {
        graphic->setAlpha(value);
    }
}

void KXJoypadButton::setGraphicsEnabled(bool on) {
    for (const Ref<engine::ui::Graphic>& graphic : graphics) {
        graphic->setEnabled(on);
    }
}

void KXJoypadButton::describe(engine::TypeBuilder<KXJoypadButton>& type) {
    type.field("graphics", &KXJoypadButton::graphics)
        .field("action", &KXJoypadButton::action)
        .field("anim", &KXJoypadButton::anim)
        .field("hintAnim", &KXJoypadButton::hintAnim)
        .field("interactable", &KXJoypadButton::interactable);
}
ENGINE_REGISTER(KXJoypadButton);

}  // namespace quillon
