/*
 * Finds axis-aligned boxes: for a set of points by running minima and maxima, and for a moved
 * rectangle straight from the columns of its matrix.
 */
#include "engine/render/point_bounds.hpp"

#include "engine/math/scalar.hpp"

namespace engine {

Bounds boundsOfPoints(std::span<const Vec3> points) {
    Vec3 low(infinity);
    Vec3 high(-infinity);
    const Vec3* const end = points.data() + points.size();
    for (const Vec3* point = points.data(); point != end; ++point) {
        // One test for three numbers: an infinity or NaN in any of them carries into the sum.
        if (std::isfinite(point->x + point->y + point->z)) {
            low.x = point->x < low.x ? point->x : low.x;
            low.y = point->y < low.y ? point->y : low.y;
            low.z = point->z < low.z ? point->z : low.z;
            high.x = point->x > high.x ? point->x : high.x;
            high.y = point->y > high.y ? point->y : high.y;
            high.z = point->z > high.z ? point->z : high.z;
        }
    }
    // `low` is still above `high` when no point counted.
    return low.x <= high.x ? Bounds::fromCorners(low, high) : Bounds();
}

Bounds boundsOfRect(const Rect& rect, const Mat4& matrix) {
    const Vec4& xAxis = matrix[0];
    const Vec4& yAxis = matrix[1];
    const Vec4& origin = matrix[3];
    const float x = rect.x + rect.width / 2.0f;
    const float y = rect.y + rect.height / 2.0f;
    // The centre is moved, and each side adds up what both edges span along that axis: 2 by 1
    // turned a quarter gives 1 by 2.
    return {{origin.x + xAxis.x * x + yAxis.x * y, origin.y + xAxis.y * x + yAxis.y * y,
             origin.z + xAxis.z * x + yAxis.z * y},
            {std::abs(xAxis.x * rect.width) + std::abs(yAxis.x * rect.height),
             std::abs(xAxis.y * rect.width) + std::abs(yAxis.y * rect.height),
             std::abs(xAxis.z * rect.width) + std::abs(yAxis.z * rect.height)}};
}

}  // namespace engine
