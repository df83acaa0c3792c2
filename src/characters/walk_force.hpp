#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The rule that pushes a body toward a speed along the ground. As a component it is a debugging
/// aid, which pushes a body by tilt or by the keys A and D.
class NVWalkForceCalculations : public engine::Component {
public:
    float maxTilt = 0.0f;  ///< The sine of the angle.
    float maxForce = 0.0f;
    Ref<engine::Body> rb;
    float maxVel = 0.0f;
    Vec2 forceOffset;

    /// Pushes toward `maxVel * dir` relative to `ground`, which gets the opposite push. Without
    /// `slowDownEnabled`, a body that is too fast is left alone. Answers the ground's own speed.
    static float AddForceToTarget(engine::Body& body, float maxVel, Vec2 forceOffset,
                                  float maxForce, float dir, Vec2 groundNormal, Vec2 touchPos,
                                  engine::Body* ground, bool slowDownEnabled);
    static float AddForceToTarget(engine::Body& body, float maxVel, Vec2 forceOffset,
                                  float maxForce, float dir, Vec2 groundNormal = {0.0f, 1.0f},
                                  engine::Body* ground = nullptr);
    float addForceToTarget(float dir, Vec2 groundNormal, engine::Body* ground) const;
    float addForceToTarget(float dir, Vec2 groundNormal, Vec2 touchPos, engine::Body* ground) const;

    static Ref<NVWalkForceCalculations> construct(engine::Body& body, float maxTiltDegrees,
                                                  float maxForce, float maxVel = 0.0f,
                                                  Vec2 forceOffset = {});
    /// Logs the next force.
    static void printNextForce();

    static void describe(engine::TypeBuilder<NVWalkForceCalculations>& type);

private:
    void eachPhysicsStep() override;

    /// From -1 to 1.
    float readPush() const;
};

/// A velocity measured along the ground, and relative to it.
struct GroundMotion {
    Vec2 tangent;
    float groundSpeed = 0.0f;
    float speed = 0.0f;

    GroundMotion(Vec2 velocity, Vec2 groundNormal, const engine::Body* ground, Vec2 touchPos);

    /// The share of `maxForce` that closes the gap to `maxVel * dir`, but never pushes past it
    /// within one physics step. It has no other lower limit, so a body that is far too fast is
    /// braked hard. `maxVel` must not be 0.
    float effortToward(float maxVel, float dir, float maxForce) const;
};

}  // namespace quillon
