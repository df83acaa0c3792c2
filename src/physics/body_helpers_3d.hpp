#pragma once

#include "engine/physics/physics3d.hpp"
#include "foundation/core.hpp"

namespace quillon {

class Button4;

/// Forwards to a 3D body.
class RBWrapper {
public:
    RBWrapper(engine::Body3D& body) : rb_(body) {}

    void AddForce(Vec3 force, engine::ForceMode mode) const { rb_->addForce(force, mode); }
    void AddForce(float x, float y, float z, engine::ForceMode mode) const {
        AddForce({x, y, z}, mode);
    }
    Vec3& velocity() const { return rb_->velocity; }
    Vec3& angularVelocity() const { return rb_->angularVelocity; }
    float& mass() const { return rb_->mass; }
    bool& isKinematic() const { return rb_->kinematic; }
    int& constraints() const { return rb_->constraints; }
    Ref<engine::Body3D> getRB() const { return rb_; }

private:
    Ref<engine::Body3D> rb_;
};

/// Lets the mouse drag a 3D body, and throw it.
class HoldableObject : public engine::Component {
public:
    Ref<Button4> obj;

    static void describe(engine::TypeBuilder<HoldableObject>& type);

private:
    void eachFrame() override;

    bool readyToRelease_ = false;
    Vec2 prevSpeed_;  ///< These two are where it was held in the last two frames.
    Vec2 speed_;
};

/// Flies a transform along a damped ballistic path, without a body.
class ArtificialVelocity : public engine::Component {
public:
    Vec3 velocity;
    float gravityMultiplayer = 0.0f;
    Ref<engine::Transform> tr;
    float dampen = 0.0f;  ///< The share of its speed that it loses in each step.

    static Ref<ArtificialVelocity> construct(engine::Transform& moved, float gravityMultiplayer,
                                             Vec3 startVelocity);
    static void describe(engine::TypeBuilder<ArtificialVelocity>& type);

private:
    void eachPhysicsStep() override;
};

/// Stretches a fast 3D body's box over the way that it travels in one step.
class BoxColliderExtender : public engine::Component {
public:
    Ref<engine::Body3D> rb;
    Ref<engine::BoxCollider3D> bc;
    float oneOverScl = 1.0f;
    Vec3 startSize;
    Vec3 colliderOffset;

    static Ref<BoxColliderExtender> construct(engine::Body3D& body, engine::BoxCollider3D& box,
                                              float scale);
    static void describe(engine::TypeBuilder<BoxColliderExtender>& type);

private:
    void eachPhysicsStep() override;
};

}  // namespace quillon
