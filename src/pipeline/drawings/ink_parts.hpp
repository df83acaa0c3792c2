#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "pipeline/drawings/picture.hpp"

namespace quillon::pipeline {

/// Four corners a, b, c and d, in pixels, y down, which go counter-clockwise once y points up. Its
/// sides from b to c and from d to a are straight across the picture, and are where it meets the
/// parts beside it; the other two may slope.
using InkPart = std::array<glm::vec2, 4>;

/// A few parts of the picture, side by side in columns or in rows, that hold every pixel that is
/// not transparent and a margin round it, and leave out as much of the clear rest as is worth a
/// part more. Empty when the whole picture would do about as well.
std::vector<InkPart> inkedParts(const Picture& picture);

}  // namespace quillon::pipeline
