/*
 * Declares a joypad whose buttons call the reflection methods, which pass on to the base's
 * callbacks, while the joystick handles movement.
 */
#pragma once

#include <array>

#include "input/joypad/joypad.hpp"

namespace quillon {

class KXControlRaycastTargetForTimeScale;
class KXJoypadButton;
class KXStaticJoystick;

/// The joypad with a fixed joystick and three buttons.
class KXStaticJoypadUI : public KXBaseJoypadUI {
public:
    Ref<KXJoypadButton> attackButton;
    Ref<KXJoypadButton> downButton;
    Ref<KXJoypadButton> jumpButton;
    Ref<KXStaticJoystick> joystick;
    Ref<KXControlRaycastTargetForTimeScale> timeScaleLimit;
    Ref<engine::ui::Box> contentAnchor;
    Vec2 normalAnchorPos;  ///< The lower left margin on a phone.
    Vec2 tabletAnchorPos;

    // Wired to the buttons.
    void reflection_attack() { Attack(); }
    // The answer is dropped: a button press shows no gesture feedback.
    void reflection_down() { DownGesture(); }
    // A button has no drag to take a direction from, so the jump goes straight up.
    void reflection_jump() { Jump({0.0f, 1.0f}, false, false); }

    void setVisible(bool shown) override;
    void setEnabledControls(int controls) override;
    int allowedAxis() const override { return allowedAxis_; }
    void setAllowedAxis(int axes) override;
    void setMoveEnabled(bool on) override;

    static void describe(engine::TypeBuilder<KXStaticJoypadUI>& type);

private:
    void whenEnabled() override;
    void eachFrame() override;

    std::array<KXJoypadButton*, 3> buttons() const;
    void refreshContentPos();
    void updateAlphas();
    void updateJoystikAxis();

    // Holds the button fades only; stopping all its actions does not touch the joystick's own.
    NVActionManager actionManager_;
    // The scheme's last choice, kept even while movement is off.
    int allowedAxis_ = 0;
};

}  // namespace quillon
