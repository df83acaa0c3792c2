#include "input/joysticks/direction_arrow.hpp"

#include "foundation/maths/mathf2.hpp"
#include "foundation/scene/extensions.hpp"
#include "input/joysticks/drag_joystick.hpp"

namespace quillon {

namespace {

constexpr float leastChangeSquared = 0.05f;
constexpr float unseenScale = 0.05f;
constexpr float growSpeed = 5.0f;
constexpr float turnSpeed = 20.0f;
constexpr float radiiPerSecond = 10.0f;

}  // namespace

bool KXJoystickVisualization::approach(float& value, float target, float speed) {
    value = engine::moveTowards(value, target, speed * engine::time::delta());
    return value == target;
}

void KXJoystickVisualization::updateAxis(Vec2 axis) {
    setEnabled(true);
    if (engine::lengthSquared(lastAxis - axis) <= leastChangeSquared) {
        return;
    }
    const bool pushed = engine::lengthSquared(axis) > leastChangeSquared;
    targetScale = pushed ? 1.0f : 0.0f;
    const float angle = pushed ? std::atan2(axis.y, axis.x) : 0.0f;
    targetRotation = currentRotation + Mathf2::normalizeRad(angle - currentRotation);
    if (currentScale < unseenScale) {
        currentRotation = targetRotation;
    }
    startRotation = currentRotation;
    lastAxis = axis;
}

/// It shrinks to half in the middle of a turn.
float KXJoystickVisualization::wantedScale() const {
    const float turned = (currentRotation - startRotation) / (targetRotation - startRotation);
    if (std::isnan(turned) || engine::approximately(targetRotation, 0.0f)) {
        return targetScale;
    }
    return ((turned * turned - turned) * 2.0f + 1.0f) * targetScale;
}

void KXJoystickVisualization::afterFrame() {
    if (joystick->IsDragging()) {
        Vec2 position = arrow->localPosition();
        const Vec2 wanted = lastAxis * locationRadius + imageOffset;
        bool arrived = approach(currentScale, wantedScale(), growSpeed);
        arrived &= approach(currentRotation, targetRotation, turnSpeed);
        arrived &= approach(position.x, wanted.x, locationRadius * radiiPerSecond);
        arrived &= approach(position.y, wanted.y, locationRadius * radiiPerSecond);
        arrow->setLocalPosition2D(position);
        setEnabled(!arrived);
    } else {
        currentRotation = currentScale = 0.0f;
        setEnabled(false);
    }
    arrow->setLocalScale(Vec3(currentScale));
    OrvexExtensionMethods::setZAngle(*arrow, currentRotation);
}

void KXJoystickVisualization::describe(engine::TypeBuilder<KXJoystickVisualization>& type) {
    type.field("arrow", &KXJoystickVisualization::arrow)
        .field("joystick", &KXJoystickVisualization::joystick)
        .field("imageOffset", &KXJoystickVisualization::imageOffset)
        .field("locationRadius", &KXJoystickVisualization::locationRadius)
        .method("updateAxis", &KXJoystickVisualization::updateAxis);
}
ENGINE_REGISTER(KXJoystickVisualization);

}  // namespace quillon
