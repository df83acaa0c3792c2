/*
 * Routes numbered inputs from the level graph to components inside a spawned character. The
 * spawner's `init` replaces the template in `res` by the instance, listens for its death and then
 * fires both outputs. Later inputs go through `res` to the slot with that number. Which rewards
 * are spent is kept as bits in `modes`, beside the authored ones.
 */
#include "enemies/spawners/wired_character.hpp"

#include "enemies/facing.hpp"
#include "enemies/spawners/game_character.hpp"
#include "engine/physics/all.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {

Value NVSlotfulCharacter::handleInput(int port, const Value& payload) {
    if (port < 0 || port >= std::ssize(slots)) {
        return {};
    }
    // The port picks the slot, and the slot picks the port inside: if slot 2 has `inputSlotIndex`
    // 4, input 2 arrives there as 4.
    return slots[port].slotful->handleInput(slots[port].inputSlotIndex, payload);
}

void NVSlotfulCharacter::SlotData::describe(engine::TypeBuilder<SlotData>& type) {
    type.field("inputSlotIndex", &SlotData::inputSlotIndex).field("slotful", &SlotData::slotful);
}

void NVSlotfulCharacter::describe(engine::TypeBuilder<NVSlotfulCharacter>& type) {
    type.field("slots", &NVSlotfulCharacter::slots).field("rb", &NVSlotfulCharacter::rb);
}
ENGINE_REGISTER(NVSlotfulCharacter);

void NVSlotfulCharacterSpawner::init(KXMap& map) {
    const Ref<engine::Transform> spawned = spawnObject(&map.transform());
    if (!spawned) {
        return;
    }
    // From here on `res` is the instance. `spawnObject` needed the template in it, so it had to
    // run first.
    res = spawned->component<NVSlotfulCharacter>();
    // Added before the triggers are fired, so that a death they bring about is still rewarded.
    res->component<NVWalkingGameCharacter>()->onEvent.add(
        bind([this, level = Ref<KXMap>(map)](NVWalkingGameCharacter& character,
                                             NVWalkingGameCharacter::Event event) {
            if (event == NVWalkingGameCharacter::Event::Died) {
                reward(character, *level);
            }
        }));
    fireTrigger(Out::Transform, spawned);
    fireTrigger(Out::Body, res->rb);
}

Value NVSlotfulCharacterSpawner::handleInput(int port, const Value& payload) {
    // Until `init` has run, `res` is the template, and an input passed on to it would act on the
    // template itself.
    const bool spawned = res && !res->object().isTemplate();
    return spawned ? res->handleInput(port, payload) : Value();
}

Ref<engine::Transform> NVSlotfulCharacterSpawner::spawnObject(engine::Transform* under) {
    if (!res) {
        return nullptr;
    }
    engine::Transform& spawned = engine::instantiate(res, under)->tr();
    spawned.setLocalPosition(pos3());
    setFlipped(spawned, hasMode(Flipped));
    return spawned;
}

void NVSlotfulCharacterSpawner::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    setFlipped(spawned, hasMode(Flipped));
}

void NVSlotfulCharacterSpawner::reward(NVWalkingGameCharacter& dead, KXMap& map) {
    if (!hasMode(CoinCollected)) {
        // Set before the coins are handed over, so that whatever `takeCoin` leads to finds them
        // already paid.
        setMode(CoinCollected, true);
        map.takeCoin(this, dead.center(), KXGameValues::Shared()->gamePlayCoinPerMonster);
    }
    // The roll is skipped once the bit is set. Authored modes of 9, Flipped and HealCollected,
    // therefore give coins but no heal.
    setMode(HealCollected, hasMode(HealCollected) || KXGameCharacter::dropHeal(dead, map));
}

void NVSlotfulCharacterSpawner::describe(engine::TypeBuilder<NVSlotfulCharacterSpawner>& type) {
    type.base<WithDepth<KXModifierPos>>()
        .field("res", &NVSlotfulCharacterSpawner::res)
        .field("modes", &NVSlotfulCharacterSpawner::modes);
}
ENGINE_REGISTER(NVSlotfulCharacterSpawner);

}  // namespace quillon
