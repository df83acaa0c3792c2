#pragma once

#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

class KXFishGroup;
class NVWater;

/// The node of a water block: builds the water when the level starts, and stocks it with fish.
class KXWaterComponent : public KXMapComponent, public KXMap::HasMeshToRefresh {
public:
    /// One school, and the band that its leader patrols.
    struct FishData {
        int fishType = 0;  ///< In the tuning asset's fish table.
        int count = 0;
        float y = 0.0f;
        float startx = 0.0f;
        float endx = 0.0f;

        static void describe(engine::TypeBuilder<FishData>& type);
    };

    Ref<NVWater> water;
    std::vector<FishData> fishes;
    float minDepth = 0.25f;
    Ref<KXFishGroup> fishGroup;

    std::string getMeshRefresherEditorType() const override { return "EKXWaterComponent"; }
    void refreshMesh() override;

    static void describe(engine::TypeBuilder<KXWaterComponent>& type);

private:
    void whenStarted() override;
    void spawnSchool(const FishData& school) const;
};

}  // namespace quillon
