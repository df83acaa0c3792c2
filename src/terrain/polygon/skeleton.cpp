/*
 * Derives the skeleton for meshes and colliders: one corner for each outline point and one line
 * for each edge. generateCorners first traces directions and sides round the whole outline, then
 * classifies and shifts each corner using its two lines. Lengths and straight runs come last
 * because they need finished corners. The choice of sides relies on a clockwise outline.
 */
#include "terrain/polygon/skeleton.hpp"

#include "foundation/maths/mathf2.hpp"
#include "terrain/polygon/style.hpp"

namespace quillon::TM2LayerHelper {
namespace {

using engine::pi;
using PointType = TM2Layer::PointType;

// Pi minus 0.6754, so an underside may tilt as far from level as a top, about 38.7 degrees.
constexpr float maxWallAngle = 2.4661503f;
/// The share of a convex corner's outer angle that lies between an edge and its pictures.
constexpr float convexShare = 0.3333f;

float wrapToFullTurn(float radians) {
    return engine::repeat(radians, 2.0f * pi);
}

std::optional<Side> forcedSide(const TM2Layer& layer) {
    const auto available = std::ssize(layer.tilemap->sides);
    // Edges choose their own side only if the style has all four. Otherwise a value that is no
    // valid index means north: 17, packed by merge(0, 0), is outside four sides and gives north.
    if (layer.forceSingleLine < 0 && available >= tilemapv2generator::sideCount) {
        return std::nullopt;
    }
    const bool exists = layer.forceSingleLine >= 0 && layer.forceSingleLine < available;
    return exists ? static_cast<Side>(layer.forceSingleLine) : Side::north;
}

void traceOutline(const TM2Layer& layer, MeshSkeleton& skeleton) {
    const int count = static_cast<int>(layer.points.size());
    const std::optional<Side> forced = forcedSide(layer);
    skeleton.corners.resize(count);
    skeleton.lines.resize(count);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        const Angle along(engine::normalized(Vec2(layer.points[next].pos - layer.points[i].pos)));

        Corner& corner = skeleton.corners[i];
        corner.index = i;
        corner.originalPos = corner.meshPos = layer.points[i].pos;
        corner.extraScl = layer.points[i].extraSize;
        corner.nextStart.direction = along;
        // Each pass fills half of two corners, and the last wraps round to corner 0, so corners
        // can be shaped only after this loop.
        skeleton.corners[next].prevEnd.direction = -along;

        Line& line = skeleton.lines[i];
        line.startIndex = i;
        line.endIndex = next;
        line.side = forced.value_or(findSide(along.angle));
        line.extraFrames->extras.index = i;
    }
}

CornerType classify(PointType before, PointType after, Side sideBefore, Side sideAfter) {
    if (before != PointType::Full && after != PointType::Full) {
        return CornerType::Empty;
    }
    if (after != PointType::Full) {
        return after == PointType::Cut ? CornerType::EndCut : CornerType::End;
    }
    if (before != PointType::Full) {
        return before == PointType::Cut ? CornerType::StartCut : CornerType::Start;
    }
    if (sideBefore == sideAfter) {
        return CornerType::Straight;
    }
    // Any other change of side counts as concave: going clockwise, north to east is convex, but
    // east to north is not.
    return sideAfter == nextSideForConvex(sideBefore) ? CornerType::Convex : CornerType::Concav;
}

/// Moves a corner inward by its two edges' shifts, and finds their outward directions.
void shape(Corner& corner, float shiftBefore, float shiftAfter) {
    const Angle back = corner.prevEnd.direction;
    const Angle ahead = corner.nextStart.direction;
    Angle& outBefore = corner.prevEnd.modifiedDirection;
    Angle& outAfter = corner.nextStart.modifiedDirection;
    switch (corner.type) {
        case CornerType::Straight:
            corner.meshPos += 0.5f * (shiftBefore * back.normal() - shiftAfter * ahead.normal());
            // On a flat top, back is pi and ahead is 0. The wrapped difference is pi, so back plus
            // half of it is 3 pi / 2, or down, and the reverse is up. Unwrapped, the result would
            // point inward.
            outBefore = -Angle(back.angle + 0.5f * wrapToFullTurn(ahead.angle - back.angle));
            outAfter = outBefore;
            break;
        case CornerType::Convex: {
            // Each edge's shift moves the corner along the other edge: where a top meets a right
            // wall, the wall's shift goes left and the top's goes down.
            corner.meshPos += shiftAfter * back.direction + shiftBefore * ahead.direction;
            // A square corner has an outer angle of 270 degrees; a third is 90, so both directions
            // come out perpendicular to their edges.
            const float turn = (2.0f * pi - corner.normalizedAngle()) * convexShare;
            outBefore = Angle(back.angle - turn);
            outAfter = Angle(ahead.angle + turn);
            break;
        }
        case CornerType::Concav:
            // At an inner corner the ground lies opposite to both directions, hence the minus
            // sign.
            corner.meshPos -= shiftAfter * back.direction + shiftBefore * ahead.direction;
            outBefore = -Angle(back.normal());
            outAfter = Angle(ahead.normal());
            break;
        case CornerType::End:
        case CornerType::EndCut:
            corner.meshPos += shiftBefore * back.normal();
            outBefore = Angle(back.angle - pi / 2.0f);
            break;
        case CornerType::Start:
        case CornerType::StartCut:
            corner.meshPos -= shiftAfter * ahead.normal();
            outAfter = -Angle(ahead.angle - pi / 2.0f);
            break;
        case CornerType::Empty:
        case CornerType::Other:
            break;
    }
}

std::deque<StartEndInfo> findStraightRuns(const MeshSkeleton& skeleton) {
    std::deque<StartEndInfo> ends;
    for (const Line& line : skeleton.lines) {
        const bool leadsIn = skeleton.corners[line.endIndex].isStraight();
        // A run starts on a line that leads from a corner that is not straight to one that is, and
        // ends on the reverse. If only corners 1 and 2 of 0 to 4 are straight, the result is start
        // 0, end 3.
        if (leadsIn != skeleton.corners[line.startIndex].isStraight()) {
            ends.push_back({leadsIn ? line.startIndex : line.endIndex, leadsIn});
        }
    }
    // No change anywhere means that all corners are straight or none is, so testing the first is
    // enough.
    if (ends.empty() && skeleton.corners.front().isStraight()) {
        return {{0, true}, {skeleton.corners.back().index, false}};
    }
    // A run that crosses the outline's first point is met end first. Starts and ends alternate, so
    // moving one entry to the back puts each start before its end.
    if (!ends.empty() && !ends.front().isStart) {
        ends.push_back(ends.front());
        ends.pop_front();
    }
    return ends;
}

}  // namespace

