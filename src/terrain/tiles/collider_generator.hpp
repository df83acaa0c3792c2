#pragma once

#include "terrain/tiles/tile_layer.hpp"

namespace quillon::TileMap1 {

/// Covers the ground of a tile layer with few 3D boxes. Each starts as a run of cells along an
/// exposed edge, and grows into the ground behind it. A generator serves for one pass, which adds
/// its boxes to the layer's colliders.
class TerrainColliderGenerator {
public:
    /// What a cell does with an exposed edge that runs along its row or column. An open end has
    /// more ground beyond it.
    enum class NodeType { None, OwnedNode, Straight, StartOpen, StartClosed, EndOpen, EndClosed };
    /// Down is toward higher rows, and Up toward lower ones.
    enum class ExpandDirection { None, Down, Up, Right, Left };
    enum class HandleType { Horizontal, Vertical, DontCare };
    enum class ColliderCap { None = 0, Up = 1, Down = 2, Right = 4, Left = 8 };

    struct TypeHolder {
        NodeType vertical = NodeType::None;    ///< Along its row.
        NodeType horisontal = NodeType::None;  ///< Along its column.
        bool vertHandled = false;
        bool horisonHandled = false;
        const TileTerrain* terrain = nullptr;
        int handleCount = 0;  ///< How many candidates cover it.

        bool Handled() const { return vertHandled || horisonHandled; }
    };

    /// A rectangle of cells, both corners included.
    struct ColliderIndexes {
        int2 start;
        int2 end;
        const TileTerrain* terrain = nullptr;

        /// Column by column.
        std::vector<int2> allIndexes() const;
    };

    TerrainColliderGenerator(TileLayer& layer, bool openEdges);

    static bool road(bool middle, bool edge1, bool edge2) { return middle && !(edge1 && edge2); }
    /// From the three neighbours before a cell and the three after it.
    static NodeType getType(bool start, bool startRT, bool startLB, bool end, bool endRT,
                            bool endLB);
    static TypeHolder getType(const TerrainNode& node);
    static bool isStart(NodeType type);
    static bool isEnd(NodeType type);
    static bool isNone(NodeType type);
    static bool hasIncreasingExpand(NodeType type);
    static bool contains(ColliderCap cap, ColliderCap other);

    /// A box for every run, which any end or inner cell ends. Nothing grows.
    void calculateCollidersV1();
    /// The same, but runs go on through open ends.
    void calculateCollidersV2();
    /// Runs grow into the ground, and those that add nothing are dropped. Layers use this one.
    void calculateCollidersV3();
    /// Grows two boxes in all directions from every corner cell, and drops those that add nothing.
    void calculateCollidersV4();

    void expand(ColliderIndexes& box, ExpandDirection direction) const;
    void printHandleCounts() const;

private:
    enum class RunEnd { AtAnyEnd, AtClosedEnd, AlsoWhereGroundChangesSide };

    struct Run {
        ColliderIndexes box;
        ExpandDirection intoGround;
        HandleType handleType;
    };

    TypeHolder& at(int2 cell) { return grid_.at(cell.x + cell.y * size_.x); }
    const TypeHolder& at(int2 cell) const { return grid_.at(cell.x + cell.y * size_.x); }

    std::vector<Run> findRuns(RunEnd rule) const;
    void findRunsInLine(int axis, int line, RunEnd rule, std::vector<Run>& runs) const;
    bool continuesInto(int2 cell, int2 step, TerrainNode::Place place) const;
    void addCandidate(const ColliderIndexes& box, HandleType handleType);
    void removeUnnecessaryColliders();
    void generateCandidates();
    void generateCollider(const ColliderIndexes& box, bool openEdges) const;

    TileLayer& layer_;
    bool openEdges_;
    int2 size_;
    std::vector<TypeHolder> grid_;
    std::vector<ColliderIndexes> candidates_;
};

}  // namespace quillon::TileMap1
