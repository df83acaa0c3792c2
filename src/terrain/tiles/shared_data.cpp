#include "terrain/tiles/shared_data.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "platform/singleton.hpp"
#include "terrain/tiles/tile_layer.hpp"

namespace quillon {

Ref<SharedData> SharedData::shared() {
    using namespace TileMap1::Common;
    return sharedAsset<SharedData>(
        fmt::format("{}/{}", SharedDataAssetFolder, SharedDataAssetName));
}

void TileMap1::Common::saveMesh(Ref<engine::Mesh> mesh, int index) {
    getSharedData()->meshes[index].mesh = mesh;
}

std::vector<Ref<engine::Mesh>> TileMap1::Common::deleteUnusuedMeshes() {
    meshList& meshes = getSharedData()->meshes;
    std::vector<Ref<engine::Mesh>> unused;
    for (const auto [id, entry] : meshes) {
        if (!entry.layer) {
            unused.push_back(entry.mesh);
            meshes.removeAt(id);
        }
    }
    return unused;
}

Ref<engine::MeshRenderer> MeshEditor::meshRenderer() const {
    return component<engine::MeshRenderer>();
}

void LayerMeshPair::describe(engine::TypeBuilder<LayerMeshPair>& type) {
    type.field("mesh", &LayerMeshPair::mesh).field("layer", &LayerMeshPair::layer);
}

void SharedData::describe(engine::TypeBuilder<SharedData>& type) {
    type.field("meshes", &SharedData::meshes).field("tileSets", &SharedData::tileSets);
}
ENGINE_REGISTER(SharedData);
ENGINE_REGISTER(TileMap1::MeshCash);

void MeshEditor::describe(engine::TypeBuilder<MeshEditor>& type) {
    type.field("meshId", &MeshEditor::meshId)
        .field("meshName", &MeshEditor::meshName)
        .field("vertices", &MeshEditor::vertices)
        .field("z", &MeshEditor::z);
}
ENGINE_REGISTER(MeshEditor);

}  // namespace quillon
