/*
 * Turns a change of background colour set into a fade between light layers. The change records
 * start and target weights, and the frame step moves them until the period is over, marking the
 * characters for recolouring each time.
 */
#include "physics/regions/background_light.hpp"

#include "game/level/map.hpp"
#include "terrain/background/runtime_item_list.hpp"

namespace quillon {

void KXLight2DRegions::init(KXMap& map) {
    Light2DRegions::init(map);
    if (const auto& background = map.runtimeBackgroundItemList) {
        onBackgroundChange(background->currentSetID(), 0.0f);
        background->onBackgroundChange.add(bind(&KXLight2DRegions::onBackgroundChange));
    }
}

void KXLight2DRegions::onBackgroundChange(int colorSetId, float seconds) {
    if (activeLayerIndexes == std::vector{colorSetId}) {
        return;
    }
    // Each fade starts from the present weight, so a change that interrupts another goes on
    // without a jump: 0.4 towards 1 is at 0.7 halfway.
    fadingLayers_ = {{layers.at(colorSetId).weight, 1.0f, colorSetId}};
    for (int other : activeLayerIndexes) {
        if (other != colorSetId) {
            fadingLayers_.push_back({layers[other].weight, 0.0f, other});
        }
    }
    startTime_ = engine::time::now();
    period_ = seconds;
    changingColor_ = true;
}

void KXLight2DRegions::eachFrame() {
    if (!changingColor_) {
        return;
    }
    // A zero period finishes in one step, without dividing by zero.
    const float progress =
        period_ == 0.0f ? 1.0f : std::min(1.0f, (engine::time::now() - startTime_) / period_);
    changingColor_ = progress < 1.0f;
    for (const animInfo& fade : fadingLayers_) {
        setLayerWeiht(fade.layerId, fade.getWeight(progress));
    }
    setCharactersDirty();
}
ENGINE_REGISTER(KXLight2DRegions);

}  // namespace quillon
