/*
 * Spawns a hard coin for the main character to collect, along with a marker that is placed whether
 * or not the coin appears. The start, an input and giveAgain all lead to spawnForGame, which
 * refuses a coin that is already out or collected. init must have set map_ before that, since the
 * map supplies the parent and the statistics and has a say in each pick-up.
 */
#include "level_objects/coins/objective_coin.hpp"

#include <algorithm>

#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {

namespace Cash = ResourceCash::Cash;

void KXObjectiveCoinBody::describe(engine::TypeBuilder<KXObjectiveCoinBody>& type) {
    type.base<Trigger2DEnterExitNotifier>()
        .field("pickupSound", &KXObjectiveCoinBody::pickupSound)
        .field("rb", &KXObjectiveCoinBody::rb);
}
ENGINE_REGISTER(KXObjectiveCoinBody);

void KXObjectiveCoin::init(KXMap& map) {
    map_ = map;
}

void KXObjectiveCoin::whenStarted() {
    started_ = true;
    if (autoSpawn || spawnsOnStart_) {
        spawnForGame();
    }
    const auto marker =
        Cash::Instantiate(Cash::Quillon_Characters__objective_coin_back_template_Transform,
                          &getParentTransfom(*map_));
    place(*marker);
    marker->object().setLayer(layers::pickups);
}

void KXObjectiveCoin::giveAgain() {
    // Not before the run's statistics, which say whether it was taken, are back.
    if (started_) {
        spawnForGame();
    } else {
        // Remembered for whenStarted, which then spawns the coin even with autoSpawn off.
        spawnsOnStart_ = true;
    }
}

Value KXObjectiveCoin::handleInput(int, const Value&) {
    spawnForGame();
    return {};
}

void KXObjectiveCoin::spawnForGame() {
    // The flag covers a pick-up in this run, body_ stops a second input from making a double, and
    // the statistics hold the slots collected before.
    if (taken_ || body_ || std::ranges::count(map_->statistics->collectedHardCoins, index) > 0) {
        return;
    }
    body_ = spawnObject(&getParentTransfom(*map_))->component<KXObjectiveCoinBody>();
    body_->TriggerEnterAction = bind(&KXObjectiveCoin::pickUp);
}

Ref<engine::Transform> KXObjectiveCoin::spawnObject(engine::Transform* under) {
    const auto body = Cash::Instantiate(
        Cash::Quillon_Characters__objective_coin_template_KXObjectiveCoinBody, under);
    place(body->transform());
    OrvexExtensionMethods::setLocalZ(body->transform(), z - 0.02f);  // In front of its marker.
    body->object().setLayer(layers::pickups);
    return body->transform();
}

void KXObjectiveCoin::pickUp(engine::Collider& other) {
    const auto walker = NVWalkingGameCharacter::getCharacterFromCollider(&other);
    // hardCoinTaken stands last in the chain, so the map is told just when its main character
    // touches a coin not yet taken. If it answers false, the coin stays and can be touched again.
    if (taken_ || !walker || !map_->isMainCharacter(walker) || !map_->hardCoinTaken(*this)) {
        return;
    }
    taken_ = true;
    engine::audio::postEvent(body_->pickupSound, body_->object());
    // The body is not destroyed here, so its callback is dropped to keep further contacts from
    // coming back to pickUp.
    body_->TriggerEnterAction = nullptr;
}

void KXObjectiveCoin::describe(engine::TypeBuilder<KXObjectiveCoin>& type) {
    type.base<WithDepth>()
        .field("index", &KXObjectiveCoin::index)
        .field("autoSpawn", &KXObjectiveCoin::autoSpawn);
}
ENGINE_REGISTER(KXObjectiveCoin);

}  // namespace quillon
