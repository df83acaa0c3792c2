/*
 * Turns the engine's 3D transforms into the flat position and angle that bodies use, and writes
 * such values back, with the up axis as the measure of angle in both directions.
 */
#include "engine/physics/detail/pose.hpp"

#include "engine/core.hpp"

namespace engine::physics::detail {
namespace {

// Up is (0, 1) turned by the angle, that is (-sin, cos), so (-1, 0) gives a quarter turn to the
// left. A zero vector has no direction and counts as unturned.
float angleOfUp(Vec2 up) {
    return up == Vec2() ? 0.0f : std::atan2(-up.x, up.y);
}

}  // namespace

bool accept(bool isSound, const Component& receiver, const char* what) {
    if (!isSound) {
        log::warning("{}: refused a {} that is not finite", receiver.logName(), what);
    }
    return isSound;
}

Pose poseOf(const Component& component) {
    const Transform& transform = component.transform();
    const Mat4& matrix = transform.localToWorld();
    // A negative vertical scale flips the up axis, which would read as half a turn; multiplying by
    // the sign undoes that.
    return {matrix[3], angleOfUp(Vec2(matrix[1]) * sign(transform.worldScale().y))};
}

void showPosition(Component& component, Vec2 position) {
    component.transform().setPosition2D(position);
}

void showAngle(Component& component, float radians) {
    Transform& transform = component.transform();
    if (const Transform* parent = transform.parent()) {
        // The world's up direction is carried into the parent's space, so the local rotation makes
        // up for whatever turn the parent has.
        const Vec3 up = toVec3(turned({0.0f, 1.0f}, radians));
        radians = angleOfUp(parent->inverseTransformVector(up) * sign(parent->worldScale().y));
    }
    transform.setLocalRotation({std::cos(radians / 2.0f), 0.0f, 0.0f, std::sin(radians / 2.0f)});
}

Frame frameWithin(const Component& component, const Pose& pose) {
    const Mat4& matrix = component.transform().localToWorld();
    // Only the pose's turn and position are taken out; scale and shear stay in the two axes.
    return {turned(matrix[0], -pose.angle), turned(matrix[1], -pose.angle),
            turned(Vec2(matrix[3]) - pose.position, -pose.angle)};
}

int depthOf(const Component& component) {
    int depth = 0;
    for (const Transform* above = component.transform().parent(); above; above = above->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace engine::physics::detail
