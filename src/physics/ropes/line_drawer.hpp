#pragma once

#include "foundation/core.hpp"

namespace quillon::NVLineDrawer {

/// Prepares the meshes. The first draw does so by itself.
void Initialize();

/// Draws a textured band for this frame alone. `scale` is its width, and the length of one repeat,
/// both for each texel of the texture's width.
void drawRope(Vec3 start, Vec3 end, engine::Material& material, Color color, Vec2 scale);

/// How many meshes it has made so far. They are reused from frame to frame.
int meshCount();

}  // namespace quillon::NVLineDrawer
