/*
 * Joins the level's object pools to the game. Coins leave and return to the template pool through
 * one shared template, custom components go back to a second pool that is keyed by number, and
 * closing a level tells both pools. The constructor also compares the world's gravity with two
 * reference values and fetches three frames from the map sheet. The screen helpers at the end are
 * static and need no instance.
 */
#include "game/resources/resources.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/screen.hpp"
#include "game/resources/resource_cash.hpp"
#include "level_objects/coins/coin.hpp"

namespace quillon {
namespace {

constexpr float earthGravity = -9.81f;
constexpr float baseGravity = -25.0f;
constexpr int idleCoinLimit = 500;
constexpr float largestPhoneInches = 6.5f;

}  // namespace

// Each root reads the rate declared just before it, so the order of the fields in the class
// matters. They are worked out once: a world gravity of -19.62 gives a rate of 2 and a root of
// about 1.414, and a later change of gravity does not reach them.
KXResources::KXResources()
    : gravityRate(engine::physics::gravity().y / earthGravity),
      sqrtGravityRate(std::sqrt(gravityRate)),
      gravityRateForBase25(engine::physics::gravity().y / baseGravity),
      sqrtGravityRateForBase25(std::sqrt(gravityRateForBase25)) {
    if (const Ref<Norvak::SpriteSheet> sheet = MapSheet()) {
        mapExitFrame = sheet->getFrame("map_exit.png");
        deadly1Frame = sheet->getFrame("map_deadly1.png");
        dragonTailFrame = sheet->getFrame("dragon_gate_tail.png");
    }
}

void KXResources::deleteObject(engine::Component& original, engine::Component& instance,
                               int limit) {
    templateCash.deleteObject(original, instance, limit);
}

void KXResources::extendObjectCash(engine::Component& original, int amount,
                                   engine::Transform* parent) {
    templateCash.extendCash(original, amount, parent);
}

Ref<KXCoinBehaviour> KXResources::goldRes() {
    return ResourceCash::Cash::Quillon_map_templates__collectable_gold_template_KXCoinBehaviour();
}

Ref<KXCoinBehaviour> KXResources::instantiateCollectableGold() {
    // A pooled coin may have been taken in its earlier use, so both flags are set anew before it
    // is handed out.
    const Ref<KXCoinBehaviour> coin = instantiateObject(goldRes());
    coin->setEnabled(true);
    coin->setColorTaken(false);
    return coin;
}

void KXResources::deleteCollectableGold(KXCoinBehaviour& coin) {
    // The template has to be the one that instantiateCollectableGold draws from, since an instance
    // goes back to the pool of its template.
    deleteObject(*goldRes(), coin, idleCoinLimit);
}

void KXResources::extendGoldCache(int amount, engine::Transform* parent) {
    extendObjectCash(*goldRes(), amount, parent);
}

void KXResources::deleteCustomComponent(CommonType type, engine::Component& component, int limit) {
    customComponent.deleteObject(static_cast<int>(type), limit, component);
}

int KXResources::getCustomComponentID(CommonType type) {
    // The ids stand in the order of CommonType, so GoblinSpear, which is 2, gives 21. A new
    // enumerator needs an id at the same place; without one it falls outside the array and gives
    // 0.
    constexpr std::array idsByType{8, 20, 21, 42};
    const auto index = static_cast<std::size_t>(type);
    return index < idsByType.size() ? idsByType[index] : 0;
}

Ref<Norvak::SpriteSheet> KXResources::MapSheet() {
    return ResourceCash::Cash::Quillon_Terrain_sheets__map_asset_SpriteSheet();
}

void KXResources::levelClosing() {
    customComponent.objectsDeleted();
    templateCash.allObjectsDeleted();
}

float KXResources::DeviceDiagonalSizeInInches() {
    // The diagonal in pixels over the dots per inch: 2048 by 1536 is 2560 pixels, which at 264 dpi
    // makes about 9.7 inches and so a tablet. A screen of exactly the limit still counts as a
    // phone.
    return glm::length(Vec2(engine::screen::size())) / engine::screen::dpiOrDesktop();
}

bool KXResources::isTablet() {
    return DeviceDiagonalSizeInInches() > largestPhoneInches;
}

}  // namespace quillon
