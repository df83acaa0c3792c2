/*
 * Lays out, moves and measures groups of points. The layout and transform functions write into the
 * caller's span, while the others read it and return a single vector.
 */
#include "foundation/maths/vector_collections.hpp"

#include <cmath>
#include <numeric>

#include "engine/math/scalar.hpp"

namespace quillon::VectorCollections {

using engine::infinity;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class Vector>
Vector meanOf(std::span<const Vector> points) {
    // The span must hold at least one point, since the sum is divided by its size.
    return std::accumulate(points.begin(), points.end(), Vector(0)) /
           static_cast<float>(points.size());
}

}  // namespace

void orderLine(std::span<Vec2> points, float length, float degree) {
    const Vec2 direction{std::cos(degree * engine::radiansPerDegree),
                         std::sin(degree * engine::radiansPerDegree)};
    // The first point stays put as the anchor. Five points over length 8 lie 2 apart, and a single
    // point never reaches the division by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        points[i] = points[0] + direction * (length * i / (points.size() - 1));
    }
}

void scale(std::span<Vec2> points, Vec2 factor, Vec2 center) {
    for (Vec2& point : points) {
        point = center + factor * (point - center);
    }
}

void translate(std::span<Vec2> points, Vec2 amount) {
    for (Vec2& point : points) {
        point += amount;
    }
}

Vec2 getCenter(std::span<const Vec2> points) {
    return meanOf(points);
}

Vec3 getCenter(std::span<const Vec3> points) {
    return meanOf(points);
}

Vec2 min(std::span<const Vec2> points) {
    // The lambda treats x and y apart: (1, 5) and (3, 2) combine to (1, 2), which is neither
    // point.
    return findMost(
        points, [](Vec2 a, Vec2 b) { return glm::min(a, b); }, Vec2(infinity));
}

Vec2 max(std::span<const Vec2> points) {
    return findMost(
        points, [](Vec2 a, Vec2 b) { return glm::max(a, b); }, Vec2(-infinity));
}

}  // namespace quillon::VectorCollections
