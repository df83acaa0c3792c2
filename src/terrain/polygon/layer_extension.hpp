#pragma once

#include "terrain/polygon/layer.hpp"

namespace quillon {

/// Reworks the meshes of the terrain layer on its object, each time they have been generated.
class TM2LayerExtension : public engine::Component {
public:
    virtual void extend(TM2Layer& layer, const TM2LayerHelper::LayerMeshes& meshes,
                        const TM2LayerHelper::MeshSkeleton& skeleton) = 0;
};

}  // namespace quillon
