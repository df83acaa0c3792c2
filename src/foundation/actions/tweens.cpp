/*
 * Drives timed changes of a transform, and throws of a transform or body along an arc. Firing does
 * nothing without a target; otherwise it records the starting state where one is needed and hands
 * over to pureFire. Update then turns progress, where 1 is the end, into a new value, or stops the
 * action once the target is gone.
 */
#include "foundation/actions/tweens.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/physics3d.hpp"

namespace quillon {

using engine::Transform;

TransformTween::TransformTween(float totalTime, Ref<Transform> target)
    : AbstractAction(totalTime), target(std::move(target)) {}

void TransformTween::fire() {
    if (target) {
        // Must come before the action runs, since the vector tweens apply the difference that
        // begin stores.
        begin();
        pureFire();
    }
}

void TransformTween::Update(float deltaTime, float progress) {
    if (target) {
        apply(deltaTime, progress);
    } else {
        stop();
    }
}

VectorTween::VectorTween(float totalTime, Ref<Transform> target, Vec3 end, Getter get, Setter set)
    : TransformTween(totalTime, std::move(target)), end(end), get_(get), set_(set) {}

void VectorTween::begin() {
    diff_ = end - (*target.*get_)();
}

// Counts back from the end, so progress 1 lands on it and moving `end` midway shifts the whole
// path. From 2 to 10 the difference is 8, and progress 0.25 gives 10 + 8 * -0.75 = 4.
void VectorTween::apply(float, float progress) {
    (*target.*set_)(end + diff_ * (progress - 1));
}

MoveTo::MoveTo(float totalTime, Ref<Transform> target, Vec3 end)
    : VectorTween(totalTime, std::move(target), end, &Transform::localPosition,
                  &Transform::setLocalPosition) {}

ScaleTo::ScaleTo(float totalTime, Ref<Transform> target, Vec3 end)
    : VectorTween(totalTime, std::move(target), end, &Transform::localScale,
                  &Transform::setLocalScale) {}

RotateTo::RotateTo(float totalTime, Ref<Transform> target, Vec3 end)
    : VectorTween(totalTime, std::move(target), end, &Transform::localEulerAngles,
                  &Transform::setLocalEulerAngles) {}

MoveToObject::MoveToObject(float totalTime, Ref<Transform> target, Ref<Transform> follow)
    : VectorTween(totalTime, std::move(target), follow->position(), &Transform::position,
                  &Transform::setPosition),
      follow(follow) {}

void MoveToObject::begin() {
    end = follow->position();
    VectorTween::begin();
}

void MoveToObject::apply(float deltaTime, float progress) {
    // The offset measured at firing shrinks while the end follows. Once `follow` is gone, the
    // target is left where it is and the tween runs on.
    if (follow) {
        end = follow->position();
        VectorTween::apply(deltaTime, progress);
    }
}

MoveToWithInitialSpeed::MoveToWithInitialSpeed(float totalTime, Ref<Transform> target, Vec3 end,
                                               Vec3 initialSpeed)
    : TransformTween(totalTime, std::move(target)), end(end), initialSpeed(initialSpeed) {}

void MoveToWithInitialSpeed::apply(float deltaTime, float progress) {
    // Keeps the division below away from a remainder of almost zero.
    if (prevProgress_ > 0.999f) {
        target->setLocalPosition(end);
    } else {
        const Vec3 pushed = target->localPosition() + initialSpeed * deltaTime * (1 - progress);
        // Shrinks the remaining offset by the share of time left: going from 0.5 to 0.75 halves
        // it, and progress 1 removes it.
        target->setLocalPosition(end + (pushed - end) * (1 - progress) / (1 - prevProgress_));
    }
    prevProgress_ = progress;
}

// The target is copied, not moved, because the last argument still reads it. The start is fixed
// here, not at firing.
TurnTo::TurnTo(float totalTime, Ref<Transform> target, Quat targetq)
    : TurnTo(totalTime, target, targetq, target ? target->localRotation() : Quat()) {}

TurnTo::TurnTo(float totalTime, Ref<Transform> target, Quat targetq, Quat start)
    : TransformTween(totalTime, std::move(target)), start(start), targetq(targetq) {}

void TurnTo::apply(float, float progress) {
    target->setLocalRotation(engine::nlerp(start, targetq, progress));
}

TurnAngleAxisTo::TurnAngleAxisTo(float angleStart, float angleTarget, Vec3 axis,
                                 engine::SceneObject& go, float totalTime)
    : TransformTween(totalTime, go.transform()), axis_(axis) {
    setParams(angleStart, angleTarget);
}

void TurnAngleAxisTo::setParams(float angleStart, float angleTarget) {
    start_ = angleStart;
    diff_ = angleTarget - angleStart;
}

// Interpolates the angle, not the rotation, so 0 to 720 makes two full turns.
void TurnAngleAxisTo::apply(float, float progress) {
    target->setLocalRotation(engine::angleAxis(start_ + diff_ * progress, axis_));
}

Vec3 JumpArc::at(float progress) const {
    const float timeLeft = duration * (1 - progress);
    // The gravity term is zero at both ends and points against gravity between them. With duration
    // 2 at progress 0.5 it is gravity * 1 * -1, so -10 lifts by 10.
    return target + (start - target) * (1 - progress) + gravity * timeLeft * (timeLeft - duration);
}

JumpTo::JumpTo(float totalTime, Ref<Transform> go, Vec3 target, Vec3 gravity)
    : AbstractAction(totalTime), go_(std::move(go)), arc_{.target = target, .gravity = gravity} {}

JumpTo::JumpTo(float totalTime, Ref<Transform> go, Vec3 target)
    : JumpTo(totalTime, std::move(go), target, engine::physics::gravity3D()) {}

JumpTo::JumpTo(float totalTime, Ref<engine::Body> rb, Vec3 target, Vec3 gravity)
    : AbstractAction(totalTime), rb_(std::move(rb)), arc_{.target = target, .gravity = gravity} {}

void JumpTo::fire() {
    if (go_ || rb_) {
        arc_.start = go_ ? go_->position() : engine::toVec3(rb_->position());
        arc_.duration = totalTime;
        pureFire();
    }
}

void JumpTo::Update(float, float progress) {
    if (go_) {
        go_->setPosition(arc_.at(progress));
    } else if (rb_) {
        rb_->setPosition(arc_.at(progress));
    } else {
        stop();
    }
}

}  // namespace quillon
