/*
 * Animates an arrow that grows, turns and moves outwards as the drag joystick is pushed.
 * updateAxis() sets the targets and wakes the component; afterFrame() then steps towards them and
 * disables the component once everything has arrived. Letting go of the joystick resets the arrow
 * at the next frame.
 */
#include "input/joysticks/direction_arrow.hpp"

#include "foundation/maths/mathf2.hpp"
#include "foundation/scene/extensions.hpp"
#include "input/joysticks/drag_joystick.hpp"

namespace quillon {

namespace {

// Squared, so the axis must change by more than about 0.22 to count.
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
    // Comes before the early return because even a tiny change may be the release, and
    // afterFrame() must run once to hide the arrow.
    setEnabled(true);
    if (engine::lengthSquared(lastAxis_ - axis) <= leastChangeSquared) {
        return;
    }
    const bool pushed = engine::lengthSquared(axis) > leastChangeSquared;
    targetScale_ = pushed ? 1.0f : 0.0f;
    const float angle = pushed ? std::atan2(axis.y, axis.x) : 0.0f;
    // Expressed as a turn from the present angle, so that crossing the end of atan2's range does
    // not spin the arrow round: from 3.0 to -3.0 the target becomes about 3.28.
    targetRotation_ = currentRotation_ + Mathf2::normalizeRad(angle - currentRotation_);
    // An arrow this small cannot be seen turning, so it takes the new angle at once.
    if (currentScale_ < unseenScale) {
        currentRotation_ = targetRotation_;
    }
    startRotation_ = currentRotation_;
    lastAxis_ = axis;
}

/// It shrinks to half in the middle of a turn.
float KXJoystickVisualization::wantedScale() const {
    // With no turn to make this is 0/0, and the NaN is caught below.
    const float turned = (currentRotation_ - startRotation_) / (targetRotation_ - startRotation_);
    if (std::isnan(turned) || engine::approximately(targetRotation_, 0.0f)) {
        return targetScale_;
    }
    // Gives 1 at the start, 0.5 at half the turn and 1 again at the end.
    return ((turned * turned - turned) * 2.0f + 1.0f) * targetScale_;
}

void KXJoystickVisualization::afterFrame() {
    if (joystick->IsDragging()) {
        Vec2 position = arrow->localPosition();
        const Vec2 wanted = lastAxis_ * locationRadius + imageOffset;
        bool arrived = approach(currentScale_, wantedScale(), growSpeed);
        // Joined with &= and not &&, so that each value moves in every frame even when an earlier
        // one has not arrived.
        arrived &= approach(currentRotation_, targetRotation_, turnSpeed);
        arrived &= approach(position.x, wanted.x, locationRadius * radiiPerSecond);
        arrived &= approach(position.y, wanted.y, locationRadius * radiiPerSecond);
        arrow->setLocalPosition2D(position);
        setEnabled(!arrived);
    } else {
        currentRotation_ = currentScale_ = 0.0f;
        setEnabled(false);
    }
    arrow->setLocalScale(Vec3(currentScale_));
    OrvexExtensionMethods::setZAngle(*arrow, currentRotation_);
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
