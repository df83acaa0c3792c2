/*
 * Declares an asset holding an indexed list of water presets, each with a name, default tuning
 * values and references to its particle systems and material. Loading it runs updateDatas() by way
 * of whenLoaded(), so whoever loads the asset need not call that method. Since updateDatas() and
 * refreshMaterial() are const, they cannot assign a preset's plain fields, but they can still
 * reach the objects behind its references.
 */
#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// The catalogue of water presets.
class NVWaterData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/Waters";

    struct WaterInfo {
        std::string name;
        float defaultTextureScale = 1.0f;
        float defaultPieceLength = 0.5f;
        float defaultMaxAmplitude = 1.0f;
        float defaultMaxVelocityTimesMass = 15.0f;
        int renderQueue = 2980;
        Ref<engine::ParticleSystem> splash;
        Ref<engine::ParticleSystem> airBubles;
        Ref<engine::Material> sharedMaterial;
        float defaultDrag = 0.0f;
        float defaultAttack = 0.0f;
        float defaultTopTextureScale = 0.0f;
        float defaultRandomWave = 0.0f;

        void refreshMaterial() const;
        // Hands out a reference into the preset, so it must not outlive the preset.
        const std::string& ToString() const { return name; }

        static void describe(engine::TypeBuilder<WaterInfo>& type);
    };
    using WaterInfoList = Norvak::ConstantIndexedList<WaterInfo>;

    WaterInfoList waterInfos;

    static Ref<NVWaterData> Shared();
    static Ref<NVWaterData> construct() { return engine::createAsset<NVWaterData>(); }
    void updateDatas() const;

    static void describe(engine::TypeBuilder<NVWaterData>& type);

private:
    void whenLoaded() override { updateDatas(); }
};

}  // namespace quillon
