#pragma once

#include "input/input.hpp"
#include "input/remote/remote_dpad.hpp"
#include "input/touch/button.hpp"

namespace quillon {

class KXGestureCalculator;
class KXJoypadControl;

/// Takes the touches on a TV remote. They are jump and attack gestures while the remote steers by
/// tilt, and a direction pad otherwise.
class KXIndirectTouchesToDirection : public Button4 {
public:
    /// None under any other scheme.
    static Ref<KXJoypadControl> jc();
    /// Both axes under any other scheme.
    static int allowedAxis();
    static bool accelerometerScheme();

    bool Attack2() const { return appleTvDpadManager_.attack2(); }
    Vec2 Navigation() const { return appleTvDpadManager_.Navigation; }
    Vec2 MenuNavigation() const { return appleTvDpadManager_.MenuNavigation; }

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

private:
    void eachFrame() override;

    /// The current joypad's, or null.
    static KXGestureCalculator* calculator();

    KxAppleTvDpadManager appleTvDpadManager_;
    bool currentTouchIsAccelerometer_ = false;
    KXInput input_;
    int pressedId_ = ButtonEventArgs::noPointer;
};

}  // namespace quillon
