/*
 * Declares an on-screen stick that takes touches as a button does and deals in directions through
 * the axes it inherits. A bit mask of axes says which of them the stick may use, and
 * `OnValueChange` carries a vector to its listeners.
 */
#pragma once

#include <array>

#include "foundation/actions/timed_callbacks.hpp"
#include "input/joypad/joystick_axis.hpp"
#include "input/touch/button.hpp"

namespace quillon {

/// A joystick that rests at the centre of its box.
class KXStaticJoystick : public Button4, public JoystickAxes {
public:
    std::array<Ref<engine::ui::Image>, 4> directionImages;  ///< Two for x, then two for y.
    float effectRadius = 50.0f;                             ///< Full deflection.
    float buttonAlpha = 0.5f;
    AuthoredEvent<Vec2> OnValueChange;

    // A bit mask, handed out as an int so that callers can test it with `&`.
    int allowedAxis() const { return moveAxis_; }
    void setAllowedAxis(int axes);
    // One shared bit is enough: an argument with several bits gives true even if just one of them
    // is allowed.
    bool movesOnAxis(Axis axis) const { return (moveAxis_ & axis) != 0; }
    bool visible() const { return visible_; }
    void setVisible(bool shown);
    void setAxis(Vec2 axis);

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<KXStaticJoystick>& type);

private:
    void eachFrame() override;

    engine::ui::Box& rectTransform() const;
    void follow(const ButtonEventArgs& args);
    void updateAnimations();

    NVActionManager actionManager_;
    Axis moveAxis_ = XY;
    bool visible_ = true;
};

}  // namespace quillon
