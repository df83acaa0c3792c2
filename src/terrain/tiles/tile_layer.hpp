#pragma once

#include "terrain/tiles/tile_set.hpp"

namespace engine {
class Collider3D;
}

namespace quillon {

/// A grid of tiles, shown as one mesh that is centred on its object, one unit to the texel. Row 0
/// is the bottom one.
///
/// While it is locked the mesh follows every change; otherwise changes wait until it is locked.
class TileLayer : public engine::Component {
public:
    using int2 = TileMap1::int2;

    static constexpr int emptyTile = -1;

    /// The bits of `flags`.
    enum Flag {
        locked = 1,
        verticesDirty = 2,
        uvsDirty = 4,
        copyUvsCash = 8,
        trianglesDirty = 16,
        allDirty = verticesDirty | uvsDirty | copyUvsCash | trianglesDirty,
    };

    /// The empty columns and rows at each border.
    struct Margins {
        int emptyX = 0;
        int emptyTopX = 0;
        int emptyY = 0;
        int emptyTopY = 0;

        bool operator==(const Margins&) const = default;
    };

    Ref<engine::MeshRenderer> mf;
    std::vector<Ref<engine::Collider3D>> colliders;
    int meshId = -1;         ///< Of its stored mesh in the shared data; -1 for none.
    std::vector<int> tiles;  ///< Row by row; negative for an empty cell.
    std::uint8_t flags = locked;

    bool has(Flag flag) const { return TileMap1::getBit(flags, flag); }
    /// Only writes the bits.
    void set(int mask, bool value) { TileMap1::setBit(flags, mask, value); }
    bool Locked() const { return has(locked); }
    void setLocked(bool value);

    int2 LayerSize() const { return layerSize_; }
    /// Keeps the bottom left cells.
    void setLayerSize(int2 size);
    int TileSetID() const { return tileSet_; }
    /// Another atlas empties every cell.
    void setTileSetID(int id);
    /// Null when it is not registered.
    std::shared_ptr<TileMap1::TileSet> TileSet() const;
    bool hasUsableTileMap() const;

    Vec2 LocalSize() const;
    Rect LocalRect() const { return Rect::fromCorners(-LocalSize() / 2.0f, LocalSize() / 2.0f); }
    // These ignore rotation.
    engine::Bounds calculateBounds(Vec3 position, Vec3 scale) const;
    engine::Bounds LocalBounds() const;
    engine::Bounds Bounds() const;

    int tileCount() const { return static_cast<int>(tiles.size()); }
    bool contains(int2 cell) const;
    int getValue(int index) const { return tiles.at(index); }
    int getValue(int2 cell) const { return getValue(indexOf(cell)); }
    int getValue(int x, int y) const { return getValue({x, y}); }
    void setValue(int index, int value);
    void setValue(int2 cell, int value) { setValue(indexOf(cell), value); }
    void setValue(int x, int y, int value) { setValue({x, y}, value); }

    // What moves past the border is lost. These leave the layer locked.
    void moveLeft(int amount) { shift({-1, 0}, amount); }
    void moveRight(int amount) { shift({1, 0}, amount); }
    void moveUp(int amount) { shift({0, 1}, amount); }
    void moveDown(int amount) { shift({0, -1}, amount); }
    /// Cuts the empty borders off. A grid with no tile at all shrinks to nothing.
    Margins trim();

    static std::vector<int> createEmptyTiles(int size) { return std::vector(size, emptyTile); }
    void normalizeTiles() { tiles = createEmptyTiles(layerSize_.area()); }
    // These only rebuild `tiles`, keeping the bottom left cells or the middle ones.
    void convertTilesLB(int2 oldSize, int2 newSize) { copyTiles(oldSize, newSize, {}); }
    void convertTiles(int2 oldSize, int2 newSize) {
        copyTiles(oldSize, newSize, (newSize - oldSize) * 0.5f);
    }

    /// Lets the terrain that owns a cell's tile, if any, choose the tile afresh.
    void refit(int2 cell, bool considerEdgesFilled);
    void refreshTerrains(bool considerEdgesFilled);

    Ref<engine::Mesh> mesh();
    /// Answers whether it had to make one.
    bool ensureMesh();
    void load() { ensureMesh(); }
    void ensureInit();
    void resetForEditor();
    /// Stores the mesh in the shared data, and sets `index` to its id there.
    Ref<engine::Mesh> cashMesh(int& index);

    /// With `openEdges`, boxes at the layer's border reach right up to it.
    void initColliders(bool openEdges);
    void refreshColliders(bool openEdges);
    void destroyColliders();
    void cleanColliders() { destroyColliders(); }
    /// Throws when one is of another type.
    template <class T>
    std::vector<Ref<T>> getColliders() const {
        std::vector<Ref<T>> typed;
        for (const Ref<engine::Collider3D>& collider : colliders) {
            typed.emplace_back(dynamic_cast<T&>(*collider));
        }
        return typed;
    }

    static void describe(engine::TypeBuilder<TileLayer>& type);

private:
    void whenCreated() override;

    int indexOf(int2 cell) const { return cell.x + cell.y * layerSize_.x; }
    void shift(int2 direction, int amount);
    void copyTiles(int2 oldSize, int2 newSize, int2 offset);

    Ref<engine::Mesh> storedMesh() const;
    /// Answers whether the flag was set, and clears it.
    bool take(Flag flag);
    void refreshVertices();
    void refreshUvs();
    void putUvValues(int cell);
    void refreshTriangles();

    std::vector<Vec2> uvs_;
    int2 layerSize_;
    int tileSet_ = 0;
};

}  // namespace quillon
