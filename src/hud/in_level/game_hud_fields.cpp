/*
 * Gives the type builder a name for each HUD member that data or templates may refer to, and
 * registers the HUD class with the engine. `KXGameHud2::describe` lists the fields first and then
 * the click and close handlers, while the nested pause menu has a table of its own and enters the
 * outer one as the single field `pauseMenu`. Members that code fills in, such as the screen
 * manager's callbacks, `weaponMenu` and `marketHud`, are left out on purpose of these tables'
 * scope and have to be set elsewhere before the HUD uses them.
 */
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hard_coin_strip.hpp"
#include "hud/in_level/hud_tutorial.hpp"
#include "hud/in_level/pause_rows.hpp"
#include "hud/overlays/boss_health_bar.hpp"
#include "hud/overlays/objective_description_menu.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "menus/components/rating_bar.hpp"
#include "tools/recording/comment_menu.hpp"

namespace quillon {

// `buttonsOriginalPos` is not in this table, so no value reaches it by name. `PauseMenu::open`
// still reads it to place the buttons of a level with objectives, which means code has to set it
// before the pause menu first opens.
void KXGameHud2::PauseMenu::describe(engine::TypeBuilder<PauseMenu>& type) {
    type.field("objectives", &PauseMenu::objectives)
        .field("buttons", &PauseMenu::buttons)
        .field("restartImage", &PauseMenu::restartImage)
        .field("exitImage", &PauseMenu::exitImage);
}

// Each string repeats its member's name exactly, odd spellings such as `pauseButtoImages`
// included. The compiler does not compare the two, so renaming a member leaves the string as it
// was, and changing a string also means changing whatever refers to it. A new member is not picked
// up by itself: it needs a line here. A value given to `availableButtons` holds only until the
// first accepted press, when `isButtonPressable` sets it back to `ALL_STATES`.
void KXGameHud2::describe(engine::TypeBuilder<KXGameHud2>& type) {
    type.field("canvas", &KXGameHud2::canvas)
        .field("healthBar", &KXGameHud2::healthBar)
        .field("healthFullEffect", &KXGameHud2::healthFullEffect)
        .field("goldCanvasGroup", &KXGameHud2::goldCanvasGroup)
        .field("coinTextChange", &KXGameHud2::coinTextChange)
        .field("goldTakeEffect", &KXGameHud2::goldTakeEffect)
        .field("coinInnerAnchor", &KXGameHud2::coinInnerAnchor)
        .field("coinInnerAnchorMidPos", &KXGameHud2::coinInnerAnchorMidPos)
        .field("inventory", &KXGameHud2::inventory)
        .field("pauseButton", &KXGameHud2::pauseButton)
        .field("pauseIcon", &KXGameHud2::pauseIcon)
        .field("pauseButtoImages", &KXGameHud2::pauseButtoImages)
        .field("dropDownAnimations", &KXGameHud2::dropDownAnimations)
        .field("pauseMenu", &KXGameHud2::pauseMenu)
        .field("objectiveUIs", &KXGameHud2::objectiveUIs)
        .field("itemsToDisable", &KXGameHud2::itemsToDisable)
        .field("availableButtons", &KXGameHud2::availableButtons)
        .field("hardCoinHud", &KXGameHud2::hardCoinHud)
        .field("dreamHud", &KXGameHud2::dreamHud)
        .field("bossHealthBar", &KXGameHud2::bossHealthBar)
        .field("objectiveMenu", &KXGameHud2::objectiveMenu)
        .field("tutorial", &KXGameHud2::tutorial)
        .field("commentButton", &KXGameHud2::commentButton)
        .field("commentMenu", &KXGameHud2::commentMenu)
        .field("cinematic", &KXGameHud2::cinematic)
        .field("saveLabel", &KXGameHud2::saveLabel)
        .field("hudAnchors", &KXGameHud2::hudAnchors)
        .field("safeAreas", &KXGameHud2::safeAreas)
        .field("hudDpiScaleFactor", &KXGameHud2::hudDpiScaleFactor)
        .field("fallbackDpi", &KXGameHud2::fallbackDpi)
        .field("hudDpiFreeScaleFactor", &KXGameHud2::hudDpiFreeScaleFactor)
        .field("inGameVisibilityManager", &KXGameHud2::inGameVisibilityManager)
        .field("akOpenEvent", &KXGameHud2::akOpenEvent)
        .field("akCloseEvent", &KXGameHud2::akCloseEvent)
        .field("akImStuckEvent", &KXGameHud2::akImStuckEvent)
        .field("akRestartEvent", &KXGameHud2::akRestartEvent)
        .field("akGoToMenuEvent", &KXGameHud2::akGoToMenuEvent)
        .field("akRollofEvent", &KXGameHud2::akRollofEvent)
        .field("akWeponRollofEvent", &KXGameHud2::akWeponRollofEvent)
        .field("akGamePaused", &KXGameHud2::akGamePaused)
        .field("akGameUnpaused", &KXGameHud2::akGameUnpaused)
        .method("pauseClick", &KXGameHud2::pauseClick)
        .method("RestartClick", &KXGameHud2::RestartClick)
        .method("RestartToCheckpointClick", &KXGameHud2::RestartToCheckpointClick)
        .method("ShowLevelMenuClick", &KXGameHud2::ShowLevelMenuClick)
        .method("settingsClick", &KXGameHud2::settingsClick)
        .method("inventoryClick", &KXGameHud2::inventoryClick)
        .method("commentClick", &KXGameHud2::commentClick)
        .method("commentOnClose", &KXGameHud2::commentOnClose)
        .method("closeAnimEnd", &KXGameHud2::closeAnimEnd)
        .method("closeMarket", &KXGameHud2::closeMarket);
}
ENGINE_REGISTER(KXGameHud2);

}  // namespace quillon
