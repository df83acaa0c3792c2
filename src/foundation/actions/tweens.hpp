#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

/// A timed action on a transform. It does not fire, or stops quietly, once that is gone.
///
///     std::make_shared<ScaleTo>(0.3f, transform(), Vec3(0))->fire();
class TransformTween : public AbstractAction {
public:
    Ref<engine::Transform> target;

    TransformTween(float totalTime, Ref<engine::Transform> target);

    void fire() override;

private:
    void Update(float deltaTime, float progress) override;

    /// Takes note of where the target stands as the tween is fired.
    virtual void begin() {}
    virtual void apply(float deltaTime, float progress) = 0;
};

/// Takes one vector of a transform in a straight line to `end`.
class VectorTween : public TransformTween {
public:
    Vec3 end;

    Vec3 Start() const { return end - diff_; }

protected:
    using Getter = Vec3 (engine::Transform::*)() const;
    using Setter = void (engine::Transform::*)(Vec3);

    VectorTween(float totalTime, Ref<engine::Transform> target, Vec3 end, Getter get, Setter set);

    void begin() override;
    void apply(float deltaTime, float progress) override;

private:
    Vec3 diff_;
    Getter get_;
    Setter set_;
};

/// Moves the local position.
class MoveTo : public VectorTween {
public:
    MoveTo(float totalTime, Ref<engine::Transform> target, Vec3 end);
};

/// Changes the local scale.
class ScaleTo : public VectorTween {
public:
    ScaleTo(float totalTime, Ref<engine::Transform> target, Vec3 end);
};

/// Changes the local Euler angles, in degrees.
class RotateTo : public VectorTween {
public:
    RotateTo(float totalTime, Ref<engine::Transform> target, Vec3 end);

    Ref<engine::Transform> transform() const { return target; }
};

/// Closes in, in world space, on a transform that may be moving.
class MoveToObject : public VectorTween {
public:
    Ref<engine::Transform> follow;

    MoveToObject(float totalTime, Ref<engine::Transform> target, Ref<engine::Transform> follow);

private:
    void begin() override;
    void apply(float deltaTime, float progress) override;
};

/// Sets off at a given velocity, and bends round to a local position.
class MoveToWithInitialSpeed : public TransformTween {
public:
    Vec3 end;
    Vec3 initialSpeed;

    MoveToWithInitialSpeed(float totalTime, Ref<engine::Transform> target, Vec3 end,
                           Vec3 initialSpeed);

private:
    void begin() override { prevProgress_ = 0; }
    void apply(float deltaTime, float progress) override;

    float prevProgress_ = 0;
};

/// Turns the local rotation the short way round.
class TurnTo : public TransformTween {
public:
    Quat start;
    Quat targetq;

    /// Starts from the rotation that the target has now.
    TurnTo(float totalTime, Ref<engine::Transform> target, Quat targetq);
    TurnTo(float totalTime, Ref<engine::Transform> target, Quat targetq, Quat start);

private:
    void apply(float deltaTime, float progress) override;
};

/// Turns about one axis, from one angle in degrees to another.
class TurnAngleAxisTo : public TransformTween {
public:
    TurnAngleAxisTo(float angleStart, float angleTarget, Vec3 axis, engine::SceneObject& go,
                    float totalTime);

    void setParams(float angleStart, float angleTarget);

private:
    void apply(float deltaTime, float progress) override;

    float start_ = 0;
    float diff_ = 0;
    Vec3 axis_;
};

/// The parabola that goes from `start` to `target` in `duration` seconds.
///
/// Gravity enters without the usual factor of one half, so the arc is twice as high as a free fall.
struct JumpArc {
    Vec3 start;
    Vec3 target;
    Vec3 gravity;
    float duration = 1;

    Vec3 at(float progress) const;
};

/// Throws a transform or a body to a point in world space.
class JumpTo : public AbstractAction {
public:
    JumpTo(float totalTime, Ref<engine::Transform> go, Vec3 target, Vec3 gravity);
    /// Under the 3D gravity setting.
    JumpTo(float totalTime, Ref<engine::Transform> go, Vec3 target);
    JumpTo(float totalTime, Ref<engine::Body> rb, Vec3 target, Vec3 gravity);

    Vec3 Target() const { return arc_.target; }
    void fire() override;

private:
    void Update(float deltaTime, float progress) override;

    Ref<engine::Transform> go_;
    Ref<engine::Body> rb_;
    JumpArc arc_;
};

}  // namespace quillon
