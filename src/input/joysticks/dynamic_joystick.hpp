#pragma once

#include "input/joypad/joystick_axis.hpp"
#include "input/touch/button.hpp"

namespace quillon {

class KXJoystickVisualization2;

namespace Norvak::UI {

/// A joystick that appears where a finger lands in its box, and trails behind it.
class DynamicJoystick : public Button4, public JoystickAxes {
public:
    using JoystickAxis = Axis;

    struct Margins {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;

        static void describe(engine::TypeBuilder<Margins>& type);
    };

    Ref<engine::Transform> visualTr;
    Margins borderOffsets;  ///< Of the box; the knob stays out of them.
    Vec3 visualOffsetFromFinger{0.0f, 90.0f, 0.0f};
    Vec2 followDistances{60.0f};  ///< Full deflection. Beyond it the knob is dragged along.
    engine::Curve outputCurve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    AuthoredEvent<Vec2> onMove;
    Ref<KXJoystickVisualization2> visualization;

    Vec2 Input() const { return lastInput_; }
    int MoveAxis() const { return moveAxis_; }
    void setMoveAxis(int axes);
    bool movesOnAxis(Axis axis) const { return (moveAxis_ & axis) != 0; }
    bool IsDragging() const { return Pressed(); }
    bool visible() const;
    void setVisible(bool shown);

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<DynamicJoystick>& type);

private:
    engine::ui::Box& rtr() const;
    void _update();
    void updateInput(Vec2 input);
    void placeKnob(Vec2 point);
    Vec2 clampLocalPos(Vec2 point) const;

    Axis moveAxis_ = XY;
    Vec2 lastTouchPos_;
    Vec2 lastInput_;
};

}  // namespace Norvak::UI

}  // namespace quillon
