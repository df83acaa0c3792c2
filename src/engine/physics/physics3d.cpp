/*
 * Keeps the velocity of 3D bodies and answers ray and sphere queries against box and sphere
 * shapes. A push ends in `addForce`, which turns it into a change of velocity. `raycast` checks
 * that the collider is on and then hands over to the shape's own `meet`, while `overlapSphere`
 * goes through `nearestPoint`. Both shapes work out their world size from the current scale at
 * each call, so nothing is cached.
 */
#include "engine/physics/physics3d.hpp"

#include "engine/core.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {

void Body3D::addForce(Vec3 force, ForceMode mode) {
    if (kinematic) {
        return;
    }
    // Time counts for Force and Acceleration, mass for Force and Impulse. With a step of 0.02 and
    // a mass of 2, a push of 10 adds 0.1 as Force, 5 as Impulse, 0.2 as Acceleration and 10 as
    // VelocityChange.
    const bool lasting = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool resisted = mode == ForceMode::Force || mode == ForceMode::Impulse;
    velocity += force * (lasting ? time::stepLength : 1.0f) / (resisted ? mass : 1.0f);
}

void Body3D::addExplosionForce(float force, Vec3 center, float radius, ForceMode mode) {
    const Vec3 away = transform().position() - center;
    // Falls off linearly: at distance 1 of radius 4 the share is 0.75, and from the radius
    // outwards it is 0. A radius of 0 or less means full force at any distance.
    const float share = radius > 0.0f ? clamp01(1.0f - glm::length(away) / radius) : 1.0f;
    addForce(normalized(away) * force * share, mode);
}

void Body3D::describe(TypeBuilder<Body3D>& type) {
    type.field("mass", &Body3D::mass)
        .field("kinematic", &Body3D::kinematic)
        .field("constraints", &Body3D::constraints);
}
ENGINE_REGISTER(Body3D);

Ref<Body3D> Collider3D::body() const {
    return componentInParents<Body3D>();
}

std::optional<float> Collider3D::raycast(const Ray& ray) const {
    return enabled() && object().isActive() ? meet(ray) : std::nullopt;
}

void Collider3D::describe(TypeBuilder<Collider3D>& type) {
    type.field("center", &Collider3D::center);
}

Vec3 BoxCollider3D::halfSize() const {
    // The absolute value keeps a mirrored scale or negative size from swapping the bounds of the
    // clamp in `nearestPoint`.
    return glm::abs(size * transform().worldScale()) / 2.0f;
}

Vec3 BoxCollider3D::nearestPoint(Vec3 point) const {
    const Vec3 middle = transform().transformPoint(center);
    const Vec3 offset = transform().inverseTransformDirection(point - middle);
    return middle + transform().transformDirection(glm::clamp(offset, -halfSize(), halfSize()));
}

std::optional<float> BoxCollider3D::meet(const Ray& ray) const {
    const Vec3 origin =
        transform().inverseTransformDirection(ray.origin - transform().transformPoint(center));
    const Vec3 direction = transform().inverseTransformDirection(ray.direction);
    const Vec3 half = halfSize();
    float enter = 0.0f;
    float leave = infinity;
    // Narrows the ray to its stretch between each pair of faces. From -3 with direction 2 and half
    // size 1, the stretch is 1 to 2. Starting `enter` at 0 makes a ray from inside answer 0 and
    // drops boxes behind it.
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] != 0.0f) {
            const float low = (-half[axis] - origin[axis]) / direction[axis];
            const float high = (half[axis] - origin[axis]) / direction[axis];
            enter = std::max(enter, std::min(low, high));
            leave = std::min(leave, std::max(low, high));
        } else if (std::abs(origin[axis]) > half[axis]) {
            // A ray parallel to these faces and outside them can't enter, and dividing by its 0 is
            // avoided.
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

void BoxCollider3D::describe(TypeBuilder<BoxCollider3D>& type) {
    type.base<Collider3D>().field("size", &BoxCollider3D::size);
}
ENGINE_REGISTER(BoxCollider3D);

float SphereCollider3D::worldRadius() const {
    const Vec3 scale = glm::abs(transform().worldScale());
    // A sphere stays a sphere under uneven scale: the largest axis counts.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

Vec3 SphereCollider3D::nearestPoint(Vec3 point) const {
    const Vec3 middle = transform().transformPoint(center);
    return middle + clampLength(point - middle, worldRadius());
}

std::optional<float> SphereCollider3D::meet(const Ray& ray) const {
    const Vec3 offset = transform().transformPoint(center) - ray.origin;
    const float pace = lengthSquared(ray.direction);
    const float nearest = glm::dot(offset, ray.direction) / pace;
    const float room =
        worldRadius() * worldRadius() - lengthSquared(offset - ray.direction * nearest);
    // On a miss `room` is negative, so the root is NaN, the comparison below is false and nothing
    // is returned.
    const float half = std::sqrt(room / pace);
    return nearest + half >= 0.0f ? std::optional(std::max(0.0f, nearest - half)) : std::nullopt;
}

void SphereCollider3D::describe(TypeBuilder<SphereCollider3D>& type) {
    type.base<Collider3D>().field("radius", &SphereCollider3D::radius);
}
ENGINE_REGISTER(SphereCollider3D);

Vec3 physics::gravity3D() {
    return detail::World::shared()->gravity3D;
}

std::vector<Ref<Collider3D>> physics::overlapSphere(Vec3 center, float radius) {
    std::vector<Ref<Collider3D>> found = findComponents<Collider3D>();
    // A centre inside a shape is its own nearest point, at distance 0. Touching at exactly
    // `radius` counts.
    std::erase_if(found, [&](const Collider3D* collider) {
        return !collider->enabled() ||
               glm::distance(collider->nearestPoint(center), center) > radius;
    });
    return found;
}

}  // namespace engine
