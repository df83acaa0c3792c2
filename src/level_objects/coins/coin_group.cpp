/*
 * Spawns a group's coins from a pool, lets them be collected and remembers which ones were. Each
 * point has a record at the same index in instances_, and that index runs through spawning,
 * pick-up, triggers and saves. Coins come at the start or on an input, and each of these ways goes
 * through spawnCoin, which refuses a taken coin. A pick-up and a restored state both end in
 * setCoinTaken, which pools the coin and fires the triggers. init has to run before any coin is
 * spawned, as it sizes the records and finds the carrier.
 */
#include "level_objects/coins/coin_group.hpp"

#include <algorithm>

#include "engine/physics/body.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/actions/settling.hpp"
#include "foundation/layers.hpp"
#include "foundation/maths/vector_collections.hpp"
#include "game/level/map.hpp"
#include "game/resources/resources.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/coins/coin.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "logic/graph/map_object.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

namespace {

constexpr float streamTimePerCoin = 0.1f;
constexpr float burstGap = 0.01f;
constexpr float burstFlightTime = 0.25f;

float easeOut(float progress) {
    return AbstractAction::BendProgress(AbstractAction::MoveType::EaseOut, progress);
}

void returnToPool(Ref<KXCoinBehaviour>& shown) {
    if (shown) {
        // Cleared first, so that the coin, once in use elsewhere, no longer calls into this group.
        shown->component<Trigger2DEnterExitNotifier>()->TriggerEnterAction = nullptr;
        KXResources::Shared().deleteCollectableGold(*shown);
    }
    shown = nullptr;
}

}  // namespace

void KXMapCoins::init(KXMap& map) {
    map_ = map;
    instances_.assign(points.size(), {});
    coinsLeft_ = CoinCount();
    if (!parentTr_) {
        parentTr_ = getTransformForEditor(&map);
    }
    parentRb_ = parentTr_->component<engine::Body>();
}

void KXMapCoins::whenStarted() {
    for (int index = 0; index < std::ssize(instances_); ++index) {
        spawnCoin(index);
    }
}

Value KXMapCoins::handleInput(int port, const Value& payload) {
    const In input{port};
    if (input != In::SetParent && Settling::now()) {
        // However they were to come, a settling level has them in their places, unannounced.
        for (int index = 0; index < std::ssize(instances_); ++index) {
            spawnCoin(index);
        }
        return {};
    }
    switch (input) {
        case In::StreamFrom:
            spawnFromPoint3(payload.asVector());
            break;
        case In::BurstFrom:
            spawnFromPoint4(payload.asVector());
            break;
        case In::AppearInOrder:
            startRoutine(spawnOrdered());
            break;
        default:
            rideOn(*payload.asObject<engine::Transform>());
    }
    return {};
}

bool KXMapCoins::spawnCoin(int index) {
    coin& record = instances_.at(index);
    if (record.taken) {
        return false;
    }
    // A coin that is already out goes back first, so a repeated spawn replaces it instead of
    // putting a second one on the same point.
    returnToPool(record.component);
    record.component = KXResources::Shared().instantiateCollectableGold();

    KXCoinBehaviour& shown = *record.component;
    shown.setColorTaken(record.noValue);
    shown.setPosition(toWorld(points[index]));
    shown.object().setLayer(layers::triggers);
    shown.component<Trigger2DEnterExitNotifier>()->TriggerEnterAction =
        bind([this, index] { pickUp(index); });
    shown.setParent(&map_->transform(), parentTr_, parentRb_);
    return true;
}

void KXMapCoins::pickUp(int index) {
    const coin& record = instances_[index];
    if (record.taken) {
        return;
    }
    const auto values = KXGameValues::Shared();
    // The effect needs the coin's position, and setCoinTaken drops the coin, so the effect plays
    // first.
    playEffect(record.noValue ? values->effectCoinTakeNoValue : values->effectCoinTakeIndex,
               record.component->position());
    if (!record.noValue) {
        map_->coinTaken(*this, index);
    }
    setCoinTaken(index);
}

