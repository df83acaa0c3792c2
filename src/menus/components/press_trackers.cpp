/*
 * Two listeners for presses on canvas elements: one remembers that it is held and reports press
 * and release, the other moves a child to the pressed point.
 */
#include "menus/components/press_trackers.hpp"

#include "engine/ui/box.hpp"

namespace quillon {

void UIButton2::whenPointerDown(engine::ui::PointerEvent& pointer) {
    pressed_ = true;
    pointer.used = true;
    press(*this);
}

void UIButton2::releaseIfPressed() {
    // The flag is cleared before the callback, so IsPressed is already false inside it, and a
    // second call without a new press reports nothing.
    if (std::exchange(pressed_, false)) {
        release(*this);
    }
}

ENGINE_REGISTER(UIButton2);

Vec2 UIChildPositioner::toRatio(const engine::ui::PointerEvent& pointer) const {
    return engine::ui::Box::of(object()).screenToLocal(pointer.position);
}

void UIChildPositioner::whenPointerDown(engine::ui::PointerEvent& pointer) {
    child->transform().setLocalPosition(engine::toVec3(toRatio(pointer)));
}

void UIChildPositioner::describe(engine::TypeBuilder<UIChildPositioner>& type) {
    type.field("child", &UIChildPositioner::child);
}
ENGINE_REGISTER(UIChildPositioner);

}  // namespace quillon
