#pragma once

#include <span>

#include "engine/fwd.hpp"
#include "engine/math/vector.hpp"

namespace engine {

/// An upright rectangle from its lowest corner. Authored as [x, y, width, height].
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect fromCorners(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// The lower edges are inside, the upper ones are not.
    bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

/// An upright rectangle of whole pixels, from the corner where its users count them from.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    long area() const { return long{width} * height; }
    bool operator==(const PixelRect&) const = default;
};

/// A box along the axes. Authored as {center, size}.
struct Bounds {
    Vec3 center;
    Vec3 size;

    static Bounds fromCorners(Vec3 min, Vec3 max) { return {(min + max) / 2.0f, max - min}; }

    Vec3 extents() const { return size / 2.0f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool contains(Vec3 point) const;
    bool overlaps(const Bounds& other) const;
    /// The box round this one after `matrix` has moved it. Its size is never negative.
    Bounds transformed(const Mat4& matrix) const;
    bool operator==(const Bounds&) const = default;

    static void describe(TypeBuilder<Bounds>& type);
};

/// Whether the point lies inside the closed outline, by the even-odd rule. An empty one holds
/// nothing.
bool outlineContains(std::span<const Vec2> outline, Vec2 point);

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