void KXMapCoins::setCoinTaken(int index) {
    coin& record = instances_[index];
    if (record.taken) {
        return;
    }
    // setState comes here too, perhaps before the coin was spawned, which returnToPool allows for;
    // the flag then keeps spawnCoin from making it.
    returnToPool(record.component);
    record.taken = true;
    fireTrigger(Out::CoinTaken, index);
    // The early return above lets a coin count down once, so AllTaken comes with the last coin,
    // after its CoinTaken. A group without points never fires it.
    if (--coinsLeft_ == 0) {
        fireTrigger(Out::AllTaken, this);
    }
}

void KXMapCoins::rideOn(engine::Transform& carrier) {
    const engine::Transform& current = parentTr_ ? *parentTr_ : getTransformForEditor(nullptr);
    // Expresses pos in the new carrier's space so that the group's origin stays put: a world place
    // of (12, 3) becomes (2, 3) under an unturned, unscaled carrier at (10, 0). From then on the
    // points are read along the new carrier's axes.
    pos = carrier.inverseTransformPoint(current.transformPoint(engine::toVec3(pos)));
    parentTr_ = carrier;
    parentRb_ = carrier.component<engine::Body>();
    for (const coin& record : instances_) {
        if (record.component) {
            record.component->setParent(&map_->transform(), parentTr_, parentRb_);
        }
    }
}

Vec3 KXMapCoins::toWorld(Vec2 offset) const {
    return engine::toVec3(parentTr_->transformPoint(engine::toVec3(pos + offset)), z);
}

void KXMapCoins::playEffect(int effect, Vec3 position) const {
    KXGameValues::Shared()->coinEffectCash->PlayEffect(effect, &map_->transform(), position);
}

void KXMapCoins::spawnFromPoint3(Vec3 start) {
    const float duration = streamTimePerCoin * CoinCount();
    const auto flow = ActionEventAdapter::fireSimple(
        duration, bind([this, start, duration, spawned = 0](float progress) mutable {
            flowAlongPoints(start, easeOut(progress) * duration, spawned);
        }));
    flow->onFinish.add(bind([this] {
        for (const coin& record : instances_) {
            if (record.component) {
                record.component->setCollisionEnabled(true);
            }
        }
    }));
}

void KXMapCoins::flowAlongPoints(Vec3 start, float elapsed, int& spawned) {
    const float links = elapsed / streamTimePerCoin;
    // At 0.25 s links is 2.5, and with half a frame's time taken off the sum, three coins are due.
    // Coin 2 is then half-way from start to point 0, coin 1 from point 0 to point 1, and coin 0
    // from point 1 to point 2.
    const int due =
        std::min(engine::truncateToInt(links + 1 - 0.5f * engine::time::delta()), CoinCount());
    for (; spawned < due; ++spawned) {
        if (spawnCoin(spawned)) {
            instances_[spawned].component->setCollisionEnabled(false);
            playEffect(KXGameValues::Shared()->effectCoinSpawn, start);
        }
    }

    // The first coin leads the chain, so the coins end on the points in reverse order.
    Vec3 previous = engine::toVec3(start, z);
    for (int link = 0; link < spawned; ++link) {
        const Vec3 next = toWorld(points[link]);
        if (const auto& shown = instances_[spawned - 1 - link].component) {
            shown->setPosition(engine::lerpUnclamped(previous, next, links - (due - 1)));
        }
        // Moves on even when the link's coin is missing, so the other coins keep to their own
        // links.
        previous = next;
    }
}

void KXMapCoins::spawnFromPoint4(Vec3 start) {
    // Coin number index sets off 0.01 s times index late and flies for 0.25 s. With 10 coins the
    // whole takes 0.35 s and the last one is due at 0.34 s, so there is time for it to land.
    const float duration = burstFlightTime + burstGap * CoinCount();
    ActionEventAdapter::fireSimple(duration, bind([this, start, duration](float progress) {
                                       for (int index = 0; index < CoinCount(); ++index) {
                                           const float flown =
                                               duration * progress - burstGap * index;
                                           if (flown > 0 && !instances_.at(index).taken) {
                                               flyToPoint(index, start, flown / burstFlightTime);
                                           }
                                       }
                                   }));
}

