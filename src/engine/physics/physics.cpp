/*
 * Answers casts and overlap queries against the world's shapes, and reads and writes the world's
 * settings. Each query builds a box around the space it covers, has forEachCandidate() flush the
 * world and offer the shapes near it that pass the filter, then tests their outlines exactly. Ray
 * and circle casts share forEachHit(), where a ray is a circle of radius 0; body queries share
 * forEachMet(), which pairs each candidate with the body's own parts that may meet it. Where equal
 * results must come out in a fixed order, the broad phase decides it.
 */
#include "engine/physics/physics.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/body_cast.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/list_queries.hpp"

namespace engine::physics {

using namespace physics::detail;

namespace {

// Casts are cut to this length because an infinite distance times a zero component of the
// direction would be NaN.
constexpr float longestCast = 1e5f;
// Polygons rest with a skin of b2_polygonRadius each between them, so shapes this far apart may
// already be in contact.
constexpr float widestRestingGap = 2.0f * b2_polygonRadius;

World& world() {
    return *World::shared();
}

/// Whether a search may visit the shapes in any order, or must follow the broad phase, in which
/// the first of equal hits wins.
enum class Order { any, broadPhase };

void forEachCandidate(const Extent& extent, const QueryFilter& filter, Order order,
                      FunctionRef<void(Shape&)> visit) {
    World& here = world();
    // Brings pending changes into the world before any shape is looked up.
    here.flush();
    // A box with a part that is not finite, as from a NaN origin, finds nothing.
    if (!sound(extent.min) || !sound(extent.max)) {
        return;
    }
    const LayerMask mask(filter.mask);
    // Triggers need both consents: a filter that is not for solids only, and the world's setting.
    const bool meetsTriggers = !filter.solidOnly && here.queriesHitTriggers;
    const auto wanted = [&](Shape& shape) {
        if (mask.contains(shape.layer) && (meetsTriggers || !shape.trigger)) {
            visit(shape);
        }
    };
    // The columns may decline a search by returning false, and it then goes to the broad phase. A
    // caller that needs the broad phase's order skips them.
    if (order == Order::any && here.columns.forEachNear(extent, wanted)) {
        return;
    }
    here.forEachShapeNear(extent, wanted);
}

bool covers(Shape& shape, Vec2 center, float radius) {
    // With radius 0 this is a plain point test, which is how rays and overlapPoint() use it.
    return radius > 0.0f ? shape.inWorld().overlaps(Outline::disc(center, radius))
                         : shape.inWorld().contains(center);
}

RayHit hitOn(Shape& shape, const Strike& strike) {
    return {shape.owner, shape.body ? &shape.body->owner : nullptr, strike.point, strike.normal,
            strike.distance};
}

void forEachHit(Vec2 origin, float radius, Vec2 direction, float distance,
                const QueryFilter& filter, Order order, FunctionRef<void(const RayHit&)> visit) {
    // A negative distance casts backwards: direction (2, 0) with distance -3 becomes (-1, 0) with
    // distance 3.
    direction = normalized(direction) * sign(distance);
    distance = std::min(std::abs(distance), longestCast);
    const Extent path = Extent::between(origin, origin + direction * distance).grown(radius);
    forEachCandidate(path, filter, order, [&](Shape& shape) {
        std::optional<Strike> strike;
        // Starting inside is settled before any sweep, so the sweep is run only for shapes that
        // the circle starts clear of.
        if (!covers(shape, origin, radius)) {
            // Without a direction nothing can be swept, and only a shape that covers the origin
            // can be hit.
            if (direction != Vec2()) {
                strike = shape.inWorld().sweep(origin, radius, direction, distance);
            }
        } else if (world().castsHitFromInside) {
            // There is no surface point to report, so the hit is at the origin and its normal
            // faces back along the cast.
            strike = Strike{0.0f, origin, -direction};
        }
        if (strike) {
            visit(hitOn(shape, *strike));
        }
    });
}

/// Hits that are not strictly ordered by distance: which comes first is the broad phase's to say.
bool unordered(float first, float second) {
    // Equal distances count, and so does a NaN on either side, since every comparison with NaN is
    // false: (1, 1) and (NaN, 2) are unordered, (1, 2) is not.
    return !(first < second) && !(second < first);
}

RayHit nearestHit(Vec2 origin, float radius, Vec2 direction, float distance,
                  const QueryFilter& filter) {
    // The first pass takes shapes in any order, and a second in broad phase order runs only if the
    // order could change the answer. Distances 5, 3, 3 end tied and are searched again; 3, 3, 1
    // are not, because the nearer hit clears the tie.
    std::optional<RayHit> nearest;
    bool tied = false;  // Another hit is as near as the nearest.
    bool strange = false;
    forEachHit(origin, radius, direction, distance, filter, Order::any, [&](const RayHit& hit) {
        // Kept apart from the tie because a later, nearer hit clears that one: 2, NaN, 1 would end
        // untied. Yet a NaN that comes first stays nearest, as nothing is less than it, so the
        // order still matters.
        strange = strange || std::isnan(hit.distance);
        if (!nearest || hit.distance < nearest->distance) {
            nearest = hit;
            tied = false;
        } else if (unordered(hit.distance, nearest->distance)) {
            tied = true;
        }
    });
    if (tied || strange) {
        nearest.reset();
        forEachHit(origin, radius, direction, distance, filter, Order::broadPhase,
                   [&](const RayHit& hit) {
                       // The strict comparison keeps the first of equal hits.
                       if (!nearest || hit.distance < nearest->distance) {
                           nearest = hit;
                       }
                   });
    }
    return nearest.value_or(RayHit());
}

/// One hit for each shape, nearest first.
void readHits(Vec2 origin, float radius, Vec2 direction, float distance, const QueryFilter& filter,
              std::vector<RayHit>& hits) {
    const auto insert = [&](const RayHit& hit) {
        // Inserting after equal distances keeps them in the order of the visits, which in the
        // second pass is that of the broad phase.
        hits.insert(std::ranges::upper_bound(hits, hit.distance, {}, &RayHit::distance), hit);
    };
    hits.clear();
    forEachHit(origin, radius, direction, distance, filter, Order::any, insert);
    // The list is sorted, so equal hits are neighbours and one scan finds them.
    const bool tied = std::ranges::adjacent_find(hits, unordered, &RayHit::distance) != hits.end();
    if (tied) {
        hits.clear();
        forEachHit(origin, radius, direction, distance, filter, Order::broadPhase, insert);
    }
}

/// Each of the switched-on solid colliders that the body moves with.
void forEachSolidShape(const Body& body, FunctionRef<void(Shape&)> visit) {
    world().flush();
    // A body without a link has no shapes to visit.
    if (const BodyLink* link = BodyLink::of(body)) {
        for (Shape* shape : link->shapes) {
            if (shape->present() && !shape->trigger) {
                visit(*shape);
            }
        }
    }
}

/// Each shape that the body's solid shapes may meet, once, as they move by `offset`: with the
/// outlines of those of them that may meet it, which a body cast judges as one.
void forEachMet(const Body& body, Vec2 offset, const QueryFilter& filter,
                FunctionRef<void(Shape&, std::span<const Outline* const>)> visit) {
    std::vector<Shape*> own;
    // This flushes the world before any outline is read, and the pointers gathered here are used
    // only within this call.
    forEachSolidShape(body, [&](Shape& shape) { own.push_back(&shape); });
    if (own.empty()) {
        return;
    }
    Extent from = own.front()->inWorld().extent();
    for (Shape* shape : own) {
        const Extent each = shape->inWorld().extent();
        from = {glm::min(from.min, each.min), glm::max(from.max, each.max)};
    }
    // The box spans the start and the end of the move: parts over 0 to 1 in x that move by 3 cover
    // 0 to 4, and the resting gap is added so that a shape the body already rests on is found.
    const Extent path =
        Extent{glm::min(from.min, from.min + offset), glm::max(from.max, from.max + offset)}.grown(
            widestRestingGap);
    std::vector<const Outline*> parts;
    // Callers keep the first of equal hits or sort stably by z, so the order of the visits shows
    // in their results.
    forEachCandidate(path, filter, Order::broadPhase, [&](Shape& other) {
        parts.clear();
        for (Shape* shape : own) {
            // Asked for each part, since one collider of a body may pass through a shape that
            // another one meets.
            if (shape->mayMeet(other)) {
                parts.push_back(&shape->inWorld());
            }
        }
        if (!parts.empty()) {
            // The list of parts is reused for the next shape, so the visitor must not keep the
            // span.
            visit(other, parts);
        }
    });
}

/// Where a body that starts inside `still` meets it at once, when it does.
std::optional<Strike> strikeFromInside(const CastStart& start, bool trigger,
                                       std::span<const Outline* const> parts, Vec2 direction) {
    // The distance of a sunk strike is its depth, as sunkDepth() reads it, so a cast replaces it
    // with 0.
    if (start.sunk) {
        return Strike{0.0f, start.sunk->point, start.sunk->normal};
    }
    if (start.deeper) {
        return start.deeper;
    }
    // A trigger has no surface to rest on, so the hit is put at the centre of the first part's
    // box: (0, 0) to (2, 4) gives (1, 2).
    if (start.inside && trigger) {
        const Extent extent = parts.front()->extent();
        return Strike{0.0f, (extent.min + extent.max) / 2.0f, -direction};
    }
    // With no strike at the start, castBody() goes on to look along the path.
    return std::nullopt;
}

std::vector<Ref<Collider>> lowestFirst(std::vector<Ref<Collider>> colliders) {
    // The stable sort leaves colliders of equal z in broad phase order, which settles the one that
    // overlapPoint() and overlapCircle() pick.
    std::ranges::stable_sort(
        colliders, {}, [](const Collider* collider) { return collider->transform().position().z; });
    return colliders;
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
    // Recorded on both colliders, so the order of the arguments makes no difference.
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
    return nearestHit(origin, 0.0f, direction, distance, {mask});
}

std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance, int mask) {
    std::vector<RayHit> hits;
    readRayHits(origin, direction, distance, mask, hits);
    return hits;
}

void readRayHits(Vec2 origin, Vec2 direction, float distance, int mask, std::vector<RayHit>& hits) {
    readHits(origin, 0.0f, direction, distance, {mask}, hits);
}

void readCircleHits(Vec2 origin, float radius, Vec2 direction, float distance,
                    const QueryFilter& filter, std::vector<RayHit>& hits) {
    // A negative radius counts as its size, here and in circleCast().
    readHits(origin, std::abs(radius), direction, distance, filter, hits);
}

void readContacts(const Body& body, std::vector<ContactPoint>& points) {
    // Cleared before the link is looked up, so a body without one leaves an empty list rather than
    // the contacts of an earlier call.
    points.clear();
    if (const BodyLink* link = BodyLink::of(body)) {
        for (const Shape* shape : link->shapes) {
            for (Pair* pair : shape->pairs) {
                world().pairs.appendContacts(*pair, *shape, points);
            }
        }
    }
}

RayHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance, int mask) {
    return circleCast(origin, radius, direction, distance, QueryFilter{mask});
}

RayHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                  const QueryFilter& filter) {
    return nearestHit(origin, std::abs(radius), direction, distance, filter);
}

RayHit castBody(const Body& body, Vec2 direction, float distance, const QueryFilter& filter) {
    // Takes sign and length as forEachHit() does, so a negative distance moves the body backwards.
    direction = normalized(direction) * sign(distance);
    distance = std::min(std::abs(distance), longestCast);
    std::optional<RayHit> nearest;
    forEachMet(body, direction * distance, filter,
               [&](Shape& other, std::span<const Outline* const> parts) {
                   const Outline& still = other.inWorld();
                   const CastStart start = CastStart::of(parts, still, direction);
                   std::optional<Strike> strike =
                       strikeFromInside(start, other.trigger, parts, direction);
                   // With the setting off, a shape that the body starts in is passed over
                   // altogether and no resting place is sought on it; other shapes are still
                   // judged.
                   if (strike && !world().castsHitFromInside) {
                       return;
                   }
                   if (!strike) {
                       strike = restOn(parts, still, direction, distance);
                   }
                   // Only a strictly nearer strike replaces the nearest, so the first in broad
                   // phase order wins a tie.
                   if (strike && (!nearest || strike->distance < nearest->distance)) {
                       nearest = hitOn(other, *strike);
                   }
               });
    return nearest.value_or(RayHit());
}

