#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A simple follow camera that moves in the physics step and turns to look ahead of its target.
class TargetCamera : public engine::Component {
public:
    static constexpr float maxShakeAmplitude = 5.5f;
    static constexpr float FREQUENCY = 7.0f;
    static constexpr float SHAKE_TIME = 0.4f;

    Ref<engine::Transform> target;
    float distance = 5.0f;   ///< Taken from its z whenever it is enabled.
    float speedRate = 0.1f;  ///< The fraction of the way that each step covers.
    float rotRate = 0.1f;    ///< 0 keeps it from turning.
    Vec2 bottomLeft{-engine::infinity};
    Vec2 topRight{engine::infinity};
    Vec3 dis;           ///< An extra offset of the point that it follows.
    float velx = 0.0f;  ///< The target's smoothed way along x in each step.

    /// Without the shake.
    Vec3 Pos() const { return pos_; }
    void setPos(Vec3 position);

    void shake() { shakeTime_ = SHAKE_TIME; }
    void goTargetImmediately();
    void followTarget(float percent, Vec3 point);
    void lookAtTarget(float percent, Vec3 point);

    /// What a rate for one sixtieth of a second comes to over that many of them.
    static float calculateRate(float percent, float frames);
    static float calculateRate(float percent);
    static Vec3 toVector3(Quat q) { return {q.x, q.y, q.z}; }

    static void describe(engine::TypeBuilder<TargetCamera>& type);

private:
    void whenEnabled() override;
    void whenStarted() override;
    void eachPhysicsStep() override;

    Vec3 charPos_;
    Vec3 pos_;
    float shakeTime_ = 0.0f;
};

}  // namespace quillon
