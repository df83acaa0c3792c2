#pragma once

#include <array>
#include <vector>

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
    /// The parts of the rectangle that show anything, side by side; none for the whole of it.
    /// Each has corners a, b, c and d, counter-clockwise, in texels from the rectangle's bottom
    /// left, and meets the others only along its sides from b to c and from d to a. Drawn in its
    /// place, they spare the device the clear rest.
    std::vector<std::array<Vec2, 4>> parts;

    /// Triangles that cover what it shows: about its pivot, in units, with texture coordinates.
    struct Shape {
        std::vector<Vec2> vertices;
        std::vector<Vec2> uvs;
        std::vector<std::uint16_t> triangles;
    };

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
    /// Its parts, or else its rectangle. Where two parts meet, each has a corner wherever the
    /// other has one, so that no pixel along the seam is drawn twice or missed.
    Shape shape() const;

    static void describe(TypeBuilder<Sprite>& type);
};

}  // namespace engine
