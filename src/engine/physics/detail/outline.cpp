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

/// One edge of a loop, with the corners before and after it.
struct Edge {
    Vec2 before;
    Vec2 from;
    Vec2 to;
    Vec2 after;

    Vec2 along() const { return glm::normalize(to - from); }
    Vec2 normal() const { return {along().y, -along().x}; }
    float length() const { return glm::distance(from, to); }
};

template <class Visit>
void eachEdgeInTurn(const Outline& outline, Visit visit) {
    for (const Loop& loop : outline.loops) {
        const std::size_t count = loop.size();
        for (std::size_t i = 0; i < count; ++i) {
            visit(Edge{loop[(i + count - 1) % count], loop[i], loop[(i + 1) % count],
                       loop[(i + 2) % count]});
        }
    }
}

/// Whether a point that goes `way` through the corner `at` goes inside there.
bool entersAt(Vec2 before, Vec2 at, Vec2 after, Vec2 way) {
    constexpr float slant = 1e-4f;  // Less is going along the edge.
    const bool pastIn = cross(glm::normalize(at - before), way) > slant;
    const bool pastOut = cross(glm::normalize(after - at), way) > slant;
    return cross(at - before, after - at) >= 0.0f ? pastIn && pastOut : pastIn || pastOut;
}

/// How far a disc that moves along `direction` goes before it comes within `radius` of the
/// edge's line, pressing into it: 0 when it starts closer, as long as the two are not more than
/// the give inside each other without the `gap` of that radius.
std::optional<float> pressOn(const Edge& edge, Vec2 origin, float radius, float gap,
                             Vec2 direction) {
    const Vec2 normal = edge.normal();
    const float approach = -glm::dot(direction, normal);
    const float clearance = glm::dot(origin - edge.from, normal) - radius;
    if (approach <= 0.0f || clearance < -gap - restingGive) {
        return std::nullopt;
    }
    return std::max(clearance, 0.0f) / approach;
}

/// Where a disc that moves along `direction` comes to rest against the edge. A corner (a disc
/// of no size but the gap) that comes to an end of the edge meets it only if it would go on into
/// the outline there, and not just along its side.
std::optional<Strike> restOnEdge(const Edge& edge, Vec2 origin, float radius, float gap,
                                 Vec2 direction, bool corner) {
    const std::optional<float> distance = pressOn(edge, origin, radius, gap, direction);
    if (!distance) {
        return std::nullopt;
    }
    const float share = glm::dot(origin + direction * *distance - edge.from, edge.along());
    constexpr float margin = 1e-4f;  // As for a ray through a corner.
    const float ends = corner ? restingGive : -margin;
    if (share < -margin || share > edge.length() + margin ||
        (share < ends && !entersAt(edge.before, edge.from, edge.to, direction)) ||
        (share > edge.length() - ends && !entersAt(edge.from, edge.to, edge.after, direction))) {
        return std::nullopt;
    }
    return Strike{*distance, edge.from + edge.along() * std::clamp(share, 0.0f, edge.length()),
                  edge.normal()};
}

/// Where a moving edge comes to rest on an edge that faces it, along more than the give.
std::optional<Strike> restOnFacingEdge(const Edge& still, const Edge& moving, float gap,
                                       Vec2 direction) {
    constexpr float parallel = 1e-6f;
    if (glm::dot(still.normal(), moving.normal()) > parallel - 1.0f) {
        return std::nullopt;
    }
    const std::optional<float> distance = pressOn(still, moving.from, gap, gap, direction);
    if (!distance) {
        return std::nullopt;
    }
    const auto shareOf = [&](Vec2 point) {
        return glm::dot(point + direction * *distance - still.from, still.along());
    };
    const float first = std::max(std::min(shareOf(moving.from), shareOf(moving.to)), 0.0f);
    const float last = std::min(std::max(shareOf(moving.from), shareOf(moving.to)), still.length());
    if (last - first <= restingGive) {
        return std::nullopt;
    }
    return Strike{*distance, still.from + still.along() * ((first + last) / 2.0f), still.normal()};
}

/// Where a disc that moves along `direction` comes to rest against a point, `gap` of its
/// `radius` away. One that it would only graze, coming no closer than the give, passes.
std::optional<Strike> restOnPoint(Vec2 point, Vec2 origin, float radius, float gap,
                                  Vec2 direction) {
    const Vec2 offset = point - origin;
    const float ahead = glm::dot(offset, direction);
    const float miss = std::abs(cross(offset, direction));
    if (ahead <= 0.0f || miss > radius - gap - restingGive ||
        glm::length(offset) < radius - gap - restingGive) {
        return std::nullopt;
    }
    const float distance = std::max(ahead - std::sqrt(radius * radius - miss * miss), 0.0f);
    return Strike{distance, point, normalized(origin + direction * distance - point)};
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

std::optional<Strike> Outline::sweep(const Outline& moving, float gap, Vec2 direction,
                                     float distance) const {
    std::optional<Strike> first;
    const auto consider = [&](const std::optional<Strike>& strike) {
        if (strike && strike->distance <= distance) {
            first = strike;
            distance = strike->distance;
        }
    };
    // Two outlines first meet where a disc or a corner of one comes to a disc, an edge or a
    // corner of the other, or where two edges face each other: the moving one's to this one, and
    // this one's, going back, to the moving one.
    const auto forth = [&](Vec2 origin, float reach, bool corner) {
        if (isDisc()) {
            if (std::optional<Strike> strike =
                    restOnPoint(center, origin, reach + radius, gap, direction)) {
                strike->point += strike->normal * radius;
                consider(strike);
            }
        }
        eachEdgeInTurn(*this, [&](const Edge& edge) {
            consider(restOnEdge(edge, origin, reach, gap, direction, corner));
            if (!corner) {
                consider(restOnPoint(edge.from, origin, reach, gap, direction));
            }
        });
    };
    const auto back = [&](Vec2 origin, float reach, bool corner) {
        eachEdgeInTurn(moving, [&](const Edge& edge) {
            if (const std::optional<Strike> strike =
                    restOnEdge(edge, origin, reach, gap, -direction, corner)) {
                consider(Strike{strike->distance, origin - strike->normal * (reach - gap),
                                -strike->normal});
            }
        });
    };
    if (moving.isDisc()) {
        forth(moving.center, moving.radius + gap, false);
    }
    eachEdgeInTurn(moving, [&](const Edge& edge) { forth(edge.from, gap, true); });
    if (isDisc()) {
        back(center, radius + gap, false);
    }
    eachEdgeInTurn(*this, [&](const Edge& still) {
        back(still.from, gap, true);
        eachEdgeInTurn(moving, [&](const Edge& edge) {
            consider(restOnFacingEdge(still, edge, gap, direction));
        });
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
