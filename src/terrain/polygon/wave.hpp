#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "terrain/polygon/layer_extension.hpp"

namespace quillon {

/// The presets by which terrain sways.
class TM2WaveData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "TilemapV2/waves";

    struct WaveInfo {
        engine::Curve waveCurve;         ///< From the phase to a bone's sideways offset.
        engine::Curve colorCurve;        ///< From that offset to the bone's tilt, in radians.
        float xdelay = 0.0f;             ///< Seconds for each unit of x.
        float ydelay = 0.0f;             ///< Seconds for each unit of the layer's y.
        Ref<engine::Material> material;  ///< When set, takes the place of the sheet's.
        std::string name;
        float timeMultiplayer = 0.1f;

        float velocity() const { return 1.0f / xdelay; }
        void setVelocity(float velocity) { xdelay = 1.0f / velocity; }
        std::string toString() const { return name; }
        static void describe(engine::TypeBuilder<WaveInfo>& type);
    };
    using WaveInfoList = Norvak::ConstantIndexedList<WaveInfo>;

    WaveInfoList waveInfos;

    static Ref<TM2WaveData> Shared();
    static Ref<TM2WaveData> construct() { return engine::createAsset<TM2WaveData>(); }

    static void describe(engine::TypeBuilder<TM2WaveData>& type);
};

/// Makes what stands out of a layer's edge sway, on one bone for each point of the outline. The
/// layer's own renderer should be authored disabled.
class TM2LayerWave : public TM2LayerExtension {
public:
    struct BoneInfo {
        Ref<engine::Transform> tr;
    };

    Ref<engine::SkinnedMeshRenderer> skin;
    int waveInfoId = 0;

    /// Null when there is no such preset; the layer then stands still.
    const TM2WaveData::WaveInfo* waveInfo() const;
    const std::vector<BoneInfo>& bones() const { return bones_; }

    void extend(TM2Layer& layer, const TM2LayerHelper::LayerMeshes& meshes,
                const TM2LayerHelper::MeshSkeleton& skeleton) override;

    static void describe(engine::TypeBuilder<TM2LayerWave>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    void makeBones(const TM2LayerHelper::MeshSkeleton& skeleton, engine::Mesh& mesh);
    void usePresetMaterial();

    std::vector<BoneInfo> bones_;
    Ref<TM2Layer> layer_;
};

}  // namespace quillon
