#pragma once

#include "terrain/tiles/tile_set.hpp"

namespace quillon {

/// A tile layer's stored mesh.
struct LayerMeshPair {
    Ref<engine::Mesh> mesh;
    Ref<TileLayer> layer;

    static void describe(engine::TypeBuilder<LayerMeshPair>& type);
};

using meshList = Norvak::ConstantIndexedList<LayerMeshPair>;
using setlist = TileMap1::TileSet::List;

/// What all tile layers share: the atlases, and the meshes that were built ahead.
class SharedData : public engine::Asset {
public:
    meshList meshes;
    setlist tileSets;

    /// None when the content has none.
    static Ref<SharedData> shared();
    static Ref<SharedData> construct() { return engine::createAsset<SharedData>(); }

    static void describe(engine::TypeBuilder<SharedData>& type);
};

namespace TileMap1 {

/// What the editing tools do with the shared data.
namespace Common {

inline constexpr std::string_view SharedDataAssetFolder = "TileMap";
inline constexpr std::string_view SharedDataAssetName = "cash";

inline Ref<SharedData> generateSharedData() {
    return SharedData::construct();
}
inline Ref<SharedData> getSharedData() {
    return SharedData::shared();
}
void saveMesh(Ref<engine::Mesh> mesh, int index);
/// Removes the entries whose layer is gone, and answers their meshes.
std::vector<Ref<engine::Mesh>> deleteUnusuedMeshes();

}  // namespace Common

/// Marks where the editing tools keep mesh files.
class MeshCash : public engine::Asset {
public:
    static constexpr std::string_view PATH{};
};

}  // namespace TileMap1

/// What an editing tool keeps about a mesh that is shaped by hand.
class MeshEditor : public engine::Component {
public:
    int meshId = -1;
    std::string meshName;
    std::vector<Vec3> vertices;
    float z = 0.0f;

    Ref<engine::MeshRenderer> meshRenderer() const;

    static void describe(engine::TypeBuilder<MeshEditor>& type);
};

struct Submesh {
    std::vector<int> triangles;
    int triangleCount = 0;
    int firstVertex = -1;
};

}  // namespace quillon
