#pragma once

#include "engine/physics/physics3d.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Tells ground from contacts instead of rays. Its owner feeds it each collision, and closes each
/// physics step with `fixedUpdate`.
class IsOnGroundCalculater {
public:
    /// Or-ing two states gives the better grounded one.
    enum State : int { OnAir = 1, GroundBan = 2, BottomOnAir = 3, Grounded = 7 };

    struct CollisionInfo {
        Ref<engine::Collider> collider2D;
        Ref<engine::Collider3D> collider;
        Vec2 point;
        Vec2 normal;

        Ref<engine::Component> colliderComponent() const;
        bool hasAttachedRigidbody() const;
        /// True without a body, too.
        bool IsAttachedRigidbodyKinematic() const;
    };
    using CollisionList = std::optional<std::vector<CollisionInfo>>;

    float OnGroundLimit = 0.7f;

    /// Of the last step and the present one together.
    State OnGround() const;
    // These three are of the last finished step.
    Vec2 Normal() const { return normal_; }
    Vec2 TouchPos() const { return touchPos_; }
    const CollisionList& Collisions() const { return collisions_; }

    bool storeCollisions() const { return collisions_.has_value(); }
    void setStoreCollisions(bool store);
    void banGround(float time) { banTime_ = std::max(banTime_, time); }

    void onCollisionStay2D(const engine::Collision& collision, Vec2 up);
    void onCollisionStay(const engine::Collision3D& collision, Vec3 up);
    void fixedUpdate();

private:
    void addContact(const CollisionInfo& contact, Vec2 up);

    int onGround_ = OnAir;
    int onGroundSwitch_ = OnAir;
    Vec2 cumNormal_;
    int normalCount_ = 0;
    Vec2 normal_;
    Vec2 touchPos_;
    Vec2 cumTouchPos_;
    float banTime_ = 0.0f;
    CollisionList collisions_;
    CollisionList midCollisions_;
};

}  // namespace quillon
