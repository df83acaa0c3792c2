#include "terrain/tiles/tile_terrain.hpp"

#include <algorithm>
#include <bit>

#include "foundation/collections/common_collections.hpp"
#include "terrain/tiles/tile_layer.hpp"
#include "terrain/tiles/tile_set.hpp"

namespace quillon::TileMap1 {
namespace {

constexpr int blockSide = 3;
constexpr int blockCells = blockSide * blockSide;
constexpr int allPlaces = (1 << blockCells) - 1;
constexpr int firstRow = (1 << blockSide) - 1;
/// A neighbour that is expected but missing is this much worse than one that is ignored.
constexpr int missingCost = 4;

/// The cells of the block round `center`, row by row from the bottom left.
int2 blockCell(int2 center, int index) {
    return center + int2{index % blockSide - 1, index / blockSide - 1};
}

int countPlaces(int mask) {
    return std::popcount(static_cast<unsigned>(mask & allPlaces));
}

}  // namespace

int TerrainNode::NarmalData() const {
    constexpr int twoRows = 2 * blockSide;
    return (markData & firstRow) << twoRows | (markData & firstRow << blockSide) |
           (markData >> twoRows & firstRow);
}

TileTerrain::TileTerrain(int atlasId, std::string terrainName)
    : name(std::move(terrainName)), setId(atlasId) {
    ensureTiles(true);
}

TileTerrain* TileTerrain::findOwner(const TileSet& atlas, int tileIndex) {
    int terrainIndex = 0;
    return findOwner(atlas, tileIndex, terrainIndex);
}

TileTerrain* TileTerrain::findOwner(const TileSet& atlas, int tileIndex, int& terrainIndex) {
    const auto found = std::ranges::find_if(
        atlas.terrains, [tileIndex](const auto& terrain) { return terrain->owns(tileIndex); });
    const bool exists = found != atlas.terrains.end();
    terrainIndex = exists ? static_cast<int>(found - atlas.terrains.begin()) : -1;
    return exists ? found->get() : nullptr;
}

int TileTerrain::compare(int expected, int present, int& shared) {
    shared = expected & present & allPlaces;
    return missingCost * countPlaces(expected & ~present) + countPlaces(present & ~expected);
}

TileSet& TileTerrain::set() const {
    return TileSet::require(setId);
}

TerrainNode& TileTerrain::operator[](int2 atlasCell) {
    return tiles.at(set().getTileIndex(atlasCell));
}

int TileTerrain::firstTile() const {
    const auto found =
        std::ranges::find_if(tiles, [](const TerrainNode& node) { return node.markData > 0; });
    return found == tiles.end() ? 0 : static_cast<int>(found - tiles.begin());
}

bool TileTerrain::ensureTiles(bool forceRecreate) {
    const int2 wanted = set().Count2D();
    if (count == wanted && std::ssize(tiles) == wanted.area()) {
        return true;
    }
    if (forceRecreate) {
        count = wanted;
        tiles.assign(count.area(), {});
    }
    return forceRecreate;
}

int TileTerrain::neighbourhood(const TileLayer& grid, int2 cell, bool considerEdgesFilled) const {
    int mask = 0;
    for (int index = 0; index < blockCells; ++index) {
        const int2 neighbour = blockCell(cell, index);
        setBit(mask, 1 << index,
               grid.contains(neighbour) ? owns(grid.getValue(neighbour)) : considerEdgesFilled);
    }
    return mask;
}

int TileTerrain::putTile(TileLayer& grid, int2 cell, bool considerEdgesFilled) const {
    const int present = neighbourhood(grid, cell, considerEdgesFilled);
    std::vector<int> best;
    int lowestCost = std::numeric_limits<int>::max();
    int shared = 0;
    for (int tile = 0; tile < std::ssize(tiles); ++tile) {
        if (!owns(tile)) {
            continue;
        }
        const int cost = compare(tiles[tile].NarmalData(), present, shared);
        if (cost < lowestCost) {
            lowestCost = cost;
            best.clear();
        }
        if (cost == lowestCost) {
            best.push_back(tile);
        }
    }
    const int chosen = CommonCollections::Random(best);
    grid.setValue(cell, chosen);
    compare(tiles[chosen].NarmalData(), present, shared);
    return shared;
}

void TileTerrain::paintPoint(TileLayer& grid, int2 cell, bool considerEdgesFilled) const {
    putTile(grid, cell, considerEdgesFilled);
    for (int index = 0; index < blockCells; ++index) {
        if (const int2 neighbour = blockCell(cell, index); grid.contains(neighbour)) {
            grid.refit(neighbour, considerEdgesFilled);
        }
    }
}

void TileTerrain::describe(engine::TypeBuilder<TileTerrain>& type) {
    type.field("name", &TileTerrain::name)
        .field("setId", &TileTerrain::setId)
        .field("tiles", &TileTerrain::tiles)
        .field("colliderSize", &TileTerrain::colliderSize)
        .field("layer", &TileTerrain::layer)
        .field("count", &TileTerrain::count)
        .field("colliderThickness", &TileTerrain::colliderThickness);
}

}  // namespace quillon::TileMap1
