#pragma once

#include "foundation/core.hpp"

namespace quillon::Norvak::UI {

struct RectInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const RectInsets&) const = default;
};

RectInsets operator*(const RectInsets& insets, Vec2 size);
RectInsets operator*(Vec2 size, const RectInsets& insets);
RectInsets operator*(const RectInsets& insets, const Rect& rect);
RectInsets operator*(const Rect& rect, const RectInsets& insets);

/// The borders of the screen that a notch or a rounded corner may hide.
namespace ScreenSafeArea {

/// As fractions of the screen. A desktop has none.
RectInsets _norvakGetUnitSafeInsets();
RectInsets ScaledSafeAreaForUnitRect();
/// In pixels.
RectInsets InsetsForScreenResolution();

/// Gives a box the unit insets, scaled by `frame`, as its offsets, with its bottom raised further.
void fit(engine::ui::Box& box, const Rect& frame, float bottomRaise = 0.0f);

}  // namespace ScreenSafeArea

}  // namespace quillon::Norvak::UI
