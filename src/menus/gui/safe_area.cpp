/*
 * Scales safe-area insets from fractions of the screen to a size in other units, and applies them
 * to a box. The products all end in the one that takes a size, and every inset here starts from
 * the unit insets.
 */
#include "menus/gui/safe_area.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/box.hpp"

namespace quillon::Norvak::UI {

RectInsets operator*(const RectInsets& insets, Vec2 size) {
    // Left and right follow the width, top and bottom the height: a left inset of 0.1 on a size of
    // 1000 by 500 gives 100.
    return {insets.left * size.x, insets.top * size.y, insets.right * size.x,
            insets.bottom * size.y};
}

RectInsets operator*(Vec2 size, const RectInsets& insets) {
    return insets * size;
}

RectInsets operator*(const RectInsets& insets, const Rect& rect) {
    return insets * rect.size();
}

RectInsets operator*(const Rect& rect, const RectInsets& insets) {
    return insets * rect.size();
}

RectInsets ScreenSafeArea::_norvakGetUnitSafeInsets() {
    return {};
}

RectInsets ScreenSafeArea::ScaledSafeAreaForUnitRect() {
    return _norvakGetUnitSafeInsets();
}

RectInsets ScreenSafeArea::InsetsForScreenResolution() {
    return _norvakGetUnitSafeInsets() * Vec2(engine::screen::size());
}

void ScreenSafeArea::fit(engine::ui::Box& box, const Rect& frame, float bottomRaise) {
    // With unit insets of zero, the box is left with bottomRaise as its one offset.
    const RectInsets insets = ScaledSafeAreaForUnitRect() * frame;
    box.setOffsetMin({insets.left, insets.bottom + bottomRaise});
    box.setOffsetMax({insets.right, insets.top});
}

}  // namespace quillon::Norvak::UI
