#pragma once

#include "foundation/core.hpp"

namespace quillon {

class Joystick;

/// Shows the drag joystick as one arrow, which swings round to where it is pushed.
class KXJoystickVisualization : public engine::Component {
public:
    Ref<engine::Transform> arrow;
    Ref<Joystick> joystick;
    Vec2 imageOffset{0.0f, 60.0f};
    float locationRadius = 60.0f;

    void updateAxis(Vec2 axis);
    /// One frame's move. Answers whether it has arrived.
    static bool approach(float& value, float target, float speed);

    static void describe(engine::TypeBuilder<KXJoystickVisualization>& type);

private:
    void afterFrame() override;

    float wantedScale() const;

    float targetScale_ = 0.0f;
    float currentScale_ = 0.0f;
    // Radians.
    float targetRotation_ = 0.0f;
    float currentRotation_ = 0.0f;
    float startRotation_ = 0.0f;
    Vec2 lastAxis_;
};

}  // namespace quillon
