#pragma once

#include <optional>
#include <vector>

#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"

// There is no 3D simulation. These types keep their values, and their shapes can be queried.
namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// The state of a 3D body. Pushes change its velocity; nothing moves it.
class Body3D : public Component {
public:
    Vec3 velocity;
    Vec3 angularVelocity;
    float mass = 1.0f;
    bool kinematic = false;
    int constraints = 0;

    /// A force or an acceleration acts for one physics step.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Pushes it away from `center`, less and less out to `radius`.
    void addExplosionForce(float force, Vec3 center, float radius, ForceMode mode);

    static void describe(TypeBuilder<Body3D>& type);
};

/// A volume that rays and spheres can be tested against.
class Collider3D : public Component {
public:
    Vec3 center;  ///< Local.

    /// The nearest at or above it.
    Ref<Body3D> body() const;
    /// How far along the ray it is met, in lengths of the ray's direction. Never while it is off.
    std::optional<float> raycast(const Ray& ray) const;
    virtual Vec3 nearestPoint(Vec3 point) const = 0;

    static void describe(TypeBuilder<Collider3D>& type);

private:
    virtual std::optional<float> meet(const Ray& ray) const = 0;
};

class BoxCollider3D : public Collider3D {
public:
    Vec3 size{1.0f};

    Vec3 nearestPoint(Vec3 point) const override;

    static void describe(TypeBuilder<BoxCollider3D>& type);

private:
    std::optional<float> meet(const Ray& ray) const override;
    Vec3 halfSize() const;
};

class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;

    Vec3 nearestPoint(Vec3 point) const override;

    static void describe(TypeBuilder<SphereCollider3D>& type);

private:
    std::optional<float> meet(const Ray& ray) const override;
    float worldRadius() const;
};

/// A 3D contact, for code that is handed them from elsewhere.
struct ContactPoint3D {
    Vec3 point;
    Vec3 normal;
    Ref<Collider3D> other;
};

struct Collision3D {
    std::vector<ContactPoint3D> contacts;
};

namespace physics {

/// From the asset "Engine/physics"; (0, -9.81, 0) without it.
Vec3 gravity3D();
std::vector<Ref<Collider3D>> overlapSphere(Vec3 center, float radius);

}  // namespace physics
}  // namespace engine
