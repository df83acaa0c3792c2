#pragma once

#include <vector>

#include "engine/render/image.hpp"

namespace engine {

/// A picture drawn small is drawn from a copy of half, a quarter or an eighth of its size, so that
/// it does not shimmer. Smaller copies would blend neighbouring pictures of a sheet into each
/// other.
inline constexpr int lastMipmap = 3;

/// Half as wide and as high, rounded down but at least one pixel. Each pixel is the filtered
/// average of those it covers, so colour should be multiplied by alpha already.
Image halved(const Image& image);

/// The copies from `first` (0 for the picture itself) to `lastMipmap`, largest first, and none
/// smaller than a pixel.
std::vector<Image> mipmaps(Image picture, int first);

}  // namespace engine
