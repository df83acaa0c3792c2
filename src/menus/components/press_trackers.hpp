#pragma once

#include "engine/ui/pointer.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Tells whether a canvas element is being held.
class UIButton2 : public engine::Component, public engine::ui::PressListener {
public:
    Value Tag;  ///< The owner's own data.
    Callback<void(UIButton2&)> press;
    Callback<void(UIButton2&)> release;

    bool IsPressed() const { return pressed_; }
    void releaseIfPressed();

    void whenPointerDown(engine::ui::PointerEvent& pointer) override;
    void whenPointerUp(engine::ui::PointerEvent& /*pointer*/) override { releaseIfPressed(); }

private:
    bool pressed_ = false;
};

/// Moves a child to wherever its box is pressed.
class UIChildPositioner : public engine::Component, public engine::ui::PressListener {
public:
    Ref<engine::ui::Box> child;

    /// In the box's own units.
    Vec2 toRatio(const engine::ui::PointerEvent& pointer) const;
    void whenPointerDown(engine::ui::PointerEvent& pointer) override;

    static void describe(engine::TypeBuilder<UIChildPositioner>& type);
};

}  // namespace quillon
