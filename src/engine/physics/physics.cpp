#include "engine/physics/physics.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics {

using namespace physics::detail;

namespace {

constexpr float longestCast = 1e5f;

World& world() {
    return *World::shared();
}

void forEachCandidate(const Extent& extent, LayerMask mask, FunctionRef<void(Shape&)> visit) {
    World& here = world();
    here.flush();
    if (!sound(extent.min) || !sound(extent.max)) {
        return;
    }
    here.forEachShapeNear(extent, [&](Shape& shape) {
        if (mask.contains(shape.layer) && (here.queriesHitTriggers || !shape.trigger)) {
            visit(shape);
        }
    });
}

bool covers(Shape& shape, Vec2 center, float radius) {
    return radius > 0.0f ? shape.inWorld().overlaps(Outline::disc(center, radius))
                         : shape.inWorld().contains(center);
}

std::vector<RayHit> cast(Vec2 origin, float radius, Vec2 direction, float distance, int mask) {
    direction = normalized(direction) * sign(distance);
    distance = std::min(std::abs(distance), longestCast);
    std::vector<RayHit> hits;
    const Extent path = Extent::between(origin, origin + direction * distance).grown(radius);
    forEachCandidate(path, mask, [&](Shape& shape) {
        std::optional<Strike> strike;
        if (!covers(shape, origin, radius)) {
            if (direction != Vec2()) {
                strike = shape.inWorld().sweep(origin, radius, direction, distance);
            }
        } else if (world().castsHitFromInside) {
            strike = Strike{0.0f, origin, -direction};
        }
        if (strike) {
            hits.push_back({shape.owner, shape.body ? &shape.body->owner : nullptr, strike->point,
                            strike->normal, strike->distance});
        }
    });
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

template <class T>
T firstOf(const std::vector<T>& all) {
    return all.empty() ? T() : all.front();
}

}  // namespace

Vec2 gravity() {
    return fromSolver(world().solver.GetGravity());
}

void setGravity(Vec2 gravity) {
    if (sound(gravity)) {
        world().setGravity(gravity);
    } else {
        log::warning("Refused a gravity that is not finite");
    }
}

bool layersMeet(int first, int second) {
    return world().layersMeet(first, second);
}

void setLayersMeet(int first, int second, bool meet) {
    world().setLayersMeet(first, second, meet);
}

void ignoreCollision(Collider& first, Collider& second, bool ignore) {
    first.setIgnoring(second, ignore);
    second.setIgnoring(first, ignore);
}

bool queriesHitTriggers() {
    return world().queriesHitTriggers;
}

void setQueriesHitTriggers(bool hit) {
    world().queriesHitTriggers = hit;
}

bool castsHitFromInside() {
    return world().castsHitFromInside;
}

void setCastsHitFromInside(bool hit) {
    world().castsHitFromInside = hit;
}

RayHit raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
    return firstOf(cast(origin, 0.0f, direction, distance, mask));
}

std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance, int mask) {
    return cast(origin, 0.0f, direction, distance, mask);
}

RayHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance, int mask) {
    return firstOf(cast(origin, std::abs(radius), direction, distance, mask));
}

Ref<Collider> overlapPoint(Vec2 point, int mask) {
    return overlapCircle(point, 0.0f, mask);
}

Ref<Collider> overlapCircle(Vec2 center, float radius, int mask) {
    return firstOf(overlapCircleAll(center, radius, mask));
}

std::vector<Ref<Collider>> overlapCircleAll(Vec2 center, float radius, int mask) {
    std::vector<Ref<Collider>> found;
    forEachCandidate(Extent{center, center}.grown(radius), mask, [&](Shape& shape) {
        if (covers(shape, center, radius)) {
            found.emplace_back(shape.owner);
        }
    });
    std::ranges::stable_sort(
        found, {}, [](const Collider* collider) { return collider->transform().position().z; });
    return found;
}

}  // namespace engine::physics
