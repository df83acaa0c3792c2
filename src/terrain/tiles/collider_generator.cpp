/*
 * Turns the tiles of a layer into box colliders by sorting cells into kinds of edge and joining
 * them into rectangles. The constructor classifies each cell along its row and its column, and the
 * `calculateColliders` variants build on that grid. V1 and V2 turn runs of edge cells straight
 * into boxes. V3 and V4 grow rectangles first, count in the grid how many candidates cover each
 * cell, and drop those whose cells are all covered by others. Those counts and the candidates are
 * never reset, which is why a generator serves for one pass.
 */
#include "terrain/tiles/collider_generator.hpp"

#include <algorithm>

#include "engine/physics/physics3d.hpp"
#include "foundation/collections/common_collections.hpp"

namespace quillon::TileMap1 {
namespace {

using Generator = TerrainColliderGenerator;
using NodeType = Generator::NodeType;
using ExpandDirection = Generator::ExpandDirection;

// These double as indexes into `int2` and `Vec2`: 0 steps through x within a row, 1 through y
// within a column. `1 - axis` is the direction across.
constexpr int alongRows = 0;
constexpr int alongColumns = 1;
constexpr float boxDepth = 60.0f;

struct Growth {
    int axis;
    int sign;
    TerrainNode::Place expected;
};

// The place is the neighbour that a tile must have marked for a box to grow that way. `Down` pairs
// with `top` because both mean the next higher row.
Growth growthToward(ExpandDirection direction) {
    switch (direction) {
        case ExpandDirection::Down:
            return {alongColumns, 1, TerrainNode::top};
        case ExpandDirection::Up:
            return {alongColumns, -1, TerrainNode::bottom};
        case ExpandDirection::Right:
            return {alongRows, 1, TerrainNode::right};
        default:
            return {alongRows, -1, TerrainNode::left};
    }
}

// `vertical` is worked out from the left and right neighbours, so it is the one that describes the
// row.
NodeType typeAlong(const Generator::TypeHolder& cell, int axis) {
    return axis == alongRows ? cell.vertical : cell.horisontal;
}

/// Where the ground lies, seen from a cell of a run along `axis`.
ExpandDirection groundSide(const Generator::TypeHolder& cell, int axis) {
    // The type across the run tells the side at a corner cell. On a plain straight cell it is
    // `OwnedNode`, whichever side the ground is on.
    const bool increasing = Generator::hasIncreasingExpand(typeAlong(cell, 1 - axis));
    if (axis == alongRows) {
        return increasing ? ExpandDirection::Down : ExpandDirection::Up;
    }
    return increasing ? ExpandDirection::Right : ExpandDirection::Left;
}

}  // namespace

std::vector<int2> Generator::ColliderIndexes::allIndexes() const {
    std::vector<int2> cells;
    for (int x = start.x; x <= end.x; ++x) {
        for (int y = start.y; y <= end.y; ++y) {
            cells.push_back({x, y});
        }
    }
    return cells;
}

TerrainColliderGenerator::TerrainColliderGenerator(TileLayer& layer, bool openEdges)
    : layer_(layer), openEdges_(openEdges), size_(layer.LayerSize()) {
    const TileSet& atlas = TileSet::require(layer.TileSetID());
    // Cells are stored in the order of the layer's tiles, and `at` finds them by x + y * width. A
    // tile that no terrain owns keeps type `None` and a null terrain.
    for (const int tile : layer.tiles) {
        const TileTerrain* owner = TileTerrain::findOwner(atlas, tile);
        grid_.push_back(owner ? getType((*owner)[tile]) : TypeHolder());
        grid_.back().terrain = owner;
    }
}

NodeType Generator::getType(bool start, bool startRT, bool startLB, bool end, bool endRT,
                            bool endLB) {
    // A neighbour carries the edge on only if ground is missing on at least one flank of it; with
    // both flanks filled it is inner ground. Take a cell with a left neighbour whose upper flank
    // is empty, and nothing to the right: the edge arrives but doesn't leave, which gives
    // `EndClosed`.
    const bool arrives = road(start, startRT, startLB);
    const bool leaves = road(end, endRT, endLB);
    if (arrives == leaves) {
        return arrives ? NodeType::Straight : NodeType::OwnedNode;
    }
    if (arrives) {
        return end ? NodeType::EndOpen : NodeType::EndClosed;
    }
    return start ? NodeType::StartOpen : NodeType::StartClosed;
}

Generator::TypeHolder Generator::getType(const TerrainNode& node) {
    if (node.markData == 0) {
        return {};
    }
    using enum TerrainNode::Place;
    return {getType(node.has(left), node.has(topLeft), node.has(bottomLeft), node.has(right),
                    node.has(topRight), node.has(bottomRight)),
            getType(node.has(bottom), node.has(bottomRight), node.has(bottomLeft), node.has(top),
                    node.has(topRight), node.has(topLeft))};
}

bool Generator::isStart(NodeType type) {
    return type == NodeType::StartOpen || type == NodeType::StartClosed;
}

bool Generator::isEnd(NodeType type) {
    return type == NodeType::EndOpen || type == NodeType::EndClosed;
}

bool Generator::isNone(NodeType type) {
    return type == NodeType::None || type == NodeType::OwnedNode;
}

bool Generator::hasIncreasingExpand(NodeType type) {
    // In both cases the ground lies toward the higher index: a closed start has nothing before it,
    // and an open end has ground beyond it.
    return type == NodeType::StartClosed || type == NodeType::EndOpen;
}

bool Generator::contains(ColliderCap cap, ColliderCap other) {
    // Asking for `None` gives false, as its mask has no bits.
    return getBit(static_cast<int>(cap), static_cast<int>(other));
}

void Generator::calculateCollidersV1() {
    for (const Run& run : findRuns(RunEnd::AtAnyEnd)) {
        generateCollider(run.box, false);
    }
}

void Generator::calculateCollidersV2() {
    for (const Run& run : findRuns(RunEnd::AtClosedEnd)) {
        generateCollider(run.box, false);
    }
}

void Generator::calculateCollidersV3() {
    for (Run& run : findRuns(RunEnd::AlsoWhereGroundChangesSide)) {
        // Growth goes across the run only, so its length along the edge stays as found.
        expand(run.box, run.intoGround);
        addCandidate(run.box, run.handleType);
    }
    generateCandidates();
}

void Generator::calculateCollidersV4() {
    using enum ExpandDirection;
    // A box can widen only if its whole front can, so what it grows first limits what follows. One
    // order makes tall boxes first and the other wide ones, and the removal step sorts out the
    // surplus.
    constexpr std::array<std::array<ExpandDirection, 4>, 2> orders = {
        {{Down, Right, Up, Left}, {Right, Down, Left, Up}}};
    const auto isTip = [](NodeType type) { return isStart(type) || isEnd(type); };
    for (const int2 cell : ColliderIndexes{{}, size_ - int2{1, 1}}.allIndexes()) {
        if (!isTip(at(cell).vertical) && !isTip(at(cell).horisontal)) {
            continue;
        }
        for (const auto& order : orders) {
            // The terrain can't be null here, since a cell without one has type `None` and is no
            // tip.
            ColliderIndexes box{cell, cell, at(cell).terrain};
            for (const ExpandDirection direction : order) {
                expand(box, direction);
            }
            addCandidate(box, HandleType::DontCare);
        }
    }
    generateCandidates();
}

std::vector<Generator::Run> Generator::findRuns(RunEnd rule) const {
    std::vector<Run> runs;
    for (const int axis : {alongRows, alongColumns}) {
        for (int line = 0; line < size_[1 - axis]; ++line) {
            findRunsInLine(axis, line, rule, runs);
        }
    }
    return runs;
}

void Generator::findRunsInLine(int axis, int line, RunEnd rule, std::vector<Run>& runs) const {
    constexpr int none = -1;
    const HandleType handleType = axis == alongRows ? HandleType::Horizontal : HandleType::Vertical;
    bool inRun = false;
    int lastOpenEnd = none;
    // The position is the last cell inside the run, not the one after it.
    const auto closeAt = [&](int position) {
        runs.back().box.end[axis] = position;
        inRun = false;
    };

    int2 cell{line, line};
    for (int position = 0; position < size_[axis]; ++position) {
        cell[axis] = position;
        const NodeType type = typeAlong(at(cell), axis);
        const ExpandDirection side = groundSide(at(cell), axis);
        const bool eager = rule == RunEnd::AtAnyEnd;
        if (inRun) {
            // Tested at starts alone, because there the type across the run shows the ground's
            // side.
            const bool changesSide = rule == RunEnd::AlsoWhereGroundChangesSide && isStart(type) &&
                                     side != runs.back().intoGround;
            if (type == NodeType::EndClosed || (eager && isEnd(type))) {
                closeAt(position);
            } else if (type == NodeType::None || (eager && isNone(type)) || changesSide) {
                // Goes back to the last open end, leaving out inner cells passed since. Under
                // `AtClosedEnd`, the types StartClosed, Straight, EndOpen, OwnedNode, None close
                // at position 2, not 3.
                closeAt(lastOpenEnd == none ? position - 1 : lastOpenEnd);
            } else if (type == NodeType::EndOpen) {
                lastOpenEnd = position;
            }
        }
        // Not an `else`: a start cell that closed the old run because the ground changed side
        // opens the next one here.
        if (!inRun && (isStart(type) || type == NodeType::Straight)) {
            runs.push_back({{cell, cell, at(cell).terrain}, side, handleType});
            inRun = true;
            lastOpenEnd = none;
        }
    }
    if (inRun) {
        closeAt(size_[axis] - 1);
    }
}

void Generator::expand(ColliderIndexes& box, ExpandDirection direction) const {
    if (direction == ExpandDirection::None) {
        return;
    }
    const Growth growth = growthToward(direction);
    int2 step;
    step[growth.axis] = growth.sign;
    // Refers into the box itself, so moving the front resizes the box, and the next check sees the
    // new size.
    int& front = (growth.sign > 0 ? box.end : box.start)[growth.axis];
    const auto canAdvance = [&] {
        ColliderIndexes edge = box;
        edge.start[growth.axis] = edge.end[growth.axis] = front;
        // The whole front advances or none of it, which keeps the box a rectangle without gaps. A
        // box over x 2 to 5 needs all four cells of its front row to continue. The layer's border
        // ends the growth at the latest.
        return std::ranges::all_of(edge.allIndexes(), [&](int2 cell) {
            return continuesInto(cell, step, growth.expected);
        });
    };
    while (canAdvance()) {
        front += growth.sign;
    }
}

bool Generator::continuesInto(int2 cell, int2 step, TerrainNode::Place place) const {
    const TileTerrain* terrain = at(cell).terrain;
    // The bounds check has to come before the next cell's tile is read. The tile's own mark isn't
    // enough: the neighbour must belong to the same terrain as well.
    return terrain && layer_.contains(cell + step) &&
           (*terrain)[layer_.getValue(cell)].has(place) &&
           terrain->owns(layer_.getValue(cell + step));
}

void Generator::addCandidate(const ColliderIndexes& box, HandleType handleType) {
    candidates_.push_back(box);
    for (const int2 cell : box.allIndexes()) {
        TypeHolder& covered = at(cell);
        ++covered.handleCount;
        covered.vertHandled |= handleType == HandleType::Vertical;
        covered.horisonHandled |= handleType == HandleType::Horizontal;
    }
}

void Generator::removeUnnecessaryColliders() {
    const std::size_t before = candidates_.size();
    for (int index = 0; index < std::ssize(candidates_);) {
        const std::vector<int2> cells = candidates_[index].allIndexes();
        // A count below 2 means that this candidate alone covers the cell, so it has to stay.
        if (std::ranges::any_of(cells, [this](int2 cell) { return at(cell).handleCount < 2; })) {
            ++index;
            continue;
        }
        // Counts drop at once, so that later candidates are judged by what is left. Of two
        // identical boxes the first goes, the counts fall from 2 to 1, and the second stays.
        for (const int2 cell : cells) {
            --at(cell).handleCount;
        }
        // The index is not advanced, since another candidate may now be in this slot.
        CommonCollections::FastRemoveAt(candidates_, index);
    }
    engine::log::info("{} unnecessary colliders removed", before - candidates_.size());
}

void Generator::generateCandidates() {
    removeUnnecessaryColliders();
    for (const ColliderIndexes& box : candidates_) {
        generateCollider(box, openEdges_);
    }
    engine::log::info("{} colliders generated", layer_.colliders.size());
}

void Generator::generateCollider(const ColliderIndexes& box, bool openEdges) const {
    // Reaches are in tiles, measured from the inner side of the outermost cells. With a
    // `colliderSize` of 0.75, cells 2 to 4 give a box from 2.25 to 4.75.
    Vec2 startReach = box.terrain->colliderSize;
    Vec2 endReach = startReach;
    for (const int axis : {alongRows, alongColumns}) {
        // With open edges a box that touches the layer's border fills its border cells completely,
        // so it ends flush with the border.
        startReach[axis] = openEdges && box.start[axis] == 0 ? 1.0f : startReach[axis];
        endReach[axis] = openEdges && box.end[axis] == size_[axis] - 1 ? 1.0f : endReach[axis];
    }
    const Vec2 tile = layer_.TileSet()->TileSize().toVector();
    const Rect area = Rect::fromCorners((box.start.toVector() + 1.0f - startReach) * tile,
                                        (box.end.toVector() + endReach) * tile);

    const Ref<engine::SceneObject> object = engine::createObject("col", &layer_.transform());
    object->setLayer(box.terrain->layer);
    // The area is measured from the corner of cell (0, 0), so the layer's own minimum is added to
    // place it.
    object->transform().setLocalPosition2D(area.center() + layer_.LocalRect().min());
    const Ref<engine::BoxCollider3D> collider = object->addComponent<engine::BoxCollider3D>();
    collider->size = engine::toVec3(area.size(), boxDepth);
    layer_.colliders.emplace_back(collider);
}

void Generator::printHandleCounts() const {
    std::string text;
    // Starts at the highest row, so that it is printed on top.
    for (int y = size_.y - 1; y >= 0; --y) {
        for (int x = 0; x < size_.x; ++x) {
            const int count = at({x, y}).handleCount;
            text += count == 0 ? "-\t" : fmt::format("{}\t", count);
        }
        text += '\n';
    }
    engine::log::info("{}", text);
}

}  // namespace quillon::TileMap1
