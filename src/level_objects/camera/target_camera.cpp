/*
 * Follows a target in physics steps, keeping the camera inside a rectangle and at a constant
 * depth, and turns it toward a point ahead of the target. Each step moves first and looks second,
 * because the view direction starts from the new pos_. The target's smoothed movement is measured
 * last and pushes the following step.
 */
#include "level_objects/camera/target_camera.hpp"

#include "level_objects/camera/triangle_wave.hpp"

namespace quillon {
namespace {

constexpr Vec3 lookAhead{12.0f, 0.0f, 0.0f};
constexpr float followDrop = 5.0f;
constexpr float heightOffsetShare = 0.3f;
constexpr float speedSmoothing = 0.1f;

}  // namespace

void TargetCamera::describe(engine::TypeBuilder<TargetCamera>& type) {
    type.field("target", &TargetCamera::target)
        .field("distance", &TargetCamera::distance)
        .field("speedRate", &TargetCamera::speedRate)
        .field("rotRate", &TargetCamera::rotRate)
        .field("bottomLeft", &TargetCamera::bottomLeft)
        .field("topRight", &TargetCamera::topRight)
        .method("shake", &TargetCamera::shake);
}
ENGINE_REGISTER(TargetCamera);

void TargetCamera::whenEnabled() {
    pos_ = transform().localPosition();
    // The depth is taken from the placed camera, replacing any authored distance: a z of -10 gives
    // 10, which followTarget negates again.
    distance = -pos_.z;
    dis = {};
}

void TargetCamera::whenStarted() {
    if (target) {
        // Without this, the first step would measure the movement from an outdated position and
        // throw velx off.
        charPos_ = target->position();
    }
}

void TargetCamera::eachPhysicsStep() {
    shakeTime_ -= engine::time::delta();
    if (!target) {
        return;
    }
    const Vec3 now = target->position();
    followTarget(speedRate, now + Vec3(dis.x, dis.y * heightOffsetShare - followDrop, dis.z));
    lookAtTarget(rotRate, now + lookAhead);
    velx = engine::lerp(velx, now.x - charPos_.x, speedSmoothing);
    charPos_ = now;
}

void TargetCamera::goTargetImmediately() {
    if (target) {
        charPos_ = target->position();
        followTarget(1.0f, charPos_ + lookAhead);
        lookAtTarget(1.0f, charPos_ + lookAhead);
    }
}

void TargetCamera::followTarget(float percent, Vec3 point) {
    const Vec2 next = Vec2(engine::lerpUnclamped(pos_, point, percent)) + Vec2(velx, 0.0f);
    setPos({glm::min(glm::max(next, bottomLeft), topRight), -distance});
}

void TargetCamera::lookAtTarget(float percent, Vec3 point) {
    // A rotRate of 0 keeps the rotation fixed, even in goTargetImmediately, which passes a percent
    // of 1.
    if (rotRate != 0.0f) {
        transform().setRotation(engine::nlerp(
            transform().rotation(), engine::lookRotation(point - pos_), calculateRate(percent)));
    }
}

void TargetCamera::setPos(Vec3 position) {
    // pos_ keeps the unshaken position, so the shake does not feed into the next step's follow.
    // The amplitude shrinks to zero with the remaining time.
    pos_ = position;
    if (shakeTime_ > 0.0f) {
        const float amplitude = maxShakeAmplitude * shakeTime_ / SHAKE_TIME;
        position.y += amplitude * triangleWave(shakeTime_ * FREQUENCY);
    }
    transform().setLocalPosition(position);
}

float TargetCamera::calculateRate(float percent, float frames) {
    // What is left after each frame multiplies up: 0.1 over two frames gives 1 - 0.9 * 0.9 = 0.19.
    // A percent of 1 reaches the goal at once for any positive number of frames.
    return 1.0f - std::pow(1.0f - percent, frames);
}

float TargetCamera::calculateRate(float percent) {
    return calculateRate(percent, engine::time::delta() * 60.0f);
}

}  // namespace quillon
