/*
 * Turns single pictures into textured quads along the lines of the outline. addFrame finds where a
 * picture starts and ends and how it leans at both places, and hands four points to addCorner,
 * which works out the texture corners and appends one quad to the line's mesh. getPortionFromEnd
 * shares a list of pictures out among several lines, cutting one where a line begins, and so has
 * to be called for the last line first.
 */
#include "terrain/polygon/edge_pictures.hpp"

#include <algorithm>

#include "animation/sprites/sprite_sheet.hpp"

namespace quillon::TM2LayerHelper {
namespace {

using tilemapv2generator::TilemapData;

// Texels left out at a picture's borders, so that its neighbours in the sheet never show.
constexpr float topLeftInset = 1.0f;
constexpr float bottomRightInset = 2.0f;
/// Closer than this to a line's end, at scale 1, counts as on it.
constexpr float endTolerance = 0.001f;

/// How far a picture reaches inward (x) and outward (y) of the centre of its untrimmed self.
Vec2 crossSection(const Frame& picture, Side side) {
    // The bounds' y grows downward, so a north picture's inner rim is its bottom: y from -0.5 to
    // 0.3 gives (-0.3, 0.5). Distances inward of the centre are thus negative on every side.
    const Rect bounds = picture.boundsRelativeToRealCenter();
    switch (side) {
        case Side::north:
            return {-bounds.yMax(), -bounds.y};
        case Side::south:
            return {bounds.y, bounds.yMax()};
        case Side::west:
            return {bounds.x, bounds.xMax()};
        default:
            return {-bounds.xMax(), -bounds.x};
    }
}

/// The way the pictures stand somewhere along a line.
struct Stance {
    Vec2 outward;
    float widening;
};

Stance stanceAt(const Corner& c1, const Corner& c2, float distance, float span) {
    const float share = span == 0.0f ? 0.0f : distance / span;
    return {
        engine::normalized(engine::lerpUnclamped(c1.nextStart.modifiedDirection.direction,
                                                 c2.prevEnd.modifiedDirection.direction, share)),
        engine::lerpUnclamped(c1.extraScl, c2.extraScl, share)};
}

/// Cuts `earlier` down to its first `share` along the line, and answers the rest.
LineFrame cutOff(LineFrame& earlier, float share, Side side) {
    LineFrame later = earlier;
    later.height *= 1.0f - share;
    earlier.height *= share;

    // North and east lines run the way the texels do, to the right and down; the others against.
    const int axis = tilemapv2generator::EnumMethods::IsHorizontal(side) ? 0 : 1;
    const bool withTexels = tilemapv2generator::EnumMethods::isPositive(side);
    // For texels 10 to 30 and a share of 0.25, a line that runs with the texels is cut at 15 and
    // `earlier` keeps 10 to 15. Against them the cut is at 25, and `earlier` keeps 25 to 30.
    const float cut =
        engine::lerpUnclamped(earlier.frame.topLeft[axis], earlier.frame.bottomRight[axis],
                              withTexels ? share : 1.0f - share);
    (withTexels ? earlier : later).frame.bottomRight[axis] = cut;
    (withTexels ? later : earlier).frame.topLeft[axis] = cut;
    return later;
}

}  // namespace

float insideShare(TilemapData::Align align) {
    switch (align) {
        case TilemapData::Align::Outer:
            return 1.0f;
        case TilemapData::Align::Middle:
            return 0.5f;
        default:
            return 0.0f;
    }
}

std::array<Vec2, 4> turnedUvs(Vec2 topLeft, Vec2 bottomRight, int turn) {
    std::array<Vec2, 4> uvs = {bottomRight, Vec2(topLeft.x, bottomRight.y), topLeft,
                               Vec2(bottomRight.x, topLeft.y)};
    // Brings the last `turn` corners to the front, so one turn makes the list start with the top
    // right.
    std::rotate(uvs.begin(), uvs.end() - turn % uvs.size(), uvs.end());
    return uvs;
}

void addCorner(const Norvak::SpriteSheet& sheet, DynamicMesh& mesh, const Frame& picture, int turn,
               Vec2 p, Vec2 h1, Vec2 h2, Vec2 pc, Color color) {
    const std::array<Vec2, 4> uvs =
        turnedUvs(sheet.multiplyUv(picture.topLeft + topLeftInset),
                  sheet.multiplyUv(picture.bottomRight - bottomRightInset), turn);
    // h1 and h2 are both neighbours of p, so pc has to go between them for the points to go round
    // the quad.
    mesh.addQuad({p, h1, pc, h2}, uvs, {1.0f, 0.0f, 0.0f}, color);
}

void addFrame(const Frame& picture, const Line& line, const Corner& c1, const Corner& c2,
              float offset1, float offset2, const TM2Layer& layer) {
    const TilemapData& style = *layer.tilemap;
    const float span = line.length - c1.nextStart.offset - c2.prevEnd.offset;
    const float tolerance = layer.scl * endTolerance;
    // A picture that begins at or before the start of the ordinary ones, as a filler can, takes
    // the corner's own stance instead of one extrapolated from both corners.
    const Stance start = offset1 < tolerance
                             ? Stance{c1.nextStart.modifiedDirection.direction, c1.extraScl}
                             : stanceAt(c1, c2, offset1, span);
    const Stance end = offset1 > span - tolerance
                           ? Stance{c2.prevEnd.modifiedDirection.direction, c2.extraScl}
                           : stanceAt(c1, c2, span - offset2, span);

    const Vec2 reach = crossSection(picture, line.side) * layer.scl;
    const float thickness = layer.scl * unitsPerTexel *
                            (line.isHorizontal() ? picture.originalSize.y : picture.originalSize.x);
    // Moves the picture inward by half its thickness for Outer, not at all for Middle, and outward
    // by half otherwise. The thickness is the untrimmed one, so that differently trimmed pictures
    // still line up.
    const float shift = (0.5f - insideShare(style.align)) * thickness;
    const auto across = [shift](const Stance& stance, float distance) {
        return stance.outward * ((1.0f + stance.widening) * distance + shift);
    };

    const Vec2 back = engine::normalized(c1.meshPos - c2.meshPos);
    // `back` points from c2 to c1, hence the minus sign. With a span of 10, offsets of 4 and 3
    // make the picture run from 4 to 7.
    const Vec2 from = c1.meshPos - back * (c1.nextStart.offset + offset1);
    const Vec2 to = c2.meshPos + back * (c2.prevEnd.offset + offset2);
    addCorner(*style.sheet, *line.extraFrames, picture, cornerTurnAmount(line.side),
              from + across(start, reach.x), from + across(start, reach.y),
              to + across(end, reach.x), to + across(end, reach.y), layer.color);
}

const Frame& pickFrame(const TilemapData::FrameArray& list, int index, const TM2Layer& layer) {
    const bool chosen = index >= 0 && index < std::ssize(list.frames) && !layer.fillMiddle();
    return (chosen ? list.frames[index] : list.RandomFrame()).picture();
}

std::vector<LineFrame> getPortionFromEnd(std::vector<LineFrame>& pictures, float length,
                                         float stretch, const Line& line) {
    std::vector<LineFrame> portion;
    if (pictures.empty()) {
        return portion;
    }
    auto first = pictures.end();
    // Walks back until the length is used up. Heights of 3, 3 and 3 with length 5 and stretch 1
    // leave -1 at the second picture, so a third of it belongs to the earlier lines.
    do {
        --first;
        length -= stretch * first->height;
    } while (length > 0.0f && first != pictures.begin());

    const float earlierShare = -length / (stretch * first->height);
    // With almost nothing left over, the picture is taken whole; with almost all of it left over,
    // it stays whole in `pictures`. The share is negative when the list ran out first, and then
    // everything is taken.
    if (earlierShare >= FRAME_DIVIDE_TOLERANCE) {
        if (earlierShare <= 1.0f - FRAME_DIVIDE_TOLERANCE) {
            portion.push_back(cutOff(*first, earlierShare, line.side));
        }
        ++first;
    }
    portion.insert(portion.end(), first, pictures.end());
    pictures.erase(first, pictures.end());
    return portion;
}

void connectVertices(DynamicMesh& mesh, int first, int second) {
    const Vec3 middle = (mesh.vertices.at(first) + mesh.vertices.at(second)) * 0.5f;
    mesh.vertices[first] = middle;
    mesh.vertices[second] = middle;
}

// Records the vertex range as fillLine does, but neither sets line.filled nor adds the line's mesh
// to the skeleton.
void connectCorners(const TilemapData::SideInfo& side, Line& line, const Corner& c1,
                    const Corner& c2, const TM2Layer& layer) {
    line.startVertex = line.extraFrames->vertexCount();
    addFrame(side.list(tilemapv2generator::SideImages::middle).RandomFrame().picture(), line, c1,
             c2, 0.0f, 0.0f, layer);
    line.endVertex = line.extraFrames->vertexCount() - 1;
}

}  // namespace quillon::TM2LayerHelper
