/*
 * Loads the mesh catalogue from its resource path and shares the one copy, while each entry
 * answers from the mesh it refers to.
 */
#include "enemies/custom_meshes.hpp"

#include "engine/render/mesh.hpp"

namespace quillon {

namespace {

struct MeshCatalogue {
    Ref<CustomMeshData> data = engine::load<CustomMeshData>(CustomMeshData::ResourcePath);
};

}  // namespace

const std::vector<Vec3>& CustomMeshData::MeshData::vertices() const {
    return mesh->vertices();
}

std::string CustomMeshData::MeshData::name() const {
    const std::string& whole = mesh->assetName();
    // "a_b_c" gives "b_c". Without a "_", find() answers npos, which wraps to 0 when 1 is added,
    // so the whole name is kept.
    return whole.substr(whole.find('_') + 1);
}

Ref<CustomMeshData> CustomMeshData::Shared() {
    return engine::shared<MeshCatalogue>().data;
}

void CustomMeshData::MeshData::describe(engine::TypeBuilder<MeshData>& type) {
    type.field("mesh", &MeshData::mesh);
}

void CustomMeshData::describe(engine::TypeBuilder<CustomMeshData>& type) {
    type.field("meshList", &CustomMeshData::meshList);
}
ENGINE_REGISTER(CustomMeshData);

}  // namespace quillon
