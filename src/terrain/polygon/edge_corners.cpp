/*
 * Covers the places where two lines of the outline meet. Both kinds of corner write the offsets of
 * the line ends beside them, and addFrame measures from those offsets, so this has to run before
 * the lines are filled. A convex corner becomes a quad in a mesh of its own, while a concave one
 * puts two pictures into the meshes of its lines. Meeting tells the flat line from the wall, so
 * that one calculation serves both orders.
 */
#include "terrain/polygon/edge_corners.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "foundation/maths/mathf2.hpp"
#include "terrain/polygon/edge_pictures.hpp"

namespace quillon::TM2LayerHelper {
namespace {

using tilemapv2generator::SideImages;
using tilemapv2generator::TilemapData;

/// At scale 1, an edge whose direction has less x than this is upright.
constexpr float uprightTolerance = 0.0001f;
/// How far up a floor's pictures, as a share of their reach, a wall's ordinary ones begin.
constexpr float wallFootShare = 0.3f;

/// A corner's two lines, by what they are rather than by their order.
struct Meeting {
    Line& before;
    Line& after;

    bool flatComesFirst() const { return before.isHorizontal(); }
    Line& flat() const { return flatComesFirst() ? before : after; }
    Line& wall() const { return flatComesFirst() ? after : before; }
    LineEnd& flatEnd(Corner& corner) const {
        return flatComesFirst() ? corner.prevEnd : corner.nextStart;
    }
    LineEnd& wallEnd(Corner& corner) const {
        return flatComesFirst() ? corner.nextStart : corner.prevEnd;
    }
    /// A picture's size across the line before (x) and across the line after (y).
    Vec2 thicknesses(Vec2 size) const { return flatComesFirst() ? Vec2(size.y, size.x) : size; }
};

const Frame& randomPicture(const TilemapData& style, const Line& line, SideImages kind) {
    return style.side(line.side).list(kind).RandomFrame().picture();
}

/// The factors x and y for which `sum` = x * `ahead` + y * `back`. Not finite when there are none.
Vec2 resolve(Vec2 sum, Vec2 ahead, Vec2 back, float scale) {
    // With an upright `back` the x parts leave a single unknown, and the general formula below
    // would divide by almost zero. For sum (3, 2), ahead (1, 0) and back (0, -1) the answer is (3,
    // -2).
    if (std::abs(back.x) < scale * uprightTolerance) {
        const float x = sum.x / ahead.x;
        return {x, (sum.y - x * ahead.y) / back.y};
    }
    const float x = (back.y * sum.x / back.x - sum.y) / (ahead.x * back.y / back.x - ahead.y);
    return {x, (sum.x - x * ahead.x) / back.x};
}

float wideningShare(TilemapData::Align align) {
    switch (align) {
        case TilemapData::Align::Outer:
            return 0.5f;
        case TilemapData::Align::Middle:
            return 1.0f;
        default:
            return 2.0f;
    }
}

void addConvexCorner(MeshSkeleton& skeleton, Corner& corner, const Meeting& lines,
                     const TM2Layer& layer) {
    const TilemapData& style = *layer.tilemap;
    const Frame& picture = randomPicture(
        style, lines.flat(), lines.wall().side == Side::east ? SideImages::end : SideImages::start);
    const Vec2 ahead = corner.nextStart.direction.direction;
    const Vec2 back = corner.prevEnd.direction.direction;
    const Vec2 outAfter = corner.nextStart.modifiedDirection.direction;
    const Vec2 outBefore = corner.prevEnd.modifiedDirection.direction;

    const Vec2 untrimmed = picture.originalSize * unitsPerTexel * layer.scl *
                           (wideningShare(style.align) * corner.extraScl + 1.0f);
    const Vec2 inset = lines.thicknesses(untrimmed) * insideShare(style.align);
    // Both lines, moved inward by their insets, must cross at one point, and this finds how far
    // along each it lies. For outward (0, 1) and (1, 0), ahead (0, -1), back (-1, 0) and insets of
    // 0.5 it is (-0.5, 0.5), so each line gives up 0.5.
    const Vec2 along = resolve(inset.x * outBefore - inset.y * outAfter, ahead, back, layer.scl);
    // Parallel lines have no such point; the corner then gets no picture and its offsets stay as
    // they were.
    if (!engine::isFinite(along)) {
        return;
    }
    corner.nextStart.offset = -along.x;
    corner.prevEnd.offset = along.y;
    if (!style.topIsConectedSides && lines.flat().side == Side::north) {
        // Replaces the wall's offset from above, which made room for the corner picture: it
        // becomes 0 for Middle and 0.5 for Outer.
        lines.wallEnd(corner).offset = insideShare(style.align) - 0.5f;
    }

    const Vec2 inner = corner.meshPos + along.y * back - inset.x * outBefore;
    const Vec2 thickness = lines.thicknesses(picture.size() * (corner.extraScl + 1.0f)) * layer.scl;
    const Vec2 rimBefore = thickness.x * outBefore;
    const Vec2 rimAfter = thickness.y * outAfter;
    float beyond = 0.0f;
    float unused = 0.0f;
    // The quad's outermost point is where the two outer rims cross. With rims (0, 1) and (1, 0)
    // and the directions of the example above, that is inner + (1, 1).
    Mathf2::LineIntersectsLine(rimBefore, rimBefore - back, rimAfter, rimAfter - ahead, beyond,
                               unused);
    addCorner(*style.sheet, skeleton.meshes.newMeshWithRect(1, {corner.index, true}), picture,
              cornerTurnAmount(lines.before.side), inner, inner + rimBefore, inner + rimAfter,
              inner + rimBefore - beyond * back, layer.color);
}

/// Lays a picture, cut down to `length`, from where the line's ordinary pictures stop toward the
/// corner.
void addFiller(const MeshSkeleton& skeleton, const Corner& corner, const Line& line, Frame picture,
               float length, const TM2Layer& layer) {
    const int axis = line.isHorizontal() ? 0 : 1;
    if (length < picture.size()[axis] * layer.scl) {
        picture.bottomRight[axis] = picture.topLeft[axis] + length * texelsPerUnit / layer.scl;
    }
    const Corner& c1 = skeleton.corners[line.startIndex];
    const Corner& c2 = skeleton.corners[line.endIndex];
    const float span = line.length - c1.nextStart.offset - c2.prevEnd.offset;
    const bool leaves = line.startIndex == corner.index;
    // An offset of -length reaches past the point where the ordinary pictures stop, and span
    // brings the other edge back to exactly that point. The far corner's offset cancels out, so it
    // need not be set yet.
    addFrame(picture, line, c1, c2, leaves ? -length : span, leaves ? span : -length, layer);
}

void addConcaveCorner(const MeshSkeleton& skeleton, Corner& corner, const Meeting& lines,
                      const TM2Layer& layer) {
    const TilemapData& style = *layer.tilemap;
    const Frame& wallPicture = randomPicture(style, lines.wall(), SideImages::middle);
    const Frame& flatPicture = randomPicture(style, lines.flat(), SideImages::middle);
    const float wallThickness = wallPicture.size().x * layer.scl;
    const float flatThickness = flatPicture.size().y * layer.scl;
    const float outsideShare = 1.0f - insideShare(style.align);

    // Set before the fillers are laid, because addFiller measures from these offsets. With Middle,
    // a wall 2 thick and a floor 1 thick, the flat line stops 1 short of the corner and the wall
    // 0.15.
    lines.flatEnd(corner).offset = wallThickness * outsideShare;
    lines.wallEnd(corner).offset = wallFootShare * flatThickness * outsideShare;
    addFiller(skeleton, corner, lines.flat(), flatPicture, wallThickness / 2.0f, layer);
    addFiller(skeleton, corner, lines.wall(), wallPicture, flatThickness / 2.0f, layer);
}

}  // namespace

void addCornerPictures(MeshSkeleton& skeleton, const TM2Layer& layer) {
    for (Corner& corner : skeleton.corners) {
        const Meeting lines{skeleton.lineInto(corner), skeleton.lineOutOf(corner)};
        if (corner.type == CornerType::Convex) {
            addConvexCorner(skeleton, corner, lines, layer);
        } else if (corner.type == CornerType::Concav &&
                   lines.before.isHorizontal() != lines.after.isHorizontal()) {
            // Fillers need one flat line and one wall; other concave corners keep their offsets as
            // they are.
            addConcaveCorner(skeleton, corner, lines, layer);
        }
    }
}

}  // namespace quillon::TM2LayerHelper
