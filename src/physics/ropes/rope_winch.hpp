#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVRope;

/// A winch at the start of a rope. One piece is kinematic and slides through the rope's first
/// point; those before it count as wound up, and are out of the simulation.
class NVRopeEngine : public engine::Component {
public:
    /// Above 0, the load that it holds against. Down to -1.5 it pays out under a climber, and below
    /// that it reels a climber in. With `maxPiece` below 1, this is the position itself.
    float limitForce = 5.0f;
    Ref<NVRope> rope;
    int maxPiece = 5;
    float velocity = 2.5f;  ///< Units a second.
    Ref<engine::Body> rb;
    Ref<engine::HingeJoint> controlJoint;  ///< Measures the load.

    static Ref<NVRopeEngine> construct(engine::Transform* parent, NVRope& rope,
                                       engine::HingeJoint* endJoint, int maxPiece, float velocity,
                                       float limitForce, engine::Body* winchBody);

    /// In pieces wound up. It takes effect only when `maxPiece` is below 1.
    void setPosition(float value) { limitForce = value; }
    float getPosition() const { return position_; }

    static void describe(engine::TypeBuilder<NVRopeEngine>& type);

private:
    void whenStarted() override;
    void eachPhysicsStep() override;
    bool reelsIn(int active);
    float reel(int active);
    void handOver(int from, int to) const;

    float position_ = 0.0f;
    float smoothForce_ = 0.0f;  ///< Above 0 it reels in.
};

}  // namespace quillon
