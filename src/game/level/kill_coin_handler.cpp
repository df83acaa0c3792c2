#include "game/level/kill_coin_handler.hpp"

#include "game/level/map.hpp"
#include "game/resources/resources.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/coins/coin.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {
namespace {

constexpr float burstDelay = 0.13f;
constexpr Vec3 burstOffset{0.0f, 1.0f, 0.0f};
constexpr float speed = 100.0f / 7.0f;
constexpr float gravity = -40.0f;
constexpr float flightZ = -0.1f;

/// Seconds after the burst.
float vanishTime(int coinIndex) {
    return 0.28f + 0.16f * static_cast<float>(coinIndex);
}

Vec2 flightDirection(int coinIndex, int count) {
    const KXGameValues& values = *KXGameValues::Shared();
    const float spread = values.effectKillCoinSpawnDegree;
    const float jitter = values.effectKillCoinSpawnDegreeRandomness / 2.0f;
    const float step = count > 1 ? spread / static_cast<float>(count - 1) : 0.0f;
    const float fromUpright = step * static_cast<float>(coinIndex) - spread / 2.0f;
    return engine::rotated({0.0f, 1.0f}, fromUpright + engine::random::range(-jitter, jitter));
}

}  // namespace

KillCoinHandler::KillCoinHandler(KXMap& map, int capacity) : map_(map) {
    std::generate_n(std::back_inserter(effects), capacity,
                    [] { return std::make_shared<EffectData>(); });
}

void KillCoinHandler::takeCoin(Vec3 position, int amount) {
    const KXGameValues& values = *KXGameValues::Shared();
    values.coinEffectCash->PlayEffect(values.effectCoinEnemyKill, map_->tr, position);
    map_->addAction(burstDelay, {}, bind([this, position, amount] {
                        burst(position + burstOffset, std::min(amount, maxCoins));
                    }));
}

void KillCoinHandler::burst(Vec3 start, int count) {
    if (effects.empty()) {
        effects.push_back(std::make_shared<EffectData>());
    }
    const std::shared_ptr<EffectData> fountain = effects.back();
    effects.pop_back();

    for (int i = 0; i < count; ++i) {
        const Ref<KXCoinBehaviour> coin = KXResources::Shared().instantiateCollectableGold();
        coin->setInterpolation(true);
        coin->setParent(map_->tr, map_->tr, nullptr);
        coin->setPosition(start);
        fountain->t_coins[i] = coin;
        fountain->t_targets[i] = flightDirection(i, count);
    }

    const float duration = vanishTime(count);
    map_->addAction(duration, bind([this, fountain, duration](float progress) {
                        fly(*fountain, duration * progress);
                    }),
                    bind([this, fountain] {
                        fly(*fountain, engine::infinity);
                        effects.push_back(fountain);
                    }));
}

void KillCoinHandler::fly(EffectData& fountain, float elapsed) const {
    for (int i = 0; i < maxCoins; ++i) {
        Ref<KXCoinBehaviour>& coin = fountain.t_coins[i];
        if (coin && elapsed >= vanishTime(i)) {
            vanish(coin);
        } else if (coin) {
            const Vec2 velocity = fountain.t_targets[i] * speed + Vec2(0.0f, elapsed * gravity);
            coin->setPosition(
                {Vec2(coin->position()) + velocity * engine::time::stepLength, flightZ});
        }
    }
}

void KillCoinHandler::vanish(Ref<KXCoinBehaviour>& coin) const {
    const Vec3 position = coin->position();
    KXResources::Shared().deleteCollectableGold(*std::exchange(coin, nullptr));
    const KXGameValues& values = *KXGameValues::Shared();
    values.coinEffectCash->PlayEffect(values.effectCoinTakeSilent, map_->tr, position);
}

}  // namespace quillon
