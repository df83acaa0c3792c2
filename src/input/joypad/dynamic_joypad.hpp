#pragma once

#include "input/joypad/joypad.hpp"

namespace quillon {

class KXControlRaycastTargetForTimeScale;
class KXGesturePad;
class KXHudButtons;

namespace Norvak::UI {
class DynamicJoystick;
}

/// The joypad with nothing to aim at: a joystick wherever one thumb lands, and gestures for the
/// other.
class KXJoypadUI : public KXBaseJoypadUI {
public:
    Ref<KXHudButtons> hudButtons;
    Ref<KXControlRaycastTargetForTimeScale> timeScaleLimit;
    Ref<Norvak::UI::DynamicJoystick> joystick;
    Ref<KXGesturePad> gesturePad;

    void setEnabledControls(int controls) override;
    int allowedAxis() const override;
    void setAllowedAxis(int axes) override;
    void showEvent(GestureEvent event, Vec2 dir) override;
    void showButtons(const std::vector<ManuelTriggerArrow>& icons, Callback<void(int)> pressAction,
                     Callback<void(int)> releaseAction) override;
    void hideOptions() override;

    static void describe(engine::TypeBuilder<KXJoypadUI>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
};

}  // namespace quillon
