/*
 * Copies the engine's layer matrix into a flat list of flags and back again, and describes both
 * types to the engine. Reading and writing walk the pairs in one shared order, so a flag's index
 * means the same pair in both directions.
 */
#include "physics/physics_data.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

namespace {

// Pair (first, second) gets index first * (first + 1) / 2 + second, so (2, 1) has index 4.
void forEachLayerPair(engine::FunctionRef<void(int first, int second, int index)> visit) {
    int index = 0;
    for (int first = 0; first < LayerData::LayerCount; ++first) {
        for (int second = 0; second <= first; ++second) {
            visit(first, second, index++);
        }
    }
}

}  // namespace

void LayerData::initCollisionInfo() {
    collisionInfo.assign(LayerCount * (LayerCount + 1) / 2, false);
}

// The list must have been sized beforehand, as at() throws on an empty one.
void LayerData::readCollisionData() {
    forEachLayerPair([this](int first, int second, int index) {
        collisionInfo.at(index) = !engine::physics::layersMeet(first, second);
    });
}

void LayerData::writeCollisionData() const {
    forEachLayerPair([this](int first, int second, int index) {
        engine::physics::setLayersMeet(first, second, !collisionInfo.at(index));
    });
}

void LayerData::describe(engine::TypeBuilder<LayerData>& type) {
    type.field("collisionInfo", &LayerData::collisionInfo)
        .method("initCollisionInfo", &LayerData::initCollisionInfo)
        .method("readCollisionData", &LayerData::readCollisionData)
        .method("writeCollisionData", &LayerData::writeCollisionData);
}
ENGINE_REGISTER(LayerData);

void NVPhysicsMaterial2DPair::describe(engine::TypeBuilder<NVPhysicsMaterial2DPair>& type) {
    type.field("dynamicMat", &NVPhysicsMaterial2DPair::dynamicMat)
        .field("staticMat", &NVPhysicsMaterial2DPair::staticMat);
}
ENGINE_REGISTER(NVPhysicsMaterial2DPair);

}  // namespace quillon
