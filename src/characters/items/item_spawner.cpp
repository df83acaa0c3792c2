/*
 * Runs the life of a weapon or shield pickup, from lying in the level to being unlocked in the
 * hero's progress. init places the pickup and listens to its trigger and to the level's checkpoint
 * and completion events. A touch leads to offerTo, which on acceptance moves the state on through
 * setTaken, and saveWeaponIfNecessary then advances it at the following events. State and setState
 * carry that state through a save, so init must have set the map and the pickup before setState
 * runs.
 */
#include "characters/items/item_spawner.hpp"

#include "characters/player/player.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "hud/in_level/game_hud.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "menus/menu_manager.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {

namespace {

namespace Cash = ResourceCash::Cash;

/// Until the hero's hand has reached it.
constexpr float pickUpTime = 0.35f;

}  // namespace

void KXCharacterItemCollectable::describe(engine::TypeBuilder<KXCharacterItemCollectable>& type) {
    type.field("spriteRenderer", &KXCharacterItemCollectable::spriteRenderer)
        .field("effect", &KXCharacterItemCollectable::effect)
        .field("constantEffect", &KXCharacterItemCollectable::constantEffect)
        .field("trigger", &KXCharacterItemCollectable::trigger);
}
ENGINE_REGISTER(KXCharacterItemCollectable);

Ref<KXWeaponData> KXCharacterItemSpawner::weaponData() {
    return Cash::Quillon_menu_templates__weapon_data_asset_KXWeaponData();
}

Ref<KXCharacterItemCollectable> KXCharacterItemSpawner::makePickup(
    engine::Transform* parent) const {
    // The position set below is local, so it counts from this parent.
    const auto pickup = Cash::Instantiate(
        Cash::Quillon_map_templates__collectabe_character_item_template_KXCharacterItemCollectable,
        parent);
    pickup->transform().setLocalPosition(pos3());
    updateSprite(*pickup);
    return pickup;
}

void KXCharacterItemSpawner::updateSprite(KXCharacterItemCollectable& pickup) const {
    // getItemInfo throws for an id outside the list, so an unknown item leaves the template's own
    // sprite in place.
    if (weaponData()->hasItem(weaponType, weaponId)) {
        pickup.spriteRenderer->sprite = weaponData()->getItemInfo(weaponType, weaponId).logo;
    }
}

// Unlike init, this neither keeps the pickup in `item` nor binds offerTo to its trigger.
Ref<engine::Transform> KXCharacterItemSpawner::spawnObject(engine::Transform* parent) {
    return makePickup(parent)->transform();
}

void KXCharacterItemSpawner::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    // The weapon type or id may have changed since the object was spawned, so the logo is looked
    // up again.
    updateSprite(*spawned.component<KXCharacterItemCollectable>());
}

void KXCharacterItemSpawner::init(KXMap& level) {
    map_ = level;
    // Both events share one handler, so an item carried when the level ends is unlocked even if no
    // further checkpoint was reached.
    level.checkpointReached.add(bind(&KXCharacterItemSpawner::saveWeaponIfNecessary));
    level.completed.add(bind(&KXCharacterItemSpawner::saveWeaponIfNecessary));
    item = makePickup(&level.transform());
    item->constantEffect->object().setActive(true);
    item->TriggerEnterAction = bind(&KXCharacterItemSpawner::offerTo);
}

// Takes the touch of any collider, but goes on just when the item is still there, its id is in the
// list and showItemTakeMenu returns true. A refusal changes nothing, so a later touch can offer it
// again.
void KXCharacterItemSpawner::offerTo(engine::Collider& toucher) {
    const Ref<KXCharacter2> hero = KXCharacter2::getCharacterFromCollider(&toucher);
    if (state_ != state::NotTaken || !weaponData()->hasItem(weaponType, weaponId) ||
        !map_->showItemTakeMenu(hero, weaponType, weaponId,
                                bind([this] { fireTrigger(Out::Accepted); }))) {
        return;
    }
    // With saveGame the checkpoint raised below would otherwise unlock the item at once; PreMyTurn
    // uses up that one event. Without saveGame, the next checkpoint to come is already the one
    // that unlocks it.
    setTaken(pickUpTime, saveGame ? state::PreMyTurn : state::MyTurn);
    item->effect->transform().setPosition(hero->worldBottomPos());
    item->effect->object().setActive(true);
    ++map_->statistics->secretFound;
    // This must follow setTaken: a checkpoint handled in the NotTaken state would be ignored by
    // saveWeaponIfNecessary, and a save made then would still show the item lying there.
    if (saveGame) {
        map_->checkPointReached(nullptr);
    }
}

