#pragma once

#include <array>

#include "foundation/core.hpp"
#include "input/joypad/joystick_axis.hpp"

namespace quillon {

namespace Norvak::UI {
class DynamicJoystick;
}

/// Shows the dynamic joystick while it is held: faintly the ways that it can go, and fully those
/// that it is pushed.
class KXJoystickVisualization2 : public engine::Component {
public:
    struct DirectionVisual {
        Ref<engine::ui::Image> image;
        float target = 0.0f;  ///< The alpha that it fades to.

        static void describe(engine::TypeBuilder<DirectionVisual>& type);
    };

    float fadedAlpha = 0.2f;
    float alphaChangeVelocity = 7.0f;
    float directionThreshold = 0.1f;
    Ref<Norvak::UI::DynamicJoystick> joystick;
    std::array<DirectionVisual, 4> directoinVisuals;  ///< Right, left, up and down.

    bool visible() const { return visible_; }
    void setVisible(bool shown) { visible_ = shown; }
    void updateAxis(Vec2 axis);

    static void describe(engine::TypeBuilder<KXJoystickVisualization2>& type);

private:
    void whenStarted() override;
    void afterFrame() override;

    void updateTargets();

    int lastAxis_ = JoystickAxes::XY;
    Vec2 target_;
    bool visible_ = false;
};

}  // namespace quillon
