#pragma once

#include <array>

#include "engine/core.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// A rectangle of a texture, with the point by which it is placed.
class Sprite : public Asset {
public:
    Ref<Texture> texture;
    /// In texels, from the texture's bottom left. An empty one stands for the whole texture.
    Rect rect;
    Vec2 pivot{0.5f};  ///< As a fraction of the rectangle.
    float texelsPerUnit = 100.0f;
    /// The margins that a sliced image does not stretch: left, bottom, right and top, in texels.
    Vec4 border;

    static Ref<Sprite> create(Ref<Texture> texture, Rect rect, Vec2 pivot = Vec2(0.5f),
                              float texelsPerUnit = 100.0f);

    /// `rect`, or the whole texture.
    Rect textureRect() const;
    /// The same in texture coordinates.
    Rect uvRect() const;
    /// Where it lies about its pivot, in units.
    Rect localRect() const;
    Bounds bounds() const;

    /// Counter-clockwise from the bottom left.
    std::array<Vec2, 4> vertices() const;
    std::array<Vec2, 4> uvs() const;
    static constexpr std::array<std::uint16_t, 6> triangles() { return {0, 1, 2, 0, 2, 3}; }

    static void describe(TypeBuilder<Sprite>& type);
};

}  // namespace engine