float Corner::normalizedAngle() const {
    return Mathf2::normalizeRad(nextStart.direction.angle - prevEnd.direction.angle);
}

MeshSkeleton generateCorners(const TM2Layer& layer) {
    const tilemapv2generator::TilemapData& style = *layer.tilemap;
    MeshSkeleton skeleton;
    traceOutline(layer, skeleton);
    for (Corner& corner : skeleton.corners) {
        const Line& before = skeleton.lineInto(corner);
        const Line& after = skeleton.lineOutOf(corner);
        // A point's type belongs to the edge that leaves it, so the incoming edge's type is found
        // at that edge's start.
        corner.type = classify(layer.points[before.startIndex].type,
                               layer.points[corner.index].type, before.side, after.side);
        shape(corner, shiftAmount(before.side, style) * layer.scl,
              shiftAmount(after.side, style) * layer.scl);
    }
    // Needs its own loop, since a length depends on the shifted positions of both ends.
    for (Line& line : skeleton.lines) {
        line.length = glm::distance(skeleton.corners[line.startIndex].meshPos,
                                    skeleton.corners[line.endIndex].meshPos);
    }
    if (style.cutFramesFromMiddle) {
        skeleton.lineGroups = findStraightRuns(skeleton);
    }
    return skeleton;
}

Side findSide(float radians) {
    // Expects an angle from -pi to pi. Clockwise, 0 is a top, -pi / 2 runs down a right wall, and
    // 3.0 is an underside.
    if (std::abs(radians) < MIN_WALL_ANGLE) {
        return Side::north;
    }
    if (std::abs(radians) > maxWallAngle) {
        return Side::south;
    }
    return radians < 0.0f ? Side::east : Side::west;
}

float shiftAmount(Side side, const tilemapv2generator::TilemapData& style) {
    switch (side) {
        case Side::north:
            return style.maxEdgeOffsets.y;
        case Side::south:
            return style.minEdgeOffsets.y;
        case Side::west:
            return style.minEdgeOffsets.x;
        case Side::east:
            return style.maxEdgeOffsets.x;
    }
    return 0.0f;
}

Side nextSideForConvex(Side side) {
    switch (side) {
        case Side::east:
            return Side::south;
        case Side::south:
            return Side::west;
        case Side::west:
            return Side::north;
        default:
            return Side::east;
    }
}

int cornerTurnAmount(Side side) {
    // Indexed by Side, so it must keep that enum's order: west gets 0 and east 2. A negative value
    // becomes a huge index in the cast and falls back to 0.
    constexpr std::array turns = {3, 1, 0, 2};
    const auto index = static_cast<std::size_t>(side);
    return index < turns.size() ? turns[index] : 0;
}

}  // namespace quillon::TM2LayerHelper
