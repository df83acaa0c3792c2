#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A copy of the layer matrix.
class LayerData : public engine::Component {
public:
    static constexpr int LayerCount = engine::layerCount;

    /// The lower triangle, row by row. True where two layers ignore each other.
    std::vector<bool> collisionInfo;

    void initCollisionInfo();
    void readCollisionData();
    void writeCollisionData() const;

    static void describe(engine::TypeBuilder<LayerData>& type);
};

/// The materials of one surface, moving and at rest.
class NVPhysicsMaterial2DPair : public engine::Asset {
public:
    Ref<engine::PhysicsMaterial> dynamicMat;
    Ref<engine::PhysicsMaterial> staticMat;

    static void describe(engine::TypeBuilder<NVPhysicsMaterial2DPair>& type);
};

}  // namespace quillon
