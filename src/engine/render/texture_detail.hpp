#pragma once

#include "engine/render/picture.hpp"

namespace engine {

/// Finds the textures that `picture` shows in more detail than they have on the device, drawn at
/// `size` pixels, and has them decode the finer copies that it would sample.
void askForDetail(const Picture& picture, Vec2i size);

/// Which copy of a picture the device samples at `texelsPerPixel` of the picture itself: 0 for the
/// picture, 1 for its half, and so on.
int mipmapShownAt(float texelsPerPixel);

/// Of a triangle with these corners on the screen and in a texture, how many texels one pixel of
/// the screen spans at most, along x or along y: the device's measure for choosing a mipmap.
/// Infinity for a triangle seen edge on.
float texelsPerPixel(const std::array<Vec2, 3>& screen, const std::array<Vec2, 3>& texels);

}  // namespace engine
