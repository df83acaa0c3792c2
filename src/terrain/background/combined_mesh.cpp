/*
 * Carries item colour changes into merged meshes. A change marks the item in its mesh and the mesh
 * in the runtime, which each frame advances the blends and then refreshes the marked meshes. A
 * mesh out of sight keeps its marked items until it becomes visible.
 */
#include "terrain/background/combined_mesh.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace quillon {

void SBMeshCombiner::ItemInfo::setColor(Color color) {
    color_ = color;
    updater->needUpdateColors(*this);
}

void SBMeshCombiner::ItemInfo::updateColors() {
    for (int vertex = startVertice; vertex < endVertice; ++vertex) {
        updater->colors.at(vertex) = getColor();
    }
}

void SBMeshCombiner::ItemInfoWithBaseColors::updateColors() {
    for (int vertex = startVertice; vertex < endVertice; ++vertex) {
        // Base colours count from the item's own first vertex: for an item starting at vertex 100,
        // vertex 102 takes entry 2.
        updater->colors.at(vertex) = baseColors.at(vertex - startVertice) * getColor();
    }
}

void SBCombinedMesh::needUpdateColors(SBMeshCombiner::ItemInfo& item) {
    // Keyed by id, so an item recoloured repeatedly is written once.
    items_[item.instanceId()] = item;
    runtime->addItem(*this);
}

void SBCombinedMesh::refreshMesh() {
    if (!items_.empty() && Renderer->isVisible()) {
        updateColorArray();
    }
}

void SBCombinedMesh::updateColorArray() {
    for (const auto& [id, item] : std::exchange(items_, {})) {
        item->updateColors();
    }
    mesh->colors = colors;
}
ENGINE_REGISTER(SBCombinedMesh);

void SBMeshCombinerRuntime::eachFrame() {
    actionManager.Update(engine::time::delta());
    for (const Ref<SBCombinedMesh>& mesh : std::exchange(dirtyList_, {})) {
        mesh->refreshMesh();
    }
}
ENGINE_REGISTER(SBMeshCombinerRuntime);

}  // namespace quillon
