#pragma once

#include "physics/regions/light_regions.hpp"

namespace quillon {

/// Light regions whose layer n is the light of the background's colour set n, and fades with it.
class KXLight2DRegions : public Norvak::CollisionDetection::Light2DRegions {
public:
    void init(KXMap& map) override;
    void onBackgroundChange(int colorSetId, float seconds);

private:
    struct animInfo {
        float start = 0.0f;
        float target = 0.0f;
        int layerId = 0;

        float getWeight(float progress) const { return start + (target - start) * progress; }
    };

    void eachFrame() override;

    std::vector<animInfo> fadingLayers_;
    float startTime_ = 0.0f;
    float period_ = 0.0f;
    bool changingColor_ = false;
};

}  // namespace quillon
