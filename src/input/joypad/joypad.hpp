#pragma once

#include <memory>
#include <vector>

#include "input/gestures/gesture_calculator.hpp"
#include "input/gestures/gesture_feedback.hpp"
#include "input/joypad/joystick_axis.hpp"

namespace quillon {

struct ManuelTriggerArrow;

/// A request to jump.
struct JumpArgs {
    Vec2 dir;
    bool comingFromJoystick = false;  ///< From a key, a gamepad or a remote, and not the screen.
    bool ignoreFilters = false;
};

/// An on-screen joypad. The scheme reads its axes, and gives it the callbacks for the rest.
class KXBaseJoypadUI : public engine::Component {
public:
    using JumpArgs = quillon::JumpArgs;

    // These two answer whether the hero did it.
    Callback<bool()> attack;
    Callback<bool()> downGesture;
    Callback<void(const JumpArgs&)> jump;

    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ui::Group> canvasGroup;
    float jumpTreshold = 10.0f;
    bool facingRight = false;

    float xInput() const { return input_.x; }
    float yInput() const { return input_.y; }
    /// Ignored while it is hidden.
    void setInput(Vec2 input);

    /// A steep downward direction is a down gesture, and any other a jump. Answers false only for a
    /// down gesture that the hero did not make.
    bool handleDirection(Vec2 dif, bool comingFromJoystick, bool ignoreFilters) const;
    bool DownGesture() const { return downGesture(); }
    void Jump(Vec2 direction, bool comingFromJoystick, bool ignoreFilters) const;
    bool Attack() const { return attack(); }
    const std::shared_ptr<KXGestureCalculator>& gestureCalculator();

    bool visible() const { return visible_; }
    virtual void setVisible(bool shown);
    float alpha() const;
    void setAlpha(float value);
    /// Bits of the scheme's ControlType.
    virtual void setEnabledControls(int controls) = 0;
    virtual int allowedAxis() const = 0;
    virtual void setAllowedAxis(int axes) = 0;
    bool moveEnabled() const { return moveEnabled_; }
    virtual void setMoveEnabled(bool on) { moveEnabled_ = on; }

    virtual void showEvent(GestureEvent /*event*/, Vec2 /*dir*/) {}
    virtual void showButtons(const std::vector<ManuelTriggerArrow>& /*icons*/,
                             Callback<void(int)> /*pressAction*/,
                             Callback<void(int)> /*releaseAction*/) {}
    virtual void hideOptions() {}

    static void describe(engine::TypeBuilder<KXBaseJoypadUI>& type);

private:
    Vec2 input_;
    std::shared_ptr<KXGestureCalculator> gestureCalculator_;
    bool visible_ = false;
    bool moveEnabled_ = true;
};

}  // namespace quillon
