/*
 * Raises `onClick` when a usable button has had enough clicks.
 */
#include "engine/ui/button.hpp"

namespace engine::ui {

void Button::whenClicked(PointerEvent& pointer) {
    // With 3 needed, clicks 3 and 6 count; `max` prevents a zero divisor.
    if (pointer.isPrimary() && isUsable() && pointer.clickCount % std::max(clicksNeeded, 1) == 0) {
        onClick();
    }
}

void Button::describe(TypeBuilder<Button>& type) {
    type.base<Selectable>()
        .field("onClick", &Button::onClick)
        .field("clicksNeeded", &Button::clicksNeeded);
}
ENGINE_REGISTER(Button);

}  // namespace engine::ui
