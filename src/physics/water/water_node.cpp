/*
 * Rebuilds a water block at the start of the level and then places its fish under it. All schools
 * share one fish group, which is made between those two steps because every fish is handed it on
 * creation. Within a school the first fish patrols and the others are tied to it as followers.
 * refreshMesh() can also be called alone, and then it only rebuilds the water.
 */
#include "physics/water/water_node.hpp"

#include "enemies/creatures/fish.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/tuning/game_values.hpp"
#include "physics/water/water.hpp"

namespace quillon {

namespace {

constexpr float shallowestFish = 0.5f;
// A share of the water's depth, not a distance: a lowestY() of -4 puts the limit at 3.
constexpr float deepestFishShare = 0.75f;
// Where a fish swims, seen from its leader.
constexpr float leastBehind = 0.2f;
constexpr float mostBehind = 1.0f;
constexpr float mostAside = 0.5f;

}  // namespace

void KXWaterComponent::refreshMesh() {
    water->reConstruct();
}

void KXWaterComponent::whenStarted() {
    // First, as building the water destroys whatever is under it.
    refreshMesh();
    water->Skin()->sortingOrder = 0;
    // Without schools no group is made, and fishGroup stays as it was.
    if (fishes.empty()) {
        return;
    }
    fishGroup =
        KXFishGroup::construct(*water, shallowestFish, -deepestFishShare * water->lowestY());
    for (const FishData& school : fishes) {
        spawnSchool(school);
    }
}

void KXWaterComponent::spawnSchool(const FishData& school) const {
    const KXGameValues::FishInfo* info =
        KXGameValues::Shared()->fishResources.find(school.fishType);
    // An unknown type and a type without a fish both end up null here, and cost only this school:
    // the caller goes on with the next.
    const Ref<engine::SceneObject> original = info ? info->fish() : nullptr;
    if (!original) {
        engine::log::error("{}: there is no fish of type {}", logName(), school.fishType);
        return;
    }
    Ref<KXFish> leader;
    for (int i = 0; i < school.count; ++i) {
        const Ref<KXFish> fish = engine::instantiate(original, water->tr)->component<KXFish>();
        fish->groupManager = fishGroup;
        // Null only for the first fish, so a count of 4 gives one leader and three followers, and
        // a count of 0 gives nothing.
        if (leader) {
            const float behind = KXFish::randomf(leastBehind, mostBehind);
            fish->setLeader(*leader, behind, KXFish::randomf(-mostAside, mostAside));
        } else {
            // The patrol takes a start and a width, not two ends: startx 2 and endx 7 become 2 and
            // 5.
            fish->setPatrolParams(school.y, school.startx, school.endx - school.startx);
            leader = fish;
        }
    }
}

void KXWaterComponent::FishData::describe(engine::TypeBuilder<FishData>& type) {
    type.field("fishType", &FishData::fishType)
        .field("count", &FishData::count)
        .field("y", &FishData::y)
        .field("startx", &FishData::startx)
        .field("endx", &FishData::endx);
}

// fishGroup is not listed, as it is made at run time and not set in the data.
void KXWaterComponent::describe(engine::TypeBuilder<KXWaterComponent>& type) {
    type.base<KXMapComponent>()
        .field("water", &KXWaterComponent::water)
        .field("fishes", &KXWaterComponent::fishes)
        .field("minDepth", &KXWaterComponent::minDepth);
}
ENGINE_REGISTER(KXWaterComponent);

}  // namespace quillon
