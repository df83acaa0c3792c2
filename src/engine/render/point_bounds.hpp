#pragma once

#include <span>

#include "engine/math/geometry.hpp"

namespace engine {

/// The box round the points that are finite; a point at the origin when there are none.
Bounds boundsOfPoints(std::span<const Vec3> points);
/// The box round a rectangle at z = 0 once `matrix` has moved it.
Bounds boundsOfRect(const Rect& rect, const Mat4& matrix);

}  // namespace engine
