#include "terrain/tiles/tile_layer.hpp"

#include <algorithm>

#include "engine/physics/physics3d.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "terrain/tiles/collider_generator.hpp"

namespace quillon {

void TileLayer::setLayerSize(int2 size) {
    if (size == layerSize_) {
        return;
    }
    convertTilesLB(layerSize_, size);
    layerSize_ = size;
    set(allDirty, true);
    setLocked(Locked());
}

void TileLayer::setTileSetID(int id) {
    const bool changed = std::exchange(tileSet_, id) != id;
    if (hasUsableTileMap()) {
        mf->setSharedMaterial(TileSet()->Material());
    }
    if (changed) {
        normalizeTiles();
        set(verticesDirty | uvsDirty | copyUvsCash, true);
        setLocked(Locked());
    }
}

std::shared_ptr<TileMap1::TileSet> TileLayer::TileSet() const {
    std::shared_ptr<TileMap1::TileSet> atlas;
    TileMap1::TileSet::tryGetTileSet(tileSet_, atlas);
    return atlas;
}

bool TileLayer::hasUsableTileMap() const {
    const std::shared_ptr<TileMap1::TileSet> atlas = TileSet();
    return atlas && atlas->Tex();
}

Vec2 TileLayer::LocalSize() const {
    return layerSize_.toVector() * TileMap1::TileSet::require(tileSet_).TileSize().toVector();
}

engine::Bounds TileLayer::calculateBounds(Vec3 position, Vec3 scale) const {
    return {position, engine::toVec3(Vec2(scale) * LocalSize())};
}

engine::Bounds TileLayer::LocalBounds() const {
    return calculateBounds(transform().localPosition(), transform().localScale());
}

engine::Bounds TileLayer::Bounds() const {
    return calculateBounds(transform().position(), transform().worldScale());
}

bool TileLayer::contains(int2 cell) const {
    return cell.x >= 0 && cell.x < layerSize_.x && cell.y >= 0 && cell.y < layerSize_.y;
}

void TileLayer::setValue(int index, int value) {
    const int old = std::exchange(tiles.at(index), value);
    putUvValues(index);
    if (old != value) {
        set(copyUvsCash | (old < 0 || value < 0 ? trianglesDirty : 0), true);
    }
    setLocked(Locked());
}

void TileLayer::shift(int2 direction, int amount) {
    if (amount <= 0) {
        return;
    }
    setLocked(false);
    const std::vector<int> before = tiles;
    for (int index = 0; index < tileCount(); ++index) {
        const int2 source = int2{index % layerSize_.x, index / layerSize_.x} - direction * amount;
        setValue(index, contains(source) ? before.at(indexOf(source)) : emptyTile);
    }
    setLocked(true);
}

TileLayer::Margins TileLayer::trim() {
    int2 low = layerSize_;
    int2 end;
    for (int index = 0; index < tileCount(); ++index) {
        if (tiles[index] >= 0) {
            const int2 cell{index % layerSize_.x, index / layerSize_.x};
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            end = {std::max(end.x, cell.x + 1), std::max(end.y, cell.y + 1)};
        }
    }
    end = end.area() == 0 ? low : end;
    const Margins margins{low.x, layerSize_.x - end.x, low.y, layerSize_.y - end.y};
    moveLeft(low.x);
    moveDown(low.y);
    setLayerSize(end - low);
    return margins;
}

void TileLayer::copyTiles(int2 oldSize, int2 newSize, int2 offset) {
    std::vector<int> converted = createEmptyTiles(newSize.area());
    for (int y = std::max(offset.y, 0); y < std::min(oldSize.y + offset.y, newSize.y); ++y) {
        for (int x = std::max(offset.x, 0); x < std::min(oldSize.x + offset.x, newSize.x); ++x) {
            converted[x + y * newSize.x] = tiles.at(x - offset.x + (y - offset.y) * oldSize.x);
        }
    }
    tiles = std::move(converted);
}

void TileLayer::refit(int2 cell, bool considerEdgesFilled) {
    const TileMap1::TileSet& atlas = TileMap1::TileSet::require(tileSet_);
    if (const auto* owner = TileMap1::TileTerrain::findOwner(atlas, getValue(cell))) {
        owner->putTile(*this, cell, considerEdgesFilled);
    }
}

void TileLayer::refreshTerrains(bool considerEdgesFilled) {
    for (int x = 0; x < layerSize_.x; ++x) {
        for (int y = 0; y < layerSize_.y; ++y) {
            refit({x, y}, considerEdgesFilled);
        }
    }
}

void TileLayer::initColliders(bool openEdges) {
    TileMap1::TerrainColliderGenerator(*this, openEdges).calculateCollidersV3();
}

void TileLayer::refreshColliders(bool openEdges) {
    cleanColliders();
    initColliders(openEdges);
}

void TileLayer::destroyColliders() {
    for (const Ref<engine::Collider3D>& collider : std::exchange(colliders, {})) {
        if (collider) {
            engine::destroy(collider->object());
        }
    }
}

void TileLayer::describe(engine::TypeBuilder<TileLayer>& type) {
    type.field("uvs", &TileLayer::uvs_)
        .field("mf", &TileLayer::mf)
        .field("colliders", &TileLayer::colliders)
        .field("meshId", &TileLayer::meshId)
        .field("tiles", &TileLayer::tiles)
        .field("layerSize", &TileLayer::layerSize_)
        .field("tileSet", &TileLayer::tileSet_)
        .field("flags", &TileLayer::flags);
}
ENGINE_REGISTER(TileLayer);

}  // namespace quillon
