#pragma once

#include "engine/input/inject.hpp"
#include "engine/ui/box.hpp"

// Mouse gestures on canvas elements. A press and its release take a frame each.
namespace testing_support {

/// The pixel at the middle of an element's box.
inline engine::Vec2 pixelOf(const engine::Component& element) {
    const engine::ui::Box& box = engine::ui::Box::of(element.object());
    return box.localToScreen(box.rect().center());
}

inline void pressAt(engine::Vec2 pixel) {
    engine::input::inject::mouseMove(pixel);
    engine::input::inject::mouseButton(engine::input::MouseButton::Left, true);
}

inline void releaseMouse() {
    engine::input::inject::mouseButton(engine::input::MouseButton::Left, false);
}

inline void clickOn(const engine::Component& element) {
    pressAt(pixelOf(element));
    releaseMouse();
}

}  // namespace testing_support

using testing_support::clickOn;
using testing_support::pixelOf;
using testing_support::pressAt;
using testing_support::releaseMouse;
