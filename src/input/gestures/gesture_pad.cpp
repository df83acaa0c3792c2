/*
 * Follows a pointer from press to release and feeds its position, in local coordinates, to the
 * shared gesture calculator. eventData_ marks the press being followed, and the optional dot
 * drawer traces its path in a colour that shows whether the calculator has decided.
 */
#include "input/gestures/gesture_pad.hpp"

#include "engine/ui/box.hpp"
#include "input/gestures/dot_drawer.hpp"

namespace quillon {

namespace {

constexpr Color undecidedColor{0.0f, 0.0f, 1.0f};
constexpr Color decidedColor{1.0f, 0.0f, 0.0f};

}  // namespace

Vec2 KXGesturePad::fingerPosition() const {
    return engine::ui::Box::of(object()).screenToLocal(eventData_->position);
}

void KXGesturePad::whenPointerDown(engine::ui::PointerEvent& pointer) {
    // While one press is followed, a further one must not restart the calculator.
    if (eventData_ || !gestureCalculator) {
        return;
    }
    eventData_ = pointer;
    gestureCalculator->pointerDown(fingerPosition());
    if (dotDrawer) {
        dotDrawer->clear();
        dotDrawer->drawDot(fingerPosition(), undecidedColor);
    }
}

void KXGesturePad::eachFrame() {
    if (!gestureCalculator) {
        return;
    }
    // This runs even with no press followed, because pointerUp leaves a long press for update to
    // settle. It also precedes drag, so a press that has reached the hold time attacks even if it
    // moves far in this frame.
    gestureCalculator->update();
    if (!eventData_) {
        return;
    }
    const Vec2 point = fingerPosition();
    const bool decided = gestureCalculator->drag(point, treshold);
    if (dotDrawer) {
        dotDrawer->drawDot(point, decided ? decidedColor : undecidedColor);
    }
}

void KXGesturePad::whenPointerUp(engine::ui::PointerEvent& /*pointer*/) {
    if (std::exchange(eventData_, nullptr)) {
        gestureCalculator->pointerUp();
    }
}

void KXGesturePad::showEvent(GestureEvent event, Vec2 dir) {
    showEvent(event, gestureCalculator->LastPoint(), dir);
}

void KXGesturePad::showEvent(GestureEvent event, Vec2 pos, Vec2 dir) {
    if (feedback) {
        feedback->showEvent(event, pos, dir);
    }
}

void KXGesturePad::describe(engine::TypeBuilder<KXGesturePad>& type) {
    type.field("dotDrawer", &KXGesturePad::dotDrawer).field("feedback", &KXGesturePad::feedback);
}
ENGINE_REGISTER(KXGesturePad);

}  // namespace quillon
