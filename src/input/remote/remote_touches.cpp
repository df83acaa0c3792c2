/*
 * Sorts touches on the remote between two readers. Under the tilt scheme one finger feeds the
 * joypad's gesture calculator; otherwise the touches feed the direction pad. The choice is made in
 * `cursorDown` and stored, and the later events of the touch follow it.
 */
#include "input/remote/remote_touches.hpp"

#include "engine/render/screen.hpp"
#include "game/context/level_context.hpp"
#include "game/tuning/game_values.hpp"
#include "input/joypad/joypad.hpp"
#include "input/schemes/joypad_control.hpp"

namespace quillon {

namespace {

// In screen heights.
constexpr float swipeDistance = 0.06f;
constexpr float jumpDistance = 0.1f;
constexpr float downAttackDistance = 0.16f;

float pixels(float screenHeights) {
    // On a screen 1080 pixels high, 0.1 becomes 108 pixels.
    return screenHeights * static_cast<float>(engine::screen::height());
}

}  // namespace

Ref<KXJoypadControl> KXIndirectTouchesToDirection::jc() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    return context ? context->GrowthManager().as<KXJoypadControl>() : nullptr;
}

int KXIndirectTouchesToDirection::allowedAxis() {
    return jc() ? jc()->allowedAxis() : JoystickAxes::XY;
}

bool KXIndirectTouchesToDirection::accelerometerScheme() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    // Besides the setting, this needs a running clock and a loaded map, so touches in a stopped
    // game act as a direction pad even when tilt is chosen.
    return !KXGameValues::Shared()->controlOsTvRemoteLanscape && engine::time::scale() > 0.001f &&
           context && context->CurrentMap();
}

KXGestureCalculator* KXIndirectTouchesToDirection::calculator() {
    return jc() && jc()->UI() ? jc()->UI()->gestureCalculator().get() : nullptr;
}

bool KXIndirectTouchesToDirection::cursorDown(const ButtonEventArgs& args) {
    // Touches made directly on a screen are refused and left to other buttons.
    if (args.type != engine::input::TouchType::Indirect) {
        return false;
    }
    // Kept for the later events, so that pausing in the middle of a stroke does not send its end
    // to the other reader.
    currentTouchIsAccelerometer_ = accelerometerScheme();
    if (!currentTouchIsAccelerometer_) {
        appleTvDpadManager_.cursorDown(args.screenPos());
    } else if (pressedId_ < 0 && calculator()) {
        // The first finger owns the gesture until it lifts. Others are accepted but do nothing,
        // since their ids do not match.
        pressedId_ = args.touchId;
        calculator()->pointerDown(args.screenPos());
    }
    return true;
}

bool KXIndirectTouchesToDirection::cursorMoved(const ButtonEventArgs& args) {
    if (!currentTouchIsAccelerometer_) {
        appleTvDpadManager_.cursorMoved(args.screenPos(), pixels(swipeDistance), allowedAxis(),
                                        input_.Attack());
    } else if (args.touchId == pressedId_ && calculator()) {
        calculator()->drag(args.screenPos(), pixels(jumpDistance));
    }
    return true;
}

void KXIndirectTouchesToDirection::cursorUp(const ButtonEventArgs& args) {
    if (!currentTouchIsAccelerometer_) {
        // A slow downward stroke must cover 0.16 of the height by its release, well over the 0.06
        // that starts steering.
        appleTvDpadManager_.cursorUp(args.screenPos(), pixels(downAttackDistance), allowedAxis());
    } else if (args.touchId == pressedId_ && calculator()) {
        calculator()->pointerUp();
        pressedId_ = ButtonEventArgs::noPointer;
    }
}

void KXIndirectTouchesToDirection::eachFrame() {
    // Fetched anew in each frame, as there may be no joypad or no UI at the moment.
    if (KXGestureCalculator* gestures = calculator()) {
        gestures->update();
    }
}

ENGINE_REGISTER(KXIndirectTouchesToDirection);

}  // namespace quillon
