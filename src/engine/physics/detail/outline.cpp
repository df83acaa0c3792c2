#include "engine/physics/detail/outline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/ear_clipper.hpp"
#include "engine/math/scalar.hpp"

namespace engine::physics::detail {
namespace {

constexpr float shortestEdge = 0.0075f;  // The solver cannot tell closer points apart.
constexpr float smallestArea = 1e-4f;
constexpr float sameness = 1e-3f;
constexpr float farthestCoordinate = 1e6f;

/// True as soon as `test(from, to)` is true for an edge.
template <class Test>
bool anyEdge(const Outline& outline, Test test) {
    for (const Loop& loop : outline.loops) {
        Vec2 from = loop.back();
        for (const Vec2& to : loop) {
            if (test(from, to)) {
                return true;
            }
            from = to;
        }
    }
    return false;
}

template <class Visit>
void eachEdge(const Outline& outline, Visit visit) {
    anyEdge(outline, [&](Vec2 from, Vec2 to) {
        visit(from, to);
        return false;
    });
}

Vec2 nearestOnSegment(Vec2 from, Vec2 to, Vec2 point) {
    const Vec2 edge = to - from;
    const float share = glm::dot(point - from, edge) / lengthSquared(edge);
    return from + edge * std::clamp(share, 0.0f, 1.0f);
}

bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return Extent::between(a, b).meets(Extent::between(c, d)) &&
           cross(b - a, c - a) * cross(b - a, d - a) <= 0.0f &&
           cross(d - c, a - c) * cross(d - c, b - c) <= 0.0f;
}

void dropRepeats(Loop& loop) {
    const auto tooClose = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < shortestEdge; };
    loop.erase(std::unique(loop.begin(), loop.end(), tooClose), loop.end());
    while (loop.size() > 1 && tooClose(loop.front(), loop.back())) {
        loop.pop_back();
    }
}

bool hasCornerInside(const Outline& inner, const Outline& outer) {
    return std::ranges::any_of(inner.loops,
                               [&](const Loop& loop) { return outer.contains(loop.front()); });
}

std::optional<Strike> strikeDisc(Vec2 center, float radius, Vec2 origin, float sweptRadius,
                                 Vec2 direction) {
    const Vec2 offset = center - origin;
    const float reach = radius + sweptRadius;
    const float miss = cross(offset, direction);
    if (std::abs(miss) > reach) {
        return std::nullopt;
    }
    const float distance = glm::dot(offset, direction) - std::sqrt(reach * reach - miss * miss);
    const Vec2 normal = (direction * distance - offset) / reach;
    return Strike{distance, center + normal * radius, normal};
}

std::optional<Strike> strikeEdge(Vec2 from, Vec2 to, Vec2 origin, float sweptRadius,
                                 Vec2 direction) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 normal{along.y, -along.x};
    const float approach = -glm::dot(direction, normal);
    if (approach <= 0.0f) {
        return std::nullopt;
    }
    const float distance = (glm::dot(origin - from, normal) - sweptRadius) / approach;
    const Vec2 point = origin + direction * distance - normal * sweptRadius;
    // The margin keeps a ray through a corner from slipping between its two edges.
    constexpr float margin = 1e-4f;
    if (glm::dot(point - from, along) < -margin || glm::dot(point - to, along) > margin) {
        return std::nullopt;
    }
    return Strike{distance, point, normal};
}

}  // namespace

bool Outline::finite() const {
    const auto sound = [](Vec2 p) {
        return std::abs(p.x) < farthestCoordinate && std::abs(p.y) < farthestCoordinate;
    };
    return sound(center) && std::abs(radius) < farthestCoordinate &&
           std::ranges::all_of(loops,
                               [&](const Loop& loop) { return std::ranges::all_of(loop, sound); });
}

void Outline::tidy() {
    std::ranges::for_each(loops, dropRepeats);
    std::erase_if(loops,
                  [](const Loop& loop) { return std::abs(signedArea(loop)) < smallestArea; });
    for (Loop& loop : loops) {
        if (signedArea(loop) < 0.0f) {
            std::ranges::reverse(loop);
        }
        // A slanted direction, so that no two corners of an upright box tie.
        const auto rank = [](Vec2 p) { return p.x + 0.618f * p.y; };
        std::ranges::rotate(loop, std::ranges::min_element(loop, {}, rank));
    }
}

