#pragma once

#include <vector>

#include "engine/math/vector.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

/// One point at which two solid colliders touch, seen from one of them.
struct ContactPoint {
    Vec2 point;
    Vec2 normal;  ///< From the other collider toward the own one: up, for feet on a floor.
    Ref<Collider> own;
    Ref<Collider> other;
};

/// Two solid colliders in touch, seen from one of them. A value: it may be kept.
struct Collision {
    Ref<Collider> own;
    Ref<Collider> other;
    Ref<Body> otherBody;                 ///< None for a collider with no body.
    Vec2 relativeVelocity;               ///< The other's minus the own, from before the solve.
    std::vector<ContactPoint> contacts;  ///< For a collision that ends: where it last touched.
};

/// What a cast met. False when it met nothing.
struct RayHit {
    Ref<Collider> collider;
    Ref<Body> body;  ///< None for a collider with no body.
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;

    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
