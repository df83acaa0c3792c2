#pragma once

#include "engine/physics/collision.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXCoinBehaviour;
class KXMap;

/// Shows the coins of a kill: they burst out in a fan, fall to the ground, and vanish one by one.
/// A coin that lies on something that moves rides along, and falls again when it is left
/// without ground.
class KillCoinHandler : public engine::Object {
public:
    static constexpr int maxCoins = 10;

    /// One fountain.
    struct EffectData {
        std::array<Ref<KXCoinBehaviour>, maxCoins> t_coins;
        std::array<Vec2, maxCoins> t_targets;  ///< The directions of flight.
        /// How far each coin's velocity is off its throw: what the ground has taken from it, or
        /// has given it to ride along.
        std::array<Vec2, maxCoins> heldBack;
        std::array<bool, maxCoins> lying{};  ///< Come to rest on the ground.
    };

    std::vector<std::shared_ptr<EffectData>> effects;  ///< Free for the next burst.

    KillCoinHandler(KXMap& map, int capacity);

    /// Shows no more than `maxCoins` of them.
    void takeCoin(Vec3 position, int amount);

private:
    void burst(Vec3 kill, int count);
    void fly(EffectData& fountain, float elapsed);
    void vanish(Ref<KXCoinBehaviour>& coin) const;

    Ref<KXMap> map_;
    std::vector<engine::RayHit> hits_;  ///< Kept from one cast to the next.
};

}  // namespace quillon
