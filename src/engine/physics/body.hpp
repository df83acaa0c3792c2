#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/physics/collision.hpp"
#include "engine/scene/component.hpp"

namespace engine {

namespace physics::detail {
class BodyLink;
}

enum class BodyKind {
    Dynamic,    ///< Moved by forces and contacts.
    Kinematic,  ///< Moved by its velocity alone.
    Static,     ///< Does not move.
};

/// A 2D rigid body: moves its object, and carries the colliders at and below it.
///
/// Angles are degrees, counter-clockwise, and never wrapped. Points are in world space unless
/// named local. Values that are not finite are refused with a log line. Writing the object's
/// transform teleports the body. A body below another keeps its own place in the world, unless it
/// is kinematic or static and at rest: then it is carried along. Deactivation stops it dead.
class Body final : public Component {
public:
    Body();
    ~Body() override;

    BodyKind kind() const { return kind_; }
    void setKind(BodyKind kind);
    /// True for static bodies too: nothing can push either kind.
    bool isKinematic() const { return kind_ != BodyKind::Dynamic; }
    void setKinematic(bool kinematic);

    /// Off, the body has no contacts and follows its transform, but keeps velocity and joints.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    /// As authored, whatever the kind and the colliders.
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    /// Physics leaves a frozen rotation alone; `setRotation` still works.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool frozen);
    bool freezeX() const { return freezeX_; }
    void setFreezeX(bool frozen);

    /// Whether the transform shows a blend of the last two steps between steps.
    bool interpolated() const { return interpolated_; }
    void setInterpolated(bool interpolated) { interpolated_ = interpolated; }
    /// Keeps a fast body from passing through other dynamic bodies, too.
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous);

    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);
    /// Travels there during the next step, pushing what is in the way.
    void moveTo(Vec2 position);
    void turnTo(float degrees);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vec2 velocityAt(Vec2 point) const;

    /// Forces add up and act during the next step.
    void addForce(Vec2 force);
    void addForceAt(Vec2 force, Vec2 point);
    void addTorque(float torque);
    /// Impulses change the velocity at once.
    void addImpulse(Vec2 impulse);
    void addImpulseAt(Vec2 impulse, Vec2 point);
    void addAngularImpulse(float impulse);

    /// Local. Follows the solid colliders until it is set.
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;

    /// These go by position and rotation alone: scale plays no part.
    Vec2 worldPoint(Vec2 local) const;
    Vec2 localPoint(Vec2 world) const;
    Vec2 worldVector(Vec2 local) const;
    Vec2 localVector(Vec2 world) const;

    bool isAwake() const;
    void wake();

    /// Where its solid colliders touched others in the last step, seen from this body.
    std::vector<ContactPoint> contacts() const;
    /// Whether one of its colliders touched or overlapped `other` in the last step.
    bool isTouching(const Collider& other) const;

    static void describe(TypeBuilder<Body>& type);

private:
    friend class physics::detail::BodyLink;

    void whenEnabled() override;
    void whenDisabled() override;
    void whenDestroyed() override;
    void whenMoved() override;

    physics::detail::BodyLink* link() const;
    template <class T>
    void change(T& setting, T value);
    void changeAmount(float& setting, float value, float least, const char* what);

    mutable std::unique_ptr<physics::detail::BodyLink> link_;
    BodyKind kind_ = BodyKind::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    std::optional<Vec2> centerOfMass_;
    Vec2 firstVelocity_;  ///< Held until there is a link.
    float firstAngularVelocity_ = 0.0f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool freezeX_ = false;
    bool interpolated_ = true;
    bool continuous_ = false;
    bool gone_ = false;
};

}  // namespace engine
