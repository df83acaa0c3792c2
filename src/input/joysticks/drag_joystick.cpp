#include "input/joysticks/drag_joystick.hpp"

#include "engine/ui/box.hpp"

namespace quillon {

namespace {

constexpr float deadZone = 0.05f;

}  // namespace

Vec2 Joystick::JoystickAxis() const {
    const float length = glm::length(_axis);
    return length < deadZone ? Vec2() : _axis / length * outputCurve.evaluate(length);
}

void Joystick::SetAxis(Vec2 axis) {
    const Axis larger = std::abs(axis.x) > std::abs(axis.y) ? X : Y;
    _axis = engine::clampLength(keepTo(snappingEnabled && moveAxis == XY ? larger : moveAxis, axis),
                                1.0f);
    OnValueChange(JoystickAxis());
}

void Joystick::whenDragBegan(engine::ui::PointerEvent& /*pointer*/) {
    if (isRunning()) {
        engine::ui::setSelectedObject(object());
        _isDragging = true;
    }
}

void Joystick::whenDragged(engine::ui::PointerEvent& pointer) {
    if (_isDragging) {
        _lastPointerPosition = pointer.position;
        const engine::ui::Box& box = engine::ui::Box::of(object());
        SetAxis(box.screenToLocal(pointer.position) / (box.rect().size() / 2.0f));
    }
}

void Joystick::whenDragEnded(engine::ui::PointerEvent& /*pointer*/) {
    _isDragging = false;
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
