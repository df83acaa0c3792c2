#pragma once

#include <deque>

#include "terrain/polygon/dynamic_mesh.hpp"
#include "terrain/polygon/layer.hpp"
#include "terrain/polygon/project_data.hpp"

/// Turns a terrain layer's outline into meshes.
namespace quillon::TM2LayerHelper {

using tilemapv2generator::Side;

inline constexpr float CORNER_BEND_RATE = TM2Layer::CORNER_BEND_RATE;
inline constexpr float MIN_WALL_ANGLE = TM2Layer::MIN_WALL_ANGLE;

/// A direction, both in radians and as a unit vector.
struct Angle {
    float angle = 0.0f;
    Vec2 direction;

    Angle() = default;
    Angle(float radians, Vec2 unit) : angle(radians), direction(unit) {}
    explicit Angle(Vec2 unit) : Angle(std::atan2(unit.y, unit.x), unit) {}
    explicit Angle(float radians) : Angle(radians, {std::cos(radians), std::sin(radians)}) {}

    Angle operator-() const { return {angle + engine::pi, -direction}; }
    Vec2 normal() const { return {-direction.y, direction.x}; }
};

/// An edge as seen from one of its corners.
struct LineEnd {
    Angle direction;          ///< Along the edge, away from the corner.
    Angle modifiedDirection;  ///< Outward: the way its pictures stand here.
    float offset = 0.0f;      ///< How far from the corner its ordinary pictures begin.
};

enum class CornerType { Other, Convex, Concav, Straight, Start, End, StartCut, EndCut, Empty };

struct Corner {
    CornerType type = CornerType::Other;
    int index = 0;
    LineEnd nextStart;  ///< Of the edge that leaves.
    LineEnd prevEnd;    ///< Of the edge that arrives.
    bool hasCorner = false;
    float extraScl = 0.0f;
    Vec2 meshPos;  ///< The point, moved by the style's edge offsets.
    Vec2 originalPos;

    /// From the arriving edge to the leaving one: -pi..pi.
    float normalizedAngle() const;
    Vec2 midDirection() const {
        return (nextStart.direction.direction + prevEnd.direction.direction) * 0.5f;
    }
    bool isStraight() const { return type == CornerType::Straight; }
};

/// Line k runs from corner k to the next.
struct Line {
    int startIndex = 0;
    int endIndex = 0;
    Side side = Side::north;
    float length = 0.0f;
    /// The range of its ordinary pictures in its own mesh; -1 until they are laid.
    int startVertex = -1;
    int endVertex = -1;
    std::shared_ptr<DynamicMesh> extraFrames = std::make_shared<DynamicMesh>();
    bool filled = false;

    bool isHorizontal() const { return tilemapv2generator::EnumMethods::IsHorizontal(side); }
};

/// One end of a run of straight corners.
struct StartEndInfo {
    int cornerIndex = 0;
    bool isStart = false;

    bool operator==(const StartEndInfo&) const = default;
};

struct MeshSkeleton {
    std::vector<Corner> corners;
    std::vector<Line> lines;
    CompoundDynamicMesh meshes;  ///< The pieces of the edge mesh, once that is made.
    /// Starts and ends by turns; empty unless the style cuts pictures at straight corners.
    std::deque<StartEndInfo> lineGroups;

    Line& lineInto(const Corner& corner) {
        return lines[(corner.index + lines.size() - 1) % lines.size()];
    }
    Line& lineOutOf(const Corner& corner) { return lines[corner.index]; }
};

/// Either may be none.
struct LayerMeshes {
    Ref<engine::Mesh> mesh;
    Ref<engine::Mesh> middleMesh;
};

/// The layer needs a style and two points.
MeshSkeleton generateCorners(const TM2Layer& layer);

/// The side of an edge that runs in that direction.
Side findSide(float radians);
float shiftAmount(Side side, const tilemapv2generator::TilemapData& style);
Side nextSideForConvex(Side side);
/// By how many places a picture's texture corners are turned, so that it shows upright.
int cornerTurnAmount(Side side);

}  // namespace quillon::TM2LayerHelper