// Stops the glow and the trigger at once, while the picture may stay for visualDelay seconds. A
// new touch is thus barred twice, by the disabled trigger and by the state.
void KXCharacterItemSpawner::setTaken(float visualDelay, state newState) {
    item->constantEffect->object().setActive(false);
    item->trigger->setEnabled(false);
    item->setEnabled(false);
    state_ = newState;

    // Holds the renderer itself, so the delayed call does not have to go through `item`.
    const auto hide = [picture = item->spriteRenderer] { picture->setEnabled(false); };
    if (visualDelay > 0.0f) {
        WaitSec::ExecureDelayed(visualDelay, item->spriteRenderer->bind(hide));
    } else {
        hide();
    }
}

// Moves one step per event. With saveGame the item's own checkpoint turns PreMyTurn into MyTurn,
// and the next event turns MyTurn into Taken and unlocks it. In NotTaken and Taken nothing
// happens, so later events do not unlock it again.
void KXCharacterItemSpawner::saveWeaponIfNecessary() {
    if (state_ == state::PreMyTurn) {
        state_ = state::MyTurn;
    } else if (state_ == state::MyTurn) {
        state_ = state::Taken;
        const KXCharacter2& hero = *map_->character;
        const auto progress = KXLevelContext::Shared()->characterProgress();
        progress->unlockItem(weaponType, weaponId);
        // Stores what the hero has selected now, which need not be this item if he has changed
        // since taking it.
        progress->setCurrentItem(weaponType, weaponType == ItemType::weapon
                                                 ? hero.selectedWeaponId()
                                                 : hero.selectedShieldId());
        KXLevelContext::Shared()->setCharacterProgress(progress);
        // Only now is there a second item to choose from in the inventory.
        KXLevelContext::Shared()->menuManager->gameHud->weaponTaken();
    }
}

SavedState KXCharacterItemSpawner::State() const {
    // Only the save that taking the item causes can find it waiting, before or after our own
    // step to MyTurn as the level's listeners fall. Either way the hero carries the item there.
    return {static_cast<std::uint8_t>(state_ == state::PreMyTurn ? state::MyTurn : state_)};
}

void KXCharacterItemSpawner::setState(const SavedState& saved) {
    state_ = static_cast<state>(saved.as<std::uint8_t>());
    if (state_ == state::PreMyTurn) {
        // A save that reported the waiting state as it stood: he carried the item there too.
        state_ = state::MyTurn;
    }
    if (state_ == state::MyTurn) {
        // The item is not yet unlocked in the progress, so it has to be handed to him again. In
        // the Taken state that has been done, and this is skipped.
        map_->setCharacterItemSilent(weaponType, weaponId);
    }
    if (state_ == state::MyTurn || state_ == state::Taken) {
        // Zero delay hides the picture at once, with no effect played and no secret counted a
        // second time.
        setTaken(0.0f, state_);
        // Tells the graph again, so what hangs on the acceptance is also brought up to date after
        // loading.
        fireTrigger(Out::Accepted);
    }
}

void KXCharacterItemSpawner::describe(engine::TypeBuilder<KXCharacterItemSpawner>& type) {
    type.base<KXModifierPos>()
        .field("weaponId", &KXCharacterItemSpawner::weaponId)
        .field("weaponType", &KXCharacterItemSpawner::weaponType)
        .field("saveGame", &KXCharacterItemSpawner::saveGame);
}
ENGINE_REGISTER(KXCharacterItemSpawner);

}  // namespace quillon
