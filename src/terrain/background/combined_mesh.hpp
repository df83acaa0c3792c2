#pragma once

#include <map>

#include "foundation/actions/timed_callbacks.hpp"
#include "terrain/background/mesh_combiner.hpp"

namespace quillon {

/// A merged mesh whose items can be recoloured. Changes wait until it is seen.
class SBCombinedMesh : public engine::Component {
public:
    std::vector<Color> colors;
    Ref<engine::Mesh> mesh;
    Ref<SBMeshCombinerRuntime> runtime;
    Ref<engine::Renderer> Renderer;

    void needUpdateColors(SBMeshCombiner::ItemInfo& item);
    /// Applies the waiting changes if the mesh is seen.
    void refreshMesh();
    void updateColorArray();

private:
    void whenBecameVisible() override { refreshMesh(); }

    std::map<int, Ref<SBMeshCombiner::ItemInfo>> items_;  ///< The changed ones, by instance id.
};

/// Runs a background's colour blends, and applies each frame's changes to its meshes at once.
class SBMeshCombinerRuntime : public engine::Component {
public:
    NVActionManager actionManager;

    void addItem(SBCombinedMesh& mesh) { dirtyList_.emplace_back(mesh); }

private:
    void eachFrame() override;

    std::vector<Ref<SBCombinedMesh>> dirtyList_;
};

}  // namespace quillon
