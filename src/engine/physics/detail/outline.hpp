#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine::physics::detail {

/// A closed loop of points. Loops kept in an `Outline` run counter-clockwise.
using Loop = std::vector<Vec2>;

/// An axis-aligned box, edges included.
struct Extent {
    Vec2 min;
    Vec2 max;

    static Extent between(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
    Extent grown(float margin) const { return {min - margin, max + margin}; }
    Extent movedBy(Vec2 offset) const { return {min + offset, max + offset}; }
    bool meets(const Extent& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
};

/// Where a moving point or circle first meets an outline.
struct Strike {
    float distance = 0.0f;
    Vec2 point;
    Vec2 normal;
};

/// The area of one collider: a disc, or the union of any number of loops.
struct Outline {
    std::vector<Loop> loops;
    Vec2 center;
    float radius = 0.0f;

    static Outline disc(Vec2 center, float radius) { return {{}, center, radius}; }

    bool isDisc() const { return radius > 0.0f; }
    bool empty() const { return !isDisc() && loops.empty(); }
    bool finite() const;

    /// Drops repeated points and loops with no area, turns the rest counter-clockwise and starts
    /// each at its lowest left point, so that equal areas compare equal however they were written.
    void tidy();
    bool resembles(const Outline& other) const;

    Extent extent() const;
    bool contains(Vec2 point) const;
    bool overlaps(const Outline& other) const;
    Vec2 nearestEdgePoint(Vec2 point) const;

    /// Sweeps a circle (a point, with radius 0) that starts outside. `direction` is a unit vector.
    std::optional<Strike> sweep(Vec2 origin, float sweptRadius, Vec2 direction,
                                float distance) const;
    /// Sweeps another outline until the two come within `gap` of each other, as the solver holds
    /// shapes that rest on each other; the strike is on this one. One that starts resting on this
    /// one, up to `restingGive` closer, and moves into it meets it at distance 0. One that only
    /// touches its side, or starts deeper inside, passes.
    std::optional<Strike> sweep(const Outline& moving, float gap, Vec2 direction,
                                float distance) const;
};

/// How much closer than their gap the solver lets shapes that rest on each other come.
inline constexpr float restingGive = 0.005f;

/// How an outline's area is spread, at density 1.
struct AreaMoments {
    float area = 0.0f;
    Vec2 firstMoment;
    float secondMoment = 0.0f;  ///< About the origin.

    void add(const Outline& outline);
};

}  // namespace engine::physics::detail
