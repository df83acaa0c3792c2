/*
 * Makes a scrollbar answer as a slider whose direction follows its orientation, and registers both
 * selectable types with the engine.
 */
#include "menus/navigation/custom_selectable.hpp"

namespace quillon {

ENGINE_REGISTER(KXCustomSelectable);

KXMenuControlWithoutCursor::Type KXScrollbarControl::type() const {
    return KXMenuControlWithoutCursor::Type::Slider;
}

KXMenuControlWithoutCursor::Direction KXScrollbarControl::direction() const {
    using Direction = KXMenuControlWithoutCursor::Direction;
    return isHorizontal() ? Direction::leftRight : Direction::upDown;
}

void KXScrollbarControl::describe(engine::TypeBuilder<KXScrollbarControl>& type) {
    // The speed is described on top of the base type; it is 0.5 until something sets it.
    type.base<Scrollbar>().field("valueChangeSpeed", &KXScrollbarControl::valueChangeSpeed_);
}
ENGINE_REGISTER(KXScrollbarControl);

}  // namespace quillon
