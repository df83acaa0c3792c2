#pragma once

#include <vector>

#include "pipeline/drawings/drawing_file.hpp"

namespace quillon::pipeline {

/// Drawings packed into one picture.
struct Atlas {
    static constexpr int padding = 4;  ///< Pixels on each side of a drawing.

    Picture picture;
    std::vector<PixelRect> places;  ///< In the order of the drawings.
};

/// Packs into about the smallest picture that will do. Throws when the largest will not.
Atlas packAtlas(const std::vector<RenderedDrawing>& drawings);

}  // namespace quillon::pipeline
