#include "game/level/kill_coin_handler.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "game/resources/resources.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/coins/coin.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {
namespace {

constexpr float burstDelay = 0.13f;
constexpr float burstRise = 1.0f;
constexpr float speed = 100.0f / 7.0f;
constexpr float gravity = -40.0f;
constexpr float flightZ = -0.1f;
/// A coin lies on ground that slopes no more than this, as the upward share of its normal.
constexpr float floorNormalY = 0.7f;
/// How far a coin stays off what it meets, so that its next sweep starts outside it.
constexpr float clearance = 0.01f;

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

/// The first ground that a coin meets on its way by `move`. Thin ground holds up only what falls
/// on it from above, as it does the hero.
engine::RayHit groundAhead(Vec2 from, float radius, Vec2 move) {
    using engine::physics::solidCircleCast;
    const float length = glm::length(move);
    const engine::RayHit hit = solidCircleCast(from, radius, move, length, layers::groundMask);
    const bool fromAbove = hit.distance > 0.0f && hit.normal.y > 0.0f;
    if (hit && hit.collider->layer() == layers::thinGround && !fromAbove) {
        constexpr int solidGround = layers::groundMask & ~layers::maskOf(layers::thinGround);
        return solidCircleCast(from, radius, move, length, solidGround);
    }
    return hit;
}

/// A little above the kill, and never into a roof over it. Ground that it already touches is
/// no roof.
Vec3 burstStart(Vec3 kill, float radius) {
    const engine::RayHit roof = groundAhead(Vec2(kill), radius, {0.0f, burstRise});
    const float rise =
        roof && roof.distance > 0.0f ? std::max(0.0f, roof.distance - clearance) : burstRise;
    return kill + Vec3(0.0f, rise, 0.0f);
}

/// Moves a flying coin on by one step at `thrown`, less what the ground that it met has taken
/// from that, and answers whether it has come to lie. A roof ends its rise, and a wall its way
/// sideways.
bool moveOn(KXCoinBehaviour& coin, Vec2 thrown, Vec2& heldBack) {
    const Vec2 velocity = thrown - heldBack;
    const Vec2 from(coin.position());
    const Vec2 move = velocity * engine::time::stepLength;
    const engine::RayHit hit = groundAhead(from, coin.radius(), move);
    if (!hit) {
        coin.setPosition({from + move, flightZ});
        return false;
    }
    const Vec2 touching = from + engine::normalized(move) * hit.distance;
    coin.setPosition({touching + hit.normal * clearance, flightZ});
    if (hit.normal.y >= floorNormalY) {
        return true;
    }
    heldBack += hit.normal * std::min(0.0f, glm::dot(velocity, hit.normal));
    return false;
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
                        burst(position, std::min(amount, maxCoins));
                    }));
}

void KillCoinHandler::burst(Vec3 kill, int count) {
    if (effects.empty()) {
        effects.push_back(std::make_shared<EffectData>());
    }
    const std::shared_ptr<EffectData> fountain = effects.back();
    effects.pop_back();

    for (int i = 0; i < count; ++i) {
        const Ref<KXCoinBehaviour> coin = KXResources::Shared().instantiateCollectableGold();
        coin->setInterpolation(true);
        coin->setParent(map_->tr, map_->tr, nullptr);
        fountain->t_coins[i] = coin;
        fountain->t_targets[i] = flightDirection(i, count);
        fountain->heldBack[i] = {};
        fountain->lying[i] = false;
    }
    if (count > 0) {
        const Vec3 start = burstStart(kill, fountain->t_coins[0]->radius());
        for (int i = 0; i < count; ++i) {
            fountain->t_coins[i]->setPosition(start);
        }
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
        } else if (coin && !fountain.lying[i]) {
            const Vec2 thrown = fountain.t_targets[i] * speed + Vec2(0.0f, elapsed * gravity);
            fountain.lying[i] = moveOn(*coin, thrown, fountain.heldBack[i]);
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
