#pragma once

#include <memory>

#include "terrain/tiles/bits.hpp"
#include "terrain/tiles/int2.hpp"

namespace quillon {
class TileLayer;
}

namespace quillon::TileMap1 {

class TileSet;

/// Which neighbours a tile's picture expects to be of its own ground. Authored as the mark.
struct TerrainNode {
    /// The bits of the mark: a block of three by three, row by row from the top left.
    enum Place {
        topLeft = 1,
        top = 2,
        topRight = 4,
        left = 8,
        itself = 16,
        right = 32,
        bottomLeft = 64,
        bottom = 128,
        bottomRight = 256,
    };

    int markData = 0;  ///< 0 for a tile that is not of the terrain.

    static int getMask(int2 cell) { return static_cast<std::uint16_t>(1 << (cell.x + 3 * cell.y)); }

    bool has(int place) const { return getBit(markData, place); }
    void set(int place, bool expected) { setBit(markData, place, expected); }
    bool has(int2 cell) const { return has(getMask(cell)); }
    void set(int2 cell, bool expected) { set(getMask(cell), expected); }
    /// The mark with its rows from the bottom, as a layer has them.
    int NarmalData() const;

    void readFrom(const engine::Node& node, engine::Reader& reader) { reader.read(node, markData); }
};

/// The tiles of an atlas that show one kind of ground. Paints cells with the one that fits best.
class TileTerrain {
public:
    std::string name;
    int setId = 0;
    std::vector<TerrainNode> tiles;  ///< One for each tile of the atlas.
    Vec2 colliderSize;               ///< How far colliders reach into border cells, in tiles.
    int layer = 0;                   ///< Of its colliders.
    int2 count;                      ///< The size of the atlas that `tiles` was made for.
    float colliderThickness = 0.0f;

    TileTerrain() = default;
    TileTerrain(int atlasId, std::string terrainName);

    /// The first of the atlas's terrains that has the tile, or null.
    static TileTerrain* findOwner(const TileSet& atlas, int tileIndex);
    /// The same, with its place in the list, or -1.
    static TileTerrain* findOwner(const TileSet& atlas, int tileIndex, int& terrainIndex);
    /// How badly an expectation fits a neighbourhood. `shared` gets the bits that both have.
    static int compare(int expected, int present, int& shared);

    TileSet& set() const;
    const TerrainNode& operator[](int tileIndex) const { return tiles.at(tileIndex); }
    TerrainNode& operator[](int2 atlasCell);
    bool owns(int tileIndex) const { return tileIndex >= 0 && (*this)[tileIndex].markData != 0; }
    /// 0 when it has none.
    int firstTile() const;
    /// Whether the nodes fit the atlas. With `forceRecreate`, blank ones are made when they do not.
    bool ensureTiles(bool forceRecreate);

    /// Gives a cell one of the best fitting tiles, and answers which neighbours that joins up with.
    int putTile(TileLayer& grid, int2 cell, bool considerEdgesFilled) const;
    /// Also refits the cells round it, each with its own terrain.
    void paintPoint(TileLayer& grid, int2 cell, bool considerEdgesFilled) const;

    static void describe(engine::TypeBuilder<TileTerrain>& type);

private:
    int neighbourhood(const TileLayer& grid, int2 cell, bool considerEdgesFilled) const;
};

}  // namespace quillon::TileMap1
