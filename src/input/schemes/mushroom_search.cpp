/*
 * Searches a line for the spot where it leaves the ground and a mushroom can grow.
 * `simpleGrowMushroomPosition` cuts the line into equal stretches, asks `isFilled` what fills
 * each, and where the filling ends lets `surfaceOf` look back for the exact surface. `getValue`
 * ranks the candidates, and the best is written into the `growMushrommParams` that were passed in.
 * If there is no growable spot, the best barred surface may be reported as `CantGrowArea` instead.
 */
#include "input/schemes/mushroom_search.hpp"

#include <algorithm>
#include <ranges>

#include "engine/physics/all.hpp"
#include "engine/physics/list_queries.hpp"
#include "foundation/layers.hpp"

namespace quillon {

namespace {

namespace physics = engine::physics;

constexpr float MAX_MASS_MUSHROOM_CAN_MOVE = 10.0f;
constexpr float MIN_SAMPLE_DISTANCE = 0.4f;
/// The cosine and the sine of the farthest that a mushroom leans from its ground's normal.
constexpr float MIN_MUSHROOM_NORMAL_DOT = 0.55f;
// The squares of this and of the dot above add up to 1, so a direction built from both has length
// 1. Change them together.
constexpr float MAX_MUSHROOM_NORMAL_PARALLEL = 0.8351647f;
constexpr float MIN_NORMAL_TOLERANCE_DOT = -0.35f;
constexpr int maxBackHits = 20;
constexpr float behindWeight = 3.0f;
/// A surface nearer to its sample than this is only the ray starting inside the ground.
constexpr float insideDistanceSquared = 0.001f;

/// All that cannot be moved counts as one ground, so that no mushroom grows in a seam.
const engine::Body* movableBodyOf(const engine::Collider& collider) {
    const engine::Body* body = collider.body();
    return body && !body->isKinematic() && body->mass() <= MAX_MASS_MUSHROOM_CAN_MOVE ? body
                                                                                      : nullptr;
}

/// What fills one stretch of the line.
struct hitInfo {
    // Needed beside `rb`, which is null for open air and for immovable ground alike.
    bool empty = true;
    const engine::Body* rb = nullptr;

    // Going from one immovable collider into another is no end, as both have a null `rb`. Going
    // from a light movable body into a wall is one.
    bool endsBefore(const hitInfo& next) const { return !empty && (next.empty || next.rb != rb); }
};

// Casts backwards, from `to` towards `from`. A hit anywhere on the way makes the whole stretch
// count as filled.
hitInfo isFilled(Vec2 from, Vec2 to, int layerMask) {
    const engine::RayHit hit = physics::raycast(to, from - to, glm::distance(from, to), layerMask);
    return hit ? hitInfo{false, movableBodyOf(*hit.collider)} : hitInfo{};
}

/// The surface of that ground, looking back from `from` to `to`.
engine::RayHit surfaceOf(const engine::Body* ground, Vec2 from, Vec2 to) {
    auto& hits = engine::shared<std::vector<engine::RayHit>>();
    physics::readRayHits(from, to - from, glm::distance(from, to), layers::touchableMask, hits);
    for (const engine::RayHit& hit : hits | std::views::take(maxBackHits)) {
        if (movableBodyOf(*hit.collider) == ground) {
            return hit;
        }
    }
    return {};
}

/// Smaller is better. What lies behind the start weighs more.
float getValue(Vec2 start, Vec2 end, Vec2 point) {
    const float along = glm::dot(point - start, end - start);
    return along >= 0.0f ? along : -behindWeight * along;
}

// Directions far enough out of the ground, or pointing clearly into it, stay as they are; those
// between are turned to the farthest lean allowed, on the side they already tend to. On a wall
// with normal (1, 0), an upward (0, 1) has an outward part of 0 and becomes about (0.55, 0.84).
Vec2 fixMushroomDirectionForWallIfNecessary(Vec2 dir, Vec2 normal) {
    const float outward = glm::dot(dir, normal);
    if (outward <= MIN_NORMAL_TOLERANCE_DOT || outward >= MIN_MUSHROOM_NORMAL_DOT) {
        return dir;
    }
    const Vec2 tangent(normal.y, -normal.x);
    const float side = glm::dot(tangent, dir) > 0.0f ? 1.0f : -1.0f;
    return tangent * (side * MAX_MUSHROOM_NORMAL_PARALLEL) + normal * MIN_MUSHROOM_NORMAL_DOT;
}

void placeAt(growMushrommParams& place, Vec2 point, Vec2 dir, growMushrommParams::Type type) {
    place.start = place.firstPoint = point;
    place.end = point + dir;
    place.type = type;
}

}  // namespace

// Clearing a type that is not the current one changes nothing, so `setCantGrowArea(false)` leaves
// a growable place growable.
void growMushrommParams::mark(Type which, bool set) {
    if (set) {
        type = which;
    } else if (type == which) {
        type = Type::Cleared;
    }
}

growMushrommParams simpleGrowMushroomPosition(Vec2 originalStart, Vec2 first, Vec2 end,
                                              int layerMask, growMushrommParams gmp) {
    // A line of 2.9 gives 7 stretches of about 0.41. At least two are needed, as a place lies
    // between a filled stretch and the next.
    const int stretches = engine::truncateToInt(glm::distance(first, end) / MIN_SAMPLE_DISTANCE);
    if (stretches < 2) {
        return gmp;
    }
    physics::setQueriesHitTriggers(false);
    const auto sample = [&](int i) {
        return engine::lerp(first, end, static_cast<float>(i) / static_cast<float>(stretches));
    };

    Vec2 dir = engine::normalized(end - first);
    float best = engine::infinity;
    float bestArea = engine::infinity;
    hitInfo behind = isFilled(first, sample(1), layerMask);
    // `behind` ends at sample `i` and `ahead` starts there. Ground that still fills the last
    // stretch therefore gives no place.
    for (int i = 1; i < stretches; ++i) {
        const hitInfo ahead = isFilled(sample(i), sample(i + 1), layerMask);
        const engine::RayHit surface = surfaceOf(behind.rb, sample(i), sample(i - 1));
        const float value = getValue(originalStart, end, surface.point);
        if (behind.endsBefore(ahead) && surface &&
            layers::inMask(layers::growableMask, surface.collider->layer())) {
            // On a tie the place nearer to `first` stays.
            if (value < best) {
                best = value;
                dir = fixMushroomDirectionForWallIfNecessary(dir, surface.normal);
                placeAt(gmp, surface.point, dir, growMushrommParams::Type::CanGrow);
                gmp.rb = surface.body;
                // A barred surface counts only until a growable one is found, which then replaces
                // it whatever its value, because `best` is kept apart from `bestArea`. `rb` and
                // `groundNormal` are not set here.
                gmp.groundNormal = surface.normal;
            }
        } else if (!gmp.CanGrowMushroom() && value < bestArea &&
                   engine::lengthSquared(sample(i) - surface.point) > insideDistanceSquared) {
            bestArea = value;
            placeAt(gmp, surface.point, surface.normal, growMushrommParams::Type::CantGrowArea);
        }
        behind = ahead;
    }
    return gmp;
}

}  // namespace quillon