void KXMapCoins::flyToPoint(int index, Vec3 start, float progress) {
    // A reference into the record, so the coin that spawnCoin stores there is seen below. The
    // caller has ruled out taken coins, for which spawnCoin would make none.
    const Ref<KXCoinBehaviour>& shown = instances_[index].component;
    if (!shown) {
        spawnCoin(index);
        playEffect(KXGameValues::Shared()->effectCoinSpawn, start);
        shown->setEnabled(false);
        shown->setInterpolation(true);
    }
    if (progress >= 1) {
        shown->setPosition(toWorld(points[index]));
        shown->setCollisionEnabled(true);
        return;
    }
    // It aims half as far again, and draws back onto its point.
    const float eased = easeOut(progress);
    // The factor shrinks from 1.5 to 1 as eased grows: at 0.5 the aim lies at 1.25 times the
    // point's offset from pos, and the coin is half-way there from start.
    const Vec3 aim = toWorld(points[index] * (eased + 1.5f * (1 - eased)));
    shown->setPosition(engine::lerpUnclamped(engine::toVec3(start, z), aim, eased));
}

engine::Routine KXMapCoins::spawnOrdered() {
    for (int index = 0; index < CoinCount(); ++index) {
        if (spawnCoin(index)) {
            playEffect(KXGameValues::Shared()->effectCoinSpawn,
                       instances_[index].component->position());
        }
        // A taken coin still costs its wait, so the others appear at the same times as in a full
        // group.
        co_await engine::waitSeconds(orderedSpawnPeriod);
    }
}

SavedState KXMapCoins::State() const {
    std::vector<bool> taken;
    for (const coin& record : instances_) {
        taken.push_back(record.taken);
    }
    return {taken};
}

void KXMapCoins::setState(const SavedState& state) {
    if (state.isNone()) {
        return;
    }
    const auto& taken = state.as<std::vector<bool>>();
    // A save may hold more or fewer coins than the group has now; the surplus on either side is
    // left alone.
    for (int index = 0; index < std::min(std::ssize(taken), std::ssize(instances_)); ++index) {
        if (taken[index]) {
            setCoinTaken(index);
        }
    }
}

void KXMapCoins::Serialize(std::vector<bool>& bits, int& index) const {
    for (const coin& record : instances_) {
        // index is a cursor that moves on by one for each coin, so reading must visit the coins in
        // the order of writing. A taken coin, a fresh one and one without value give false, true,
        // false, and Deserialize turns these into noValue true, false, true.
        bits.at(index++) = !record.taken && !record.noValue;
    }
}

void KXMapCoins::Deserialize(const std::vector<bool>& bits, int& index) {
    for (coin& record : instances_) {
        record.noValue = !bits.at(index++);
    }
}

void KXMapCoins::settleIn(const KXMapElements& root) {
    KXMapModifier::settleIn(root);
    parentTr_ = getTransformForEditor(&root);  // A block may hand over its transform before `init`.
}

engine::Transform& KXMapCoins::getTransformForEditor(const KXMapElements* root) const {
    return parent ? parent->tr() : KXMapModifier::getTransformForEditor(root);
}

Vec3 KXMapCoins::getRealPosForEditor(const KXMapElements* root) const {
    return getTransformForEditor(root).transformPoint(engine::toVec3(pos));
}

void KXMapCoins::setRealPosFromEditor(const KXMapElements* root, Vec3 position) {
    pos = getTransformForEditor(root).inverseTransformPoint(position);
}

void KXMapCoins::setParent(const KXMapElements* root, KXMapObject* block) {
    keepingWorldPlacement(root, [&] { parent = block; });
}

void KXMapCoins::centerize() {
    if (const Vec2 centre = VectorCollections::getCenter(points);
        engine::lengthSquared(centre) > 0.001f) {
        // pos and the points shift by opposite amounts: with pos (1, 0) and points (2, 0) and (4,
        // 0), pos becomes (4, 0) and the points (-1, 0) and (1, 0), so the sums are still (3, 0)
        // and (5, 0).
        pos += centre;
        VectorCollections::translate(points, -centre);
    }
}

void KXMapCoins::describe(engine::TypeBuilder<KXMapCoins>& type) {
    type.base<KXMapModifier>()
        .field("points", &KXMapCoins::points)
        .field("pos", &KXMapCoins::pos)
        .field("parent", &KXMapCoins::parent)
        .field("orderedSpawnPeriod", &KXMapCoins::orderedSpawnPeriod)
        .field("z", &KXMapCoins::z);
}
ENGINE_REGISTER(KXMapCoins);

}  // namespace quillon
