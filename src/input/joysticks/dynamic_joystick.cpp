/*
 * Works out movement from the gap between the finger and a knob that trails it. A press puts the
 * knob at the finger, each move runs _update(), and a release sends zero. The knob's place is not
 * stored apart: it is read back from visualTr, so placeKnob() and _update() must use the same
 * offset.
 */
#include "input/joysticks/dynamic_joystick.hpp"

#include "engine/ui/box.hpp"
#include "input/joysticks/direction_images.hpp"

namespace quillon::Norvak::UI {

engine::ui::Box& DynamicJoystick::rtr() const {
    return engine::ui::Box::of(object());
}

bool DynamicJoystick::visible() const {
    return visualization->visible();
}

void DynamicJoystick::setVisible(bool shown) {
    visualization->setVisible(shown);
}

void DynamicJoystick::setMoveAxis(int axes) {
    // The new axes are stored before the comparison decides. A held finger may not move again
    // soon, so its push is worked out anew at once.
    if (std::exchange(moveAxis_, static_cast<Axis>(axes)) != axes && Pressed()) {
        _update();
    }
}

bool DynamicJoystick::cursorDown(const ButtonEventArgs& args) {
    const Vec2 finger = rtr().screenToLocal(args.screenPos());
    if (!rtr().rect().contains(finger)) {
        return false;
    }
    lastTouchPos_ = finger;
    placeKnob(finger);
    // Finger and knob coincide, so a press alone gives no push.
    updateInput({});
    state = NVButtonState::pressed;
    return true;
}

bool DynamicJoystick::cursorMoved(const ButtonEventArgs& args) {
    // A disabled joystick ignores the move but still answers true.
    if (enabled()) {
        lastTouchPos_ = rtr().screenToLocal(args.screenPos());
        _update();
    }
    return true;
}

void DynamicJoystick::cursorUp(const ButtonEventArgs& /*args*/) {
    updateInput({});
    state = NVButtonState::idle;
}

void DynamicJoystick::_update() {
    // An axis that is not allowed gets no slack, so the knob stays level with the finger there and
    // that part of the deflection is zero.
    const Vec2 slack = followDistances * Vec2(movesOnAxis(X), movesOnAxis(Y));
    // The knob stays put until the finger is further off than the slack, and is then pulled along:
    // with the knob at x 0, the finger at 100 and a slack of 60, it moves to 40 and the deflection
    // is 1.
    const Vec2 knob = glm::clamp(Vec2(visualTr->localPosition() - visualOffsetFromFinger),
                                 lastTouchPos_ - slack, lastTouchPos_ + slack);
    const Vec2 deflection = (lastTouchPos_ - knob) / followDistances;
    const float strength = outputCurve.evaluate(glm::length(deflection));
    // The test also keeps a zero deflection away from normalized().
    updateInput(strength < 0.001f ? Vec2() : engine::normalized(deflection) * strength);
    // Clamped after the input is sent, so the border does not alter this push, but the next update
    // starts from the clamped place.
    placeKnob(clampLocalPos(knob));
}

void DynamicJoystick::updateInput(Vec2 input) {
    lastInput_ = input;
    onMove(input);
}

void DynamicJoystick::placeKnob(Vec2 point) {
    visualTr->setLocalPosition(engine::toVec3(point) + visualOffsetFromFinger);
}

Vec2 DynamicJoystick::clampLocalPos(Vec2 point) const {
    const Rect area = rtr().rect();
    // The margins must leave some room: glm::clamp needs its lower bound not to exceed the upper.
    return glm::clamp(point, area.min() + Vec2(borderOffsets.left, borderOffsets.bottom),
                      area.max() - Vec2(borderOffsets.right, borderOffsets.top));
}

void DynamicJoystick::Margins::describe(engine::TypeBuilder<Margins>& type) {
    type.field("left", &Margins::left)
        .field("right", &Margins::right)
        .field("top", &Margins::top)
        .field("bottom", &Margins::bottom);
}

void DynamicJoystick::describe(engine::TypeBuilder<DynamicJoystick>& type) {
    type.base<Button4>()
        .field("visualTr", &DynamicJoystick::visualTr)
        .field("moveAxis", &DynamicJoystick::moveAxis_)
        .field("borderOffsets", &DynamicJoystick::borderOffsets)
        .field("visualOffsetFromFinger", &DynamicJoystick::visualOffsetFromFinger)
        .field("followDistances", &DynamicJoystick::followDistances)
        .field("outputCurve", &DynamicJoystick::outputCurve)
        .field("onMove", &DynamicJoystick::onMove)
        .field("visualization", &DynamicJoystick::visualization);
}
ENGINE_REGISTER(DynamicJoystick);

}  // namespace quillon::Norvak::UI
