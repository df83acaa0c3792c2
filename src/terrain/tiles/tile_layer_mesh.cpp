#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "terrain/tiles/shared_data.hpp"
#include "terrain/tiles/tile_layer.hpp"

namespace quillon {
namespace {

constexpr int verticesPerCell = 4;

}  // namespace

void TileLayer::whenCreated() {
    ensureInit();
    mf->setSharedMaterial(TileMap1::TileSet::require(tileSet_).Material());
    if (const Ref<engine::Mesh> stored = storedMesh()) {
        mf->mesh = stored;
    } else if (tiles.empty()) {
        return;
    } else {
        // Not in a mesh that came along with a copy, which is still its original's.
        mf->mesh = nullptr;
        set(allDirty, true);
    }
    setLocked(true);
}

void TileLayer::ensureInit() {
    if (!mf) {
        mf = OrvexExtensionMethods::getOrAddComponent<engine::MeshRenderer>(*this);
    }
    // A layer may carry its stored mesh in place of its cells.
    if (tiles.empty() && !storedMesh()) {
        layerSize_ = {};
        ensureMesh();
    }
}

Ref<engine::Mesh> TileLayer::storedMesh() const {
    const LayerMeshPair* entry = SharedData::shared()->meshes.find(meshId);
    return entry ? entry->mesh : nullptr;
}

void TileLayer::resetForEditor() {
    ensureInit();
    ensureMesh();
}

Ref<engine::Mesh> TileLayer::mesh() {
    ensureMesh();
    return mf->mesh;
}

bool TileLayer::ensureMesh() {
    if (mf->mesh) {
        return false;
    }
    mf->mesh = engine::createAsset<engine::Mesh>();
    set(allDirty, true);
    return true;
}

void TileLayer::setLocked(bool value) {
    set(locked, value);
    mf->setSharedMaterial(TileMap1::TileSet::require(tileSet_).Material());
    if (!value || !hasUsableTileMap()) {
        return;
    }
    ensureMesh();
    if (take(verticesDirty)) {
        refreshVertices();
    }
    if (take(uvsDirty)) {
        refreshUvs();
    }
    if (take(copyUvsCash)) {
        mf->mesh->uvs = uvs_;
    }
    if (take(trianglesDirty)) {
        refreshTriangles();
    }
}

bool TileLayer::take(Flag flag) {
    const bool wasSet = has(flag);
    set(flag, false);
    return wasSet;
}

void TileLayer::refreshVertices() {
    const Vec2 tile = TileSet()->TileSize().toVector();
    const Vec2 origin = LocalRect().min();
    std::vector<Vec3> vertices;
    for (int index = 0; index < layerSize_.area(); ++index) {
        const Vec2 base = origin + tile * Vec2(index % layerSize_.x, index / layerSize_.x);
        for (const Vec2& corner : {Vec2(0.0f, tile.y), tile, Vec2(tile.x, 0.0f), Vec2()}) {
            vertices.push_back(engine::toVec3(base + corner));
        }
    }
    engine::Mesh& shown = *mf->mesh;
    shown.triangles.clear();
    shown.normals.assign(vertices.size(), {});
    shown.setVertices(std::move(vertices));
    shown.fillColors({});
}

void TileLayer::refreshUvs() {
    uvs_.assign(verticesPerCell * tiles.size(), {});
    for (int cell = 0; cell < tileCount(); ++cell) {
        putUvValues(cell);
    }
}

void TileLayer::putUvValues(int cell) {
    if (uvs_.size() != verticesPerCell * tiles.size()) {
        // The cache is of another size, or was not stored; the next refresh makes all of it.
        set(uvsDirty, true);
        return;
    }
    if (tiles[cell] < 0) {
        return;
    }
    const TileMap1::TileSet& atlas = TileMap1::TileSet::require(tileSet_);
    const Vec2 tile = atlas.TileSize().toVector();
    const Vec2 topLeft = atlas.cornerOf(tiles[cell]);
    int vertex = verticesPerCell * cell;
    for (const Vec2& corner : {Vec2(), Vec2(tile.x, 0.0f), tile, Vec2(0.0f, tile.y)}) {
        uvs_[vertex++] = topLeft + corner;
    }
}

void TileLayer::refreshTriangles() {
    std::vector<int>& triangles = mf->mesh->triangles;
    triangles.clear();
    for (int cell = 0; cell < tileCount(); ++cell) {
        if (const int first = verticesPerCell * cell; tiles[cell] >= 0) {
            triangles.insert(triangles.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
}

Ref<engine::Mesh> TileLayer::cashMesh(int& index) {
    setLocked(true);
    meshList& stored = SharedData::shared()->meshes;
    if (LayerMeshPair* entry = stored.find(meshId); entry && entry->layer == this) {
        entry->mesh = mesh();
    } else {
        meshId = stored.addElement({mesh(), this});
    }
    index = meshId;
    return mesh();
}

}  // namespace quillon
