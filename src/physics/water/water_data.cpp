/*
 * Holds the water presets by id and gives access to the shared catalogue that NVWater reads its
 * materials, particles and default values from. updateDatas goes through the presets and writes
 * each one's render queue into its material.
 */
#include "physics/water/water_data.hpp"

#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "platform/singleton.hpp"

namespace quillon {

void NVWaterData::WaterInfo::refreshMaterial() const {
    // The queue is set on the material itself, so it affects everything drawn with that material.
    // A preset without one is skipped.
    if (sharedMaterial) {
        sharedMaterial->setRenderQueue(renderQueue);
    }
}

Ref<NVWaterData> NVWaterData::Shared() {
    // NVWater::WaterResource checks this result before searching it, and treats a missing
    // catalogue like an unknown id.
    return sharedAsset<NVWaterData>(RESOURCE_PATH);
}

void NVWaterData::updateDatas() const {
    for (const auto& [id, info] : waterInfos) {
        // If two presets share a material, the one visited last decides its queue.
        info.refreshMaterial();
    }
}

void NVWaterData::WaterInfo::describe(engine::TypeBuilder<WaterInfo>& type) {
    type.field("name", &WaterInfo::name)
        .field("defaultTextureScale", &WaterInfo::defaultTextureScale)
        .field("defaultPieceLength", &WaterInfo::defaultPieceLength)
        .field("defaultMaxAmplitude", &WaterInfo::defaultMaxAmplitude)
        .field("defaultMaxVelocityTimesMass", &WaterInfo::defaultMaxVelocityTimesMass)
        .field("renderQueue", &WaterInfo::renderQueue)
        .field("splash", &WaterInfo::splash)
        .field("airBubles", &WaterInfo::airBubles)
        .field("sharedMaterial", &WaterInfo::sharedMaterial)
        .field("defaultDrag", &WaterInfo::defaultDrag)
        .field("defaultAttack", &WaterInfo::defaultAttack)
        .field("defaultTopTextureScale", &WaterInfo::defaultTopTextureScale)
        .field("defaultRandomWave", &WaterInfo::defaultRandomWave);
}

void NVWaterData::describe(engine::TypeBuilder<NVWaterData>& type) {
    type.field("waterInfos", &NVWaterData::waterInfos);
}
ENGINE_REGISTER(NVWaterData);

}  // namespace quillon
