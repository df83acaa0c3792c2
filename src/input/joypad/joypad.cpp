/*
 * Keeps the state that both kinds of joypad share and turns drags into calls on the scheme's
 * callbacks. A drag reaches the lambdas made in gestureCalculator(), which go through
 * handleDirection() or Attack() and then report what happened through showEvent().
 */
#include "input/joypad/joypad.hpp"

#include "engine/ui/canvas.hpp"
#include "input/schemes/base_control.hpp"

namespace quillon {

void KXBaseJoypadUI::setInput(Vec2 input) {
    if (visible_) {
        input_ = input;
    }
}

void KXBaseJoypadUI::setVisible(bool shown) {
    visible_ = shown;
    // Without this the last push would still be read while hidden, since setInput() then accepts
    // nothing, not even a zero.
    if (!shown) {
        input_ = {};
    }
}

float KXBaseJoypadUI::alpha() const {
    return canvasGroup->alpha;
}

void KXBaseJoypadUI::setAlpha(float value) {
    canvasGroup->alpha = value;
}

bool KXBaseJoypadUI::handleDirection(Vec2 dif, bool comingFromJoystick, bool ignoreFilters) const {
    if (KXBaseControl::pointsSteeplyDown(dif)) {
        return DownGesture();
    }
    // Only the direction counts for a jump, not the length of the drag.
    Jump(engine::normalized(dif), comingFromJoystick, ignoreFilters);
    return true;
}

void KXBaseJoypadUI::Jump(Vec2 direction, bool comingFromJoystick, bool ignoreFilters) const {
    jump({direction, comingFromJoystick, ignoreFilters});
}

const std::shared_ptr<KXGestureCalculator>& KXBaseJoypadUI::gestureCalculator() {
    if (gestureCalculator_) {
        return gestureCalculator_;
    }
    // Made on first use and then kept, so a later change to jumpTreshold does not reach it.
    gestureCalculator_ = std::make_shared<KXGestureCalculator>(jumpTreshold);
    gestureCalculator_->jump = bind([this](Vec2 drag) {
        // A jump also answers true, so the second test is what limits the feedback to a down
        // gesture that the hero made.
        if (handleDirection(drag, false, false) && KXBaseControl::pointsSteeplyDown(drag)) {
            showEvent(GestureEvent::Attack, {0.0f, -1.0f});
        }
    });
    gestureCalculator_->attack = bind([this] {
        if (Attack()) {
            showEvent(GestureEvent::Attack, {facingRight ? 1.0f : -1.0f, 0.0f});
        }
    });
    return gestureCalculator_;
}

void KXBaseJoypadUI::describe(engine::TypeBuilder<KXBaseJoypadUI>& type) {
    type.field("canvas", &KXBaseJoypadUI::canvas)
        .field("canvasGroup", &KXBaseJoypadUI::canvasGroup)
        .field("jumpTreshold", &KXBaseJoypadUI::jumpTreshold)
        .method("setInput", &KXBaseJoypadUI::setInput);
}

}  // namespace quillon
