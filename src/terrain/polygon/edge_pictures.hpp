#pragma once

#include "terrain/polygon/skeleton.hpp"
#include "terrain/polygon/style.hpp"

// Laying single pictures of a terrain's edge.
namespace quillon::TM2LayerHelper {

/// A picture is not cut when that would leave less than this share of it on one side.
inline constexpr float FRAME_DIVIDE_TOLERANCE = 0.005f;

/// A picture, and the length that it takes along its line.
struct LineFrame {
    Frame frame;
    float height = 0.0f;

    LineFrame(const Frame& picture, bool horizontal, float scale)
        : frame(picture), height((horizontal ? picture.size().x : picture.size().y) * scale) {}
};

/// The share of a picture's thickness that lies inside the outline.
float insideShare(tilemapv2generator::TilemapData::Align align);

/// A picture's texture corners, clockwise from its bottom right and then turned by `turn` places.
std::array<Vec2, 4> turnedUvs(Vec2 topLeft, Vec2 bottomRight, int turn);

/// Appends the quad p, h1, pc, h2, with the picture's corners turned by `turn` places.
void addCorner(const Norvak::SpriteSheet& sheet, DynamicMesh& mesh, const Frame& picture, int turn,
               Vec2 p, Vec2 h1, Vec2 h2, Vec2 pc, Color color);

/// Lays a picture along a line, into the line's own mesh. It starts `offset1` after where the
/// line's ordinary pictures start, and ends `offset2` before where they end.
void addFrame(const Frame& picture, const Line& line, const Corner& c1, const Corner& c2,
              float offset1, float offset2, const TM2Layer& layer);

/// The picture at `index` for a layer that is not filled; otherwise, or outside the list, any.
const Frame& pickFrame(const tilemapv2generator::TilemapData::FrameArray& list, int index,
                       const TM2Layer& layer);

/// Takes from the end of `pictures` those that cover `length` once stretched by `stretch`, and cuts
/// the one that lies across the limit in two.
std::vector<LineFrame> getPortionFromEnd(std::vector<LineFrame>& pictures, float length,
                                         float stretch, const Line& line);

/// Moves two vertices to the point half-way between them.
void connectVertices(DynamicMesh& mesh, int first, int second);
/// Stretches one middle picture over the whole line.
void connectCorners(const tilemapv2generator::TilemapData::SideInfo& side, Line& line,
                    const Corner& c1, const Corner& c2, const TM2Layer& layer);

inline Color setAlpha(Color color, float alpha) {
    return color.withAlpha(alpha);
}

}  // namespace quillon::TM2LayerHelper
