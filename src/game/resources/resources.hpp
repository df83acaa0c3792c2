#pragma once

#include "foundation/collections/component_pools.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXCoinBehaviour;
struct Frame;
namespace Norvak {
class SpriteSheet;
}

/// What levels share while the game runs: object pools, gravity ratios and a few frames.
class KXResources {
public:
    enum class CommonType { FireFlowerFire, DragonFlowerFire, GoblinSpear, GoblinNormalArrow };

    // The touch priorities of the screens.
    static constexpr int buttonP_growthManager = 10;
    static constexpr int buttonP_character = 9;
    static constexpr int buttonP_actionMenu = 8;
    static constexpr int buttonP_LevelSelectMenu = 5;
    static constexpr int buttonP_LevelSelectStone = 3;
    static constexpr int buttonP_LevelSelectLand = 2;
    static constexpr int buttonP_LevelSelectHudDescription = 1;
    static constexpr int buttonP_LevelSelectHud = 0;

    Collections::IndexedComponentCash customComponent;
    Collections::NVTemplateCash templateCash;
    std::shared_ptr<Frame> mapExitFrame;  ///< These three are null without the map sheet.
    std::shared_ptr<Frame> deadly1Frame;
    std::shared_ptr<Frame> dragonTailFrame;
    float gravityRate;  ///< The world's gravity over that of the earth.
    float sqrtGravityRate;
    float gravityRateForBase25;
    float sqrtGravityRateForBase25;

    KXResources();

    static KXResources& Shared() { return engine::shared<KXResources>(); }
    /// Null rather than making it.
    static KXResources* SharedUnsafe() { return engine::sharedIfMade<KXResources>(); }

    template <class T>
    static Ref<T> Load(std::string_view path) {
        return engine::load<T>(path);
    }

    /// An instance of the template from its pool, or a new one.
    template <class T>
    Ref<T> instantiateObject(const Ref<T>& original) {
        return templateCash.generateObject(original);
    }
    /// Returns an instance to its template's pool, which destroys what exceeds `limit`.
    void deleteObject(engine::Component& original, engine::Component& instance, int limit);
    void extendObjectCash(engine::Component& original, int amount, engine::Transform* parent);

    static Ref<KXCoinBehaviour> goldRes();
    Ref<KXCoinBehaviour> instantiateCollectableGold();
    void deleteCollectableGold(KXCoinBehaviour& coin);
    void extendGoldCache(int amount, engine::Transform* parent);

    void deleteCustomComponent(CommonType type, engine::Component& component, int limit);
    static int getCustomComponentID(CommonType type);

    static Ref<Norvak::SpriteSheet> MapSheet();
    static Ref<Norvak::SpriteSheet> deadly1Sheet() { return MapSheet(); }
    static Ref<Norvak::SpriteSheet> dragonTailSheet() { return MapSheet(); }

    /// The pooled objects go with the level.
    void levelClosing();

    static float DeviceDiagonalSizeInInches();
    static bool isTablet();
};

}  // namespace quillon
