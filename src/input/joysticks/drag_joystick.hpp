/*
 * Declares a joystick driven by drag events, which stores a limited axis and hands out a version
 * shaped by the dead zone and the curve.
 */
#pragma once

#include "engine/ui/pointer.hpp"
#include "input/joypad/joystick_axis.hpp"

namespace quillon {

/// The older joystick, which is dragged about inside its box.
class Joystick : public engine::Component, public engine::ui::DragListener, public JoystickAxes {
public:
    Axis moveAxis = XY;
    bool snappingEnabled = false;  ///< Keeps only the larger component.
    // Maps the length of the push to its strength; the default leaves it as it is.
    engine::Curve outputCurve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Sent on every SetAxis(), even when the value is the same.
    AuthoredEvent<Vec2> OnValueChange;

    Vec2 JoystickAxis() const;
    void SetAxis(Vec2 axis);
    bool movesOnAxis(Axis axis) const { return (moveAxis & axis) != 0; }
    bool IsDragging() const { return isDragging_; }
    /// In pixels.
    Vec2 LastPointerPosition() const { return lastPointerPosition_; }

    void whenDragBegan(engine::ui::PointerEvent& pointer) override;
    void whenDragged(engine::ui::PointerEvent& pointer) override;
    void whenDragEnded(engine::ui::PointerEvent& pointer) override;

    static void describe(engine::TypeBuilder<Joystick>& type);

private:
    void whenDisabled() override { isDragging_ = false; }

    // Before the dead zone and the curve; its length is at most 1.
    Vec2 axis_;
    bool isDragging_ = false;
    Vec2 lastPointerPosition_;
};

}  // namespace quillon