float sunkDepth(const Body& body, Vec2 direction, const QueryFilter& filter) {
    direction = normalized(direction);
    float depth = 0.0f;
    // With no offset the search covers only the body's present place and the resting gap around
    // it.
    forEachMet(body, Vec2(), filter, [&](Shape& other, std::span<const Outline* const> parts) {
        if (other.trigger) {
            return;
        }
        if (const std::optional<Strike> sunk =
                CastStart::of(parts, other.inWorld(), direction).sunk) {
            // The deepest solid decides: depths of 0.1 and 0.3 give 0.3, which is far enough back
            // for both.
            depth = std::max(depth, sunk->distance);
        }
    });
    return depth;
}

Ref<Collider> overlapPoint(Vec2 point, int mask) {
    return overlapCircle(point, 0.0f, mask);
}

Ref<Collider> overlapCircle(Vec2 center, float radius, int mask) {
    // The whole list is needed because the lowest z is known only after sorting.
    const std::vector<Ref<Collider>> all = overlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Collider>> overlapCircleAll(Vec2 center, float radius, int mask) {
    std::vector<Ref<Collider>> found;
    forEachCandidate(Extent{center, center}.grown(radius), {mask}, Order::broadPhase,
                     [&](Shape& shape) {
                         if (covers(shape, center, radius)) {
                             found.emplace_back(shape.owner);
                         }
                     });
    return lowestFirst(std::move(found));
}

std::vector<Ref<Collider>> overlapBodyAll(const Body& body, const QueryFilter& filter) {
    std::vector<Ref<Collider>> found;
    forEachMet(body, Vec2(), filter, [&](Shape& other, std::span<const Outline* const> parts) {
        // One overlapping part is enough, so a collider is listed once however many parts touch
        // it. The search box is wider than the body, and this exact test drops shapes that are
        // merely near.
        if (std::ranges::any_of(
                parts, [&](const Outline* part) { return other.inWorld().overlaps(*part); })) {
            found.emplace_back(other.owner);
        }
    });
    return lowestFirst(std::move(found));
}

}  // namespace engine::physics
