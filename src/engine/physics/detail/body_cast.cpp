#include "engine/physics/detail/body_cast.hpp"

#include <algorithm>
#include <vector>

#include "engine/math/scalar.hpp"
#include "engine/physics/detail/fixtures.hpp"

namespace engine::physics::detail {
namespace {

/// More than any gap at which the solver holds two shapes apart.
constexpr float widestGap = 2.0f * b2_polygonRadius;

Outline movedBy(const Outline& outline, Vec2 offset) {
    Outline moved = outline;
    moved.center += offset;
    for (Loop& loop : moved.loops) {
        for (Vec2& point : loop) {
            point += offset;
        }
    }
    return moved;
}

/// How far the parts reach from end to end along `way`.
float lengthAlong(std::span<const Outline* const> parts, Vec2 way) {
    float least = infinity;
    float most = -infinity;
    for (const Outline* part : parts) {
        if (part->isDisc()) {
            const float middle = glm::dot(part->center, way);
            least = std::min(least, middle - part->radius);
            most = std::max(most, middle + part->radius);
        }
        for (const Loop& loop : part->loops) {
            for (const Vec2& point : loop) {
                least = std::min(least, glm::dot(point, way));
                most = std::max(most, glm::dot(point, way));
            }
        }
    }
    return most - least;
}

/// How far the parts would have to go along `way` to come out of `still` and rest on it, where
/// they can within their own length that way: where they would rest, with that depth for the
/// distance. Put that far along, and swept back, they meet the side of `still` that they are
/// sunk through, and nothing of it that lies further on.
std::optional<Strike> wayOut(std::span<const Outline* const> parts, const Outline& still,
                             Vec2 way) {
    const float reach = lengthAlong(parts, way) + 2.0f * widestGap;
    std::vector<Outline> placed;
    std::vector<const Outline*> placedParts;
    placed.reserve(parts.size());
    for (const Outline* part : parts) {
        placedParts.push_back(&placed.emplace_back(movedBy(*part, way * reach)));
    }
    if (std::ranges::any_of(placed, [&](const Outline& part) { return still.overlaps(part); })) {
        return std::nullopt;
    }
    const std::optional<Strike> back = restOn(placedParts, still, -way, reach);
    if (!back) {
        return std::nullopt;
    }
    return Strike{reach - back->distance, back->point, back->normal};
}

/// The ways that the parts may come out of `still` soonest, besides those that the cast itself
/// gives: the outward normals of the edges of `still` that they reach, and for a disc, the way
/// from its centre.
std::vector<Vec2> waysOutOf(std::span<const Outline* const> parts, const Outline& still) {
    Extent reached = parts.front()->extent();
    for (const Outline* part : parts) {
        const Extent each = part->extent();
        reached = {glm::min(reached.min, each.min), glm::max(reached.max, each.max)};
    }
    std::vector<Vec2> ways;
    if (still.isDisc()) {
        const Vec2 away = (reached.min + reached.max) / 2.0f - still.center;
        if (away != Vec2()) {
            ways.push_back(normalized(away));
        }
        return ways;
    }
    reached = reached.grown(widestGap);
    for (const Loop& loop : still.loops) {
        for (std::size_t at = 0; at < loop.size(); ++at) {
            const Vec2 from = loop[at];
            const Vec2 to = loop[(at + 1) % loop.size()];
            if (from != to && Extent::between(from, to).meets(reached)) {
                // Loops run counter-clockwise, so the outside of each edge is on its right.
                ways.push_back(normalized(Vec2(to.y - from.y, from.x - to.x)));
            }
        }
    }
    return ways;
}

}  // namespace

CastStart CastStart::of(std::span<const Outline* const> parts, const Outline& still,
                        Vec2 direction) {
    CastStart start;
    start.inside =
        std::ranges::any_of(parts, [&](const Outline* part) { return still.overlaps(*part); });
    if (!start.inside || direction == Vec2()) {
        return start;
    }
    const std::optional<Strike> back = wayOut(parts, still, -direction);
    // Where it would come out sooner ahead or to one side, the solver pushes it out there: it
    // only touches the side of what it is sunk into, as a body sunk into a wall does going down.
    const Vec2 aside{-direction.y, direction.x};
    std::vector<Vec2> ways{direction, aside, -aside};
    std::optional<Strike> soonest;
    Vec2 soonestWay;
    for (const Vec2& way : ways) {
        if (const std::optional<Strike> other = wayOut(parts, still, way);
            other && (!soonest || other->distance < soonest->distance)) {
            soonest = other;
            soonestWay = way;
        }
    }
    if (back && (!soonest || back->distance <= soonest->distance)) {
        start.sunk = back;
        return start;
    }
    // But sunk into ground that it moves along at a slant, or into a slope, it may come out
    // soonest across an edge of the other, and then moves deeper into it however it goes.
    ways = waysOutOf(parts, still);
    for (const Vec2& way : ways) {
        if (const std::optional<Strike> other = wayOut(parts, still, way);
            other && (!soonest || other->distance < soonest->distance)) {
            soonest = other;
            soonestWay = way;
        }
    }
    // Moving along that way out, or away from it, it slides along or comes out.
    constexpr float alongIt = 1e-3f;
    if (soonest && glm::dot(direction, soonestWay) < -alongIt) {
        start.deeper = Strike{0.0f, soonest->point, soonestWay};
    }
    return start;
}

std::optional<Strike> restOn(std::span<const Outline* const> parts, const Outline& still,
                             Vec2 direction, float distance) {
    std::optional<Strike> first;
    for (const Outline* part : parts) {
        const std::optional<Strike> strike =
            still.sweep(*part, restingGap(*part, still), direction, distance);
        if (strike && (!first || strike->distance < first->distance)) {
            first = strike;
        }
    }
    return first;
}

}  // namespace engine::physics::detail
