#include "game/level/kill_coin_handler.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/list_queries.hpp"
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

/// How far ground that has come up into a coin in one step may reach over it, and still lift it
/// onto itself rather than pass through it.
constexpr float liftReach = 0.25f;
/// How far the ground under a lying coin may fall away in one step, and still take it along.
constexpr float holdReach = 0.25f;

using Hits = std::vector<engine::RayHit>;

/// The first ground that a coin meets on its way by `move`, but for the body `riddenOn`. It moves
/// freely out of what it is in, and thin ground holds up only what falls on it from above, as it
/// does the hero.
engine::RayHit groundAhead(Vec2 from, float radius, Vec2 move, Hits& hits,
                           const engine::Body* riddenOn = nullptr) {
    engine::physics::readCircleHits(from, radius, move, glm::length(move),
                                    engine::physics::QueryFilter::solid(layers::groundMask), hits);
    const auto meets = [&](const engine::RayHit& hit) {
        const bool fromAbove = hit.normal.y > 0.0f;
        return hit.distance > 0.0f && (!riddenOn || hit.body.get() != riddenOn) &&
               (fromAbove || hit.collider->layer() != layers::thinGround);
    };
    const auto met = std::ranges::find_if(hits, meets);
    return met == hits.end() ? engine::RayHit() : *met;
}

/// A little above the kill, and never into a roof over it. Ground that it starts in is no roof.
Vec3 burstStart(Vec3 kill, float radius, Hits& hits) {
    const engine::RayHit roof = groundAhead(Vec2(kill), radius, {0.0f, burstRise}, hits);
    const float rise = roof ? std::max(0.0f, roof.distance - clearance) : burstRise;
    return kill + Vec3(0.0f, rise, 0.0f);
}

/// Moves a flying coin on by one step at `thrown`, less what the ground that it met has taken
/// from that, and answers whether it has come to lie. A roof ends its rise, and a wall its way
/// sideways.
bool moveOn(KXCoinBehaviour& coin, Vec2 thrown, Vec2& heldBack, Hits& hits) {
    const Vec2 velocity = thrown - heldBack;
    const Vec2 from(coin.position());
    const Vec2 move = velocity * engine::time::stepLength;
    const engine::RayHit hit = groundAhead(from, coin.radius(), move, hits);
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

/// A floor that holds up a coin: one that has come up into it by no more than `liftReach`, or
/// lies no more than `below` under it. Its distance is from `liftReach` above the coin.
engine::RayHit floorUnder(const KXCoinBehaviour& coin, float below, Hits& hits) {
    const Vec2 above = Vec2(coin.position()) + Vec2(0.0f, liftReach);
    const engine::RayHit hit =
        groundAhead(above, coin.radius(), {0.0f, -(liftReach + below)}, hits);
    return hit && hit.normal.y >= floorNormalY ? hit : engine::RayHit();
}

/// How fast a coin at `at` moves along with the floor, as if it were fixed to it.
Vec2 floorVelocity(const engine::RayHit& floor, Vec2 at) {
    return floor.body ? floor.body->velocityAt(at) : Vec2();
}

/// Seats a lying coin on its floor, and moves it on by one step of the floor's motion, up to
/// other ground that is in the way. Sets `heldBack` so that the coin flies off at the floor's
/// velocity when the floor leaves it.
void rideOn(KXCoinBehaviour& coin, const engine::RayHit& floor, Vec2 thrown, Vec2& heldBack,
            Hits& hits) {
    // The gap to the floor is kept upright, so that a coin on a slope does not creep down it.
    const Vec2 seat = Vec2(coin.position()) + Vec2(0.0f, liftReach - floor.distance) +
                      Vec2(0.0f, clearance / floor.normal.y);
    const Vec2 velocity = floorVelocity(floor, seat);
    heldBack = thrown - velocity;
    const Vec2 move = velocity * engine::time::stepLength;
    if (move == Vec2()) {
        coin.setPosition({seat, flightZ});
        return;
    }
    const engine::RayHit stop = groundAhead(seat, coin.radius(), move, hits, floor.body.get());
    const Vec2 end = stop
                         ? seat + engine::normalized(move) * stop.distance + stop.normal * clearance
                         : seat + move;
    coin.setPosition({end, flightZ});
}

/// Moves a coin on by one step: it flies, or lands, or rides on what it lies on, or falls off it.
void step(KXCoinBehaviour& coin, Vec2 thrown, Vec2& heldBack, bool& lying, Hits& hits) {
    // A flying coin also lands on a floor that has come up into it faster than it rises.
    engine::RayHit floor = floorUnder(coin, lying ? holdReach : 0.0f, hits);
    lying =
        floor && (lying || (thrown - heldBack).y <= floorVelocity(floor, Vec2(coin.position())).y);
    if (!lying && moveOn(coin, thrown, heldBack, hits)) {
        // It has stopped as far off the floor as `clearance`, across the slope.
        floor = floorUnder(coin, 2 * clearance, hits);
        lying = bool(floor);
    }
    if (lying) {
        rideOn(coin, floor, thrown, heldBack, hits);
    }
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
        const Vec3 start = burstStart(kill, fountain->t_coins[0]->radius(), hits_);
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

void KillCoinHandler::fly(EffectData& fountain, float elapsed) {
    for (int i = 0; i < maxCoins; ++i) {
        Ref<KXCoinBehaviour>& coin = fountain.t_coins[i];
        if (!coin) {
            continue;
        }
        if (elapsed >= vanishTime(i)) {
            vanish(coin);
            continue;
        }
        const Vec2 thrown = fountain.t_targets[i] * speed + Vec2(0.0f, elapsed * gravity);
        step(*coin, thrown, fountain.heldBack[i], fountain.lying[i], hits_);
    }
}

void KillCoinHandler::vanish(Ref<KXCoinBehaviour>& coin) const {
    const Vec3 position = coin->position();
    KXResources::Shared().deleteCollectableGold(*std::exchange(coin, nullptr));
    const KXGameValues& values = *KXGameValues::Shared();
    values.coinEffectCash->PlayEffect(values.effectCoinTakeSilent, map_->tr, position);
}

}  // namespace quillon
