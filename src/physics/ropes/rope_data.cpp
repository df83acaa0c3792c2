/*
 * Serves the catalogue of rope presets and describes its fields to the engine. Shared() answers
 * the asset at RESOURCE_PATH, and once a catalogue is loaded, each preset's tile scale is written
 * into its material.
 */
#include "physics/ropes/rope_data.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "platform/singleton.hpp"

namespace quillon {

// Asked of the new preset, with the id of the old one. An empty list answers false.
bool NVRopeData::RopeInfo::useSameProperties(int oldId) const {
    return std::ranges::find(canUseSameProperties, oldId) != canUseSameProperties.end();
}

void NVRopeData::RopeInfo::refreshMaterial() const {
    if (sharedMaterial) {
        // Changes the shared material itself, so if two presets share one, the later in ropeInfos
        // sets the scale for both.
        sharedMaterial->textureScale = Vec2(textureTileScale);
    }
}

Ref<NVRopeData> NVRopeData::Shared() {
    return sharedAsset<NVRopeData>(RESOURCE_PATH);
}

void NVRopeData::whenLoaded() {
    for (const auto& [id, info] : ropeInfos) {
        info.refreshMaterial();
    }
}

// NVRopeClimber::keepOffEnds() reads these as distances along the rope. It swaps top and bottom on
// a rope that rises from its start, and uses `horizontal` at both ends of a level one.
void NVRopeData::TipOffsets::describe(engine::TypeBuilder<TipOffsets>& type) {
    type.field("top", &TipOffsets::top)
        .field("horizontal", &TipOffsets::horizontal)
        .field("bottom", &TipOffsets::bottom);
}

// `endings` is a set of bits: Start and End together are 1 + 2 = 3, and hasEnding() then answers
// true for either.
void NVRopeData::RopeInfo::describe(engine::TypeBuilder<RopeInfo>& type) {
    type.field("name", &RopeInfo::name)
        .field("tag", &RopeInfo::tag)
        .field("defaultWidth", &RopeInfo::defaultWidth)
        .field("defaultColliderWidth", &RopeInfo::defaultColliderWidth)
        .field("defaultTextureScale", &RopeInfo::defaultTextureScale)
        .field("defaultPieceLength", &RopeInfo::defaultPieceLength)
        .field("defaultPieceAngularDrag", &RopeInfo::defaultPieceAngularDrag)
        .field("defaultPieceDrag", &RopeInfo::defaultPieceDrag)
        .field("tipOffsets", &RopeInfo::tipOffsets)
        .field("defaultPieceMass", &RopeInfo::defaultPieceMass)
        .field("textureTileScale", &RopeInfo::textureTileScale)
        .field("helperEffects", &RopeInfo::helperEffects)
        .field("physicsMaterial", &RopeInfo::physicsMaterial)
        .field("endings", &RopeInfo::endings)
        .field("canUseSameProperties", &RopeInfo::canUseSameProperties)
        .field("hasColors", &RopeInfo::hasColors)
        .field("sharedMaterial", &RopeInfo::sharedMaterial)
        .field("textureAnimFrameCount", &RopeInfo::textureAnimFrameCount)
        .field("textureAnimFramePerSecond", &RopeInfo::textureAnimFramePerSecond)
        .field("uvXCenter", &RopeInfo::uvXCenter);
}

void NVRopeData::describe(engine::TypeBuilder<NVRopeData>& type) {
    type.field("ropeInfos", &NVRopeData::ropeInfos);
}
ENGINE_REGISTER(NVRopeData);

}  // namespace quillon
