/*
 * Turns a drag inside a box into an axis value, from whenDragged() through SetAxis() to
 * OnValueChange.
 */
#include "input/joysticks/drag_joystick.hpp"

#include "engine/ui/box.hpp"

namespace quillon {

namespace {

constexpr float deadZone = 0.05f;

}  // namespace

Vec2 Joystick::JoystickAxis() const {
    const float length = glm::length(axis_);
    // The dead zone also keeps a zero length out of the division. The curve reshapes the length
    // only; the direction stays.
    return length < deadZone ? Vec2() : axis_ / length * outputCurve.evaluate(length);
}

void Joystick::SetAxis(Vec2 axis) {
    // A tie goes to Y.
    const Axis larger = std::abs(axis.x) > std::abs(axis.y) ? X : Y;
    // Components are dropped before clamping, so a snapped (2, 1) becomes (2, 0) and then a full
    // (1, 0).
    axis_ = engine::clampLength(keepTo(snappingEnabled && moveAxis == XY ? larger : moveAxis, axis),
                                1.0f);
    OnValueChange(JoystickAxis());
}

void Joystick::whenDragBegan(engine::ui::PointerEvent& /*pointer*/) {
    if (isRunning()) {
        engine::ui::setSelectedObject(object());
        isDragging_ = true;
    }
}

void Joystick::whenDragged(engine::ui::PointerEvent& pointer) {
    // Ignores drags that whenDragBegan() did not accept or that whenDisabled() cut off.
    if (isDragging_) {
        lastPointerPosition_ = pointer.position;
        const engine::ui::Box& box = engine::ui::Box::of(object());
        SetAxis(box.screenToLocal(pointer.position) / (box.rect().size() / 2.0f));
    }
}

void Joystick::whenDragEnded(engine::ui::PointerEvent& /*pointer*/) {
    isDragging_ = false;
    // Listeners must get a zero, or they would keep the last push.
    SetAxis({});
}

void Joystick::describe(engine::TypeBuilder<Joystick>& type) {
    type.field("moveAxis", &Joystick::moveAxis)
        .field("snappingEnabled", &Joystick::snappingEnabled)
        .field("outputCurve", &Joystick::outputCurve)
        .field("OnValueChange", &Joystick::OnValueChange);
}
ENGINE_REGISTER(Joystick);

}  // namespace quillon