bool Outline::resembles(const Outline& other) const {
    const auto close = [](Vec2 a, Vec2 b) { return lengthSquared(a - b) < sameness * sameness; };
    return close(center, other.center) && std::abs(radius - other.radius) < sameness &&
           std::ranges::equal(loops, other.loops, [&](const Loop& a, const Loop& b) {
               return std::ranges::equal(a, b, close);
           });
}

Extent Outline::extent() const {
    if (loops.empty()) {
        return {center - radius, center + radius};
    }
    Extent extent{loops[0][0], loops[0][0]};
    for (const Loop& loop : loops) {
        for (const Vec2& point : loop) {
            extent = {glm::min(extent.min, point), glm::max(extent.max, point)};
        }
    }
    return extent;
}

bool Outline::contains(Vec2 point) const {
    if (isDisc()) {
        return lengthSquared(point - center) <= radius * radius;
    }
    return std::ranges::any_of(loops,
                               [&](const Loop& loop) { return outlineContains(loop, point); });
}

bool Outline::overlaps(const Outline& other) const {
    if (empty() || other.empty()) {
        return false;
    }
    if (other.isDisc()) {
        return contains(other.center) || other.contains(nearestEdgePoint(other.center));
    }
    if (isDisc()) {
        return other.overlaps(*this);
    }
    const Extent reach = other.extent();
    const auto crossesOther = [&](Vec2 a, Vec2 b) {
        return reach.meets(Extent::between(a, b)) &&
               anyEdge(other, [&](Vec2 c, Vec2 d) { return segmentsMeet(a, b, c, d); });
    };
    return hasCornerInside(*this, other) || hasCornerInside(other, *this) ||
           anyEdge(*this, crossesOther);
}

Vec2 Outline::nearestEdgePoint(Vec2 point) const {
    if (isDisc()) {
        const float distance = glm::distance(point, center);
        return center + (distance > 0.0f ? (point - center) / distance : Vec2{0.0f, 1.0f}) * radius;
    }
    Vec2 nearest = point;
    float best = infinity;
    eachEdge(*this, [&](Vec2 from, Vec2 to) {
        const Vec2 candidate = nearestOnSegment(from, to, point);
        if (const float distance = lengthSquared(candidate - point); distance < best) {
            best = distance;
            nearest = candidate;
        }
    });
    return nearest;
}

std::optional<Strike> Outline::sweep(Vec2 origin, float sweptRadius, Vec2 direction,
                                     float distance) const {
    std::optional<Strike> first;
    const auto consider = [&](const std::optional<Strike>& strike) {
        if (strike && strike->distance >= 0.0f && strike->distance <= distance) {
            first = strike;
            distance = strike->distance;
        }
    };
    if (isDisc()) {
        consider(strikeDisc(center, radius, origin, sweptRadius, direction));
    }
    const Extent reach = Extent::between(origin, origin + direction * distance).grown(sweptRadius);
    eachEdge(*this, [&](Vec2 from, Vec2 to) {
        if (!reach.meets(Extent::between(from, to))) {
            return;
        }
        consider(strikeEdge(from, to, origin, sweptRadius, direction));
        if (sweptRadius > 0.0f) {
            consider(strikeDisc(to, 0.0f, origin, sweptRadius, direction));
        }
    });
    return first;
}

void AreaMoments::add(const Outline& outline) {
    const float radiusSquared = outline.radius * outline.radius;
    const float discArea = pi * radiusSquared;
    area += discArea;
    firstMoment += outline.center * discArea;
    secondMoment += discArea * (radiusSquared / 2.0f + lengthSquared(outline.center));

    eachEdge(outline, [&](Vec2 from, Vec2 to) {
        const float triangle = cross(from, to) / 2.0f;
        area += triangle;
        firstMoment += (from + to) * (triangle / 3.0f);
        secondMoment +=
            triangle / 6.0f * (lengthSquared(from) + glm::dot(from, to) + lengthSquared(to));
    });
}

}  // namespace engine::physics::detail
