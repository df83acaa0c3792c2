/*
 * Turns the positions and timing of one press into a single callback, with thresholdBroken_ as the
 * latch that pointerDown opens and the first verdict closes.
 */
#include "input/gestures/gesture_calculator.hpp"

namespace quillon {

void KXGestureCalculator::pointerDown(Vec2 pos) {
    thresholdBroken_ = false;
    startTime_ = engine::time::now();
    startPoint_ = lastPoint_ = pos;
}

bool KXGestureCalculator::drag(Vec2 pos, float threshold) {
    lastPoint_ = pos;
    if (!thresholdBroken_ && engine::lengthSquared(pos - startPoint_) > threshold * threshold) {
        thresholdBroken_ = true;
        jump(pos - startPoint_);
    }
    return thresholdBroken_;
}

void KXGestureCalculator::update(float holdTime) {
    if (heldFor(holdTime)) {
        decideOnAttack();
    }
}

void KXGestureCalculator::pointerUp(float holdTime) {
    // Only a short press is settled here; one past holdTime is left to the next update.
    if (!heldFor(holdTime)) {
        decideOnAttack();
    }
}

void KXGestureCalculator::decideOnAttack() {
    if (!std::exchange(thresholdBroken_, true)) {
        attack();
    }
}

}  // namespace quillon
