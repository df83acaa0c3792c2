/*
 * Wires the events of a newly opened level to the progress manager and the HUD, and plays out what
 * follows a death. listenTo runs before the level is initialised, and only when the load brought
 * no handlers of its own. A death first ends the recording and the growing of mushrooms, then
 * either leaves the sub-level or reopens the level at its last checkpoint.
 */
#include "foundation/actions/wait_sec.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/completion_info.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/social/achievement_handler.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/overlays/item_take_menu.hpp"
#include "menus/menu_manager.hpp"
#include "platform/social/achievements.hpp"

namespace quillon {
namespace {

constexpr float deathDelay = 0.7f;  ///< Seconds of game time.

}  // namespace

void KXLevelContext::listenTo(KXMap& map) {
    map.completed.add(bind(&KXLevelContext::currentMap_completed));
    map.died.add(bind([this](KXCharacter::TakeDamageReason reason) {
        currentMap_died(reason == KXCharacter::TakeDamageReason::PlayerWill);
    }));
    map.checkpointReached.add(bind([this](KXMapCheckpoint* checkpoint) {
        // The HUD speaks only once the outcome is known, which for a level with a path is when its
        // save has landed or failed.
        levelProgress_->checkpointReached(checkpoint, bind([this](bool saved) {
                                              if (saved) {
                                                  menuManager->gameHud->gameIsSaved();
                                              } else {
                                                  menuManager->gameHud->gameIsNotSaved();
                                              }
                                          }));
    }));
    map.enteringSubLevel.add(bind([this](KXMap& /*from*/, int subLevel, bool counts) {
        levelProgress_->enterSubLevel(subLevel, counts);
    }));
    map.showItem = bind([this](const KXMap::ItemTakenArgs& item) {
        namespace Cash = ResourceCash::Cash;
        menuManager->gameHud->weaponTaken();
        Cash::Instantiate(Cash::Quillon_menu_templates__item_alma_menusu_template_KXItemTakeMenu)
            ->showItem(*CurrentMap(), item.itemType, item.itemId, item.itemPickedByUser);
        return true;
    });
    map.requestModifyingState.add(
        levelProgress_->bind(&KXLevelProgressManager::requestModifyingState));
}

void KXLevelContext::afterDelayInThisLevel(float seconds, Callback<> action) {
    // The level is remembered as it is now and compared after the wait. If the player restarts
    // within the 0.7 seconds after a death, CurrentMap() is none or another level by then, and the
    // death reopens nothing.
    WaitSec::ExecureDelayed(seconds, bind([this, map = CurrentMap(), action] {
                                if (map && map == CurrentMap()) {
                                    action();
                                }
                            }));
}

void KXLevelContext::currentMap_died(bool playersChoice) {
    finishRecording();
    setMushroomGrowEnabled(false);
    KXAchievementHandler::countToward(achievementIds::death);
    // A death that the player asked for is not kept waiting.
    if (playersChoice) {
        _triggerDied(true);
    } else {
        afterDelayInThisLevel(deathDelay, bind([this] { _triggerDied(false); }));
    }
}

void KXLevelContext::_triggerDied(bool playersChoice) {
    if (levelProgress_->isCurrentSubLevel()) {
        levelProgress_->exitFromSubLevel(false, playersChoice);
    } else {
        returnToCheckpoint(OpeningReason::LifeLost);
    }
}

}  // namespace quillon
