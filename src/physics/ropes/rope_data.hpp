#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

/// The catalogue of rope presets.
class NVRopeData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/Ropes";

    /// How close a climber may come to the ends.
    struct TipOffsets {
        float top = 3.2f;
        float horizontal = 0.8f;
        float bottom = 0.5f;

        static void describe(engine::TypeBuilder<TipOffsets>& type);
    };

    enum RopeEndings : int { Start = 1, End = 2, Empty = 4 };

    struct RopeInfo {
        std::string name;
        std::string tag;  ///< The sound switch value of climbing it.
        float defaultWidth = 1.0f;
        float defaultColliderWidth = 0.5f;
        float defaultTextureScale = 1.0f;
        float defaultPieceLength = 0.5f;
        float defaultPieceAngularDrag = 0.05f;
        float defaultPieceDrag = 0.15f;
        TipOffsets tipOffsets;
        float defaultPieceMass = 0.2f;
        float textureTileScale = 1.0f;
        /// Of a river: one for a body that enters, and one that follows it.
        std::vector<NVFullEffectPlayInfo> helperEffects;
        Ref<engine::PhysicsMaterial> physicsMaterial;
        RopeEndings endings = {};  ///< Which tips it shows.
        /// The presets from which a rope can change to this one and keep its own values.
        std::vector<int> canUseSameProperties;
        bool hasColors = false;
        /// The strip lies in the left half; the start tip upper right, and the end tip below it.
        Ref<engine::Material> sharedMaterial;
        int textureAnimFrameCount = -1;
        float textureAnimFramePerSecond = 8.0f;
        float uvXCenter = 0.25f;

        bool hasEnding(RopeEndings ending) const { return (endings & ending) != 0; }
        bool hasTextureAnim() const { return textureAnimFrameCount > 0; }
        bool useSameProperties(int oldId) const;
        void refreshMaterial() const;
        const std::string& ToString() const { return name; }

        static void describe(engine::TypeBuilder<RopeInfo>& type);
    };
    using RopeInfoList = Norvak::ConstantIndexedList<RopeInfo>;

    RopeInfoList ropeInfos;

    static Ref<NVRopeData> Shared();
    static Ref<NVRopeData> construct() { return engine::createAsset<NVRopeData>(); }

    static void describe(engine::TypeBuilder<NVRopeData>& type);

private:
    void whenLoaded() override;
};

}  // namespace quillon
