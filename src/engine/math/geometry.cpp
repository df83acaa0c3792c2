/*
 * Tests whether points lie in polygons and whether boxes along the axes overlap, and finds the box
 * around a transformed box.
 */
#include "engine/math/geometry.hpp"

#include "engine/data/type_builder.hpp"

namespace engine {

bool outlineContains(std::span<const Vec2> outline, Vec2 point) {
    if (outline.empty()) {
        return false;
    }
    bool inside = false;
    Vec2 from = outline.back();
    for (const Vec2& to : outline) {
        // Counts the edges crossed to the right of the point; an odd number means inside.
        // Comparing with `>` at both ends counts a shared corner once and skips level edges, which
        // would divide by zero.
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x)) {
            inside = !inside;
        }
        from = to;
    }
    return inside;
}

bool Bounds::contains(Vec3 point) const {
    // A point is a box without size, so one on the border is inside.
    return overlaps({point, Vec3()});
}

bool Bounds::overlaps(const Bounds& other) const {
    const Vec3 reach = glm::abs(extents()) + glm::abs(other.extents());
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), reach));
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    // Adds up how far each turned side reaches along each axis: size (2, 4, 6) turned by 90
    // degrees about z becomes (4, 2, 6).
    const Vec4 spread =
        glm::abs(matrix[0] * size.x) + glm::abs(matrix[1] * size.y) + glm::abs(matrix[2] * size.z);
    return {transformPoint(matrix, center), spread};
}

void Bounds::describe(TypeBuilder<Bounds>& type) {
    type.field("center", &Bounds::center).field("size", &Bounds::size);
}

}  // namespace engine
