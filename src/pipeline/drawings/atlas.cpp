/*
 * Lays rendered drawings out in one picture without overlap, using stb_rect_pack. Each picture
 * becomes a rectangle with its padding included, and a width is tried and widened until all of
 * them pack. Only then is the atlas picture made and filled. Rectangles, drawings and places share
 * one index throughout.
 */
#include "pipeline/drawings/atlas.hpp"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillon::pipeline {
namespace {

constexpr int largestSide = 4080;
/// Sides are multiples of this, so that they are a whole number of texels at any usual density.
constexpr int sideStep = 120;

// A length of 121 gives 240, and 0 gives 120, so even an empty list makes a picture with a real
// size.
int roundUpSide(int length) {
    return std::max(1, (length + sideStep - 1) / sideStep) * sideStep;
}

// Positions are written into the rectangles, so a wider try overwrites a failed one. One node per
// pixel of width keeps stb from rounding widths.
bool fitsWidth(std::vector<stbrp_rect>& rectangles, int width) {
    std::vector<stbrp_node> nodes(width);
    stbrp_context context;
    stbrp_init_target(&context, width, largestSide, nodes.data(), width);
    return stbrp_pack_rects(&context, rectangles.data(), static_cast<int>(rectangles.size())) != 0;
}

}  // namespace

Atlas packAtlas(const std::vector<RenderedDrawing>& drawings) {
    std::vector<stbrp_rect> rectangles;
    double area = 0;
    for (const RenderedDrawing& drawing : drawings) {
        stbrp_rect& rectangle = rectangles.emplace_back();
        rectangle.w = drawing.picture.width() + 2 * Atlas::padding;
        rectangle.h = drawing.picture.height() + 2 * Atlas::padding;
        area += static_cast<double>(rectangle.w) * rectangle.h;
    }

    // Starts from a square of equal area: two padded 120 by 120 rectangles give 169, hence 240.
    int width = std::min(largestSide, roundUpSide(static_cast<int>(std::sqrt(area))));
    while (!fitsWidth(rectangles, width)) {
        width += sideStep;
        if (width > largestSide) {
            throw std::runtime_error(
                "the drawings do not fit into one atlas: lower data-density or split the sheet");
        }
    }
    int height = 0;
    for (const stbrp_rect& rectangle : rectangles) {
        height = std::max(height, rectangle.y + rectangle.h);
    }

    Atlas atlas{Picture(width, roundUpSide(height)), {}};
    for (std::size_t index = 0; index < drawings.size(); ++index) {
        const Picture& picture = drawings[index].picture;
        const PixelRect place{rectangles[index].x + Atlas::padding,
                              rectangles[index].y + Atlas::padding, picture.width(),
                              picture.height()};
        atlas.picture.paste(picture, place.x, place.y, Atlas::padding);
        atlas.places.push_back(place);
    }
    return atlas;
}

}  // namespace quillon::pipeline
