#pragma once

#include <span>

#include "terrain/polygon/line_property.hpp"
#include "terrain/polygon/skeleton.hpp"

namespace quillon::TM2LayerHelper {

/// How a texture is laid over the inside of an outline.
struct FillPattern {
    Vec2 turn;  ///< The cosine and sine of its angle.
    float scale = 1.0f;
    Ref<engine::Texture> texture;
    Color color;
};

/// Covers the outline's own points, not the shifted ones; vertex i belongs to point i.
Ref<engine::Mesh> generateMiddleMesh(std::span<const Corner> corners, const FillPattern& pattern);
Ref<engine::Mesh> generateMiddleMesh(std::span<const TM2LineProperty> lines,
                                     const FillPattern& pattern);

}  // namespace quillon::TM2LayerHelper
