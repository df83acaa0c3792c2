#include "input/gestures/gesture_calculator.hpp"

namespace quillon {

void KXGestureCalculator::pointerDown(Vec2 pos) {
    thresholdBroken = false;
    startTime = engine::time::now();
    startPoint = lastPoint = pos;
}

bool KXGestureCalculator::drag(Vec2 pos, float threshold) {
    lastPoint = pos;
    if (!thresholdBroken && engine::lengthSquared(pos - startPoint) > threshold * threshold) {
        thresholdBroken = true;
        jump(pos - startPoint);
    }
    return thresholdBroken;
}

void KXGestureCalculator::update(float holdTime) {
    if (heldFor(holdTime)) {
        decideOnAttack();
    }
}

void KXGestureCalculator::pointerUp(float holdTime) {
    if (!heldFor(holdTime)) {
        decideOnAttack();
    }
}

void KXGestureCalculator::decideOnAttack() {
    if (!std::exchange(thresholdBroken, true)) {
        attack();
    }
}

}  // namespace quillon
