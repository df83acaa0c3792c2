#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

/// Positive when the outline runs counter-clockwise.
float signedArea(std::span<const Vec2> outline);

/// Cuts a polygon of either winding into triangles: three indices into `outline` for each, wound
/// as the outline is. Collinear and repeated points are fine. An outline that crosses itself gives
/// the triangles that could be cut, and one without area gives none.
std::vector<int> triangulate(std::span<const Vec2> outline);

}  // namespace engine
