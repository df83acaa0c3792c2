/*
 * Runs the pause menu, inventory, market and comment screen as one state machine over two
 * variables: `state_`, the menu that is open, and `nextStateOnUnpause_`, the one to open once it
 * has closed. Presses pass `isButtonPressable`, then `pauseToggle` or `toggleSecondaryMenu` opens
 * a menu or starts closing the current one. When closing is done, `secondaryMenuClosed` returns to
 * `Playing` and `firePauseEvent` opens the waiting menu. Changes to either variable go through
 * `updateState`, which compares before and after to pause the game and the sound.
 */
#include "engine/animation/animator.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hud_tutorial.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/market.hpp"
#include "hud/in_level/pause_rows.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/navigation/menu_control.hpp"
#include "menus/popup.hpp"
#include "menus/settings/settings.hpp"

namespace quillon {
namespace {

bool isInDreamWorld() {
    return KXLevelContext::Shared()->LevelProgress().isCurrentLevelDreamworld();
}

}  // namespace

// Without a current path `hasObjectives` stays true and the rows keep what they last held. A level
// without objectives hides their box and moves the buttons to the local origin instead of
// `buttonsOriginalPos`.
void KXGameHud2::PauseMenu::open(KXGameHud2& hud) const {
    const KXLevelContext& context = *KXLevelContext::Shared();
    bool hasObjectives = true;
    if (const std::optional<LevelPath>& path = context.currentPath()) {
        const auto& level = KXMapData::Shared()->getLevelInfo(path->world, path->level);
        hasObjectives = level.hasObjectives();
        if (hasObjectives) {
            for (const Ref<KXPauseObjective>& row : hud.objectiveUIs) {
                row->prepare(*context.CurrentMap(), *path, level);
            }
        }
    }
    objectives->object().setActive(hasObjectives);
    buttons->transform().setLocalPosition(hasObjectives ? buttonsOriginalPos : Vec3());
    exitImage->setActive(isInDreamWorld());
    restartImage->setActive(!isInDreamWorld());
}

KXMenu::CursorState KXGameHud2::cursorMode() const {
    return state_ == MenuState::Playing && !KXPopup::isVisible() ? CursorState::Game
                                                                 : CursorState::Normal;
}

engine::FramePace KXGameHud2::framePace() const {
    return state_ == MenuState::Playing ? engine::FramePace::Play : engine::FramePace::Paused;
}

std::optional<int> KXGameHud2::stillBelow() const {
    switch (state_) {
        case MenuState::Paused:
            return canvas->sortingOrder;
        case MenuState::Inventory:
            return std::min(canvas->sortingOrder, weaponMenu->canvas->sortingOrder);
        case MenuState::Market:
            return std::min(canvas->sortingOrder, marketHud->canvas->sortingOrder);
        default:
            // The comment screen is the testers', drawn where it likes.
            return std::nullopt;
    }
}

void KXGameHud2::eachFrame() {
    // Unscaled time keeps the HUD's timed actions moving while the game is paused, among them the
    // flights and fades of the hard coin strip.
    actionManager_.Update(engine::time::unscaledDelta());
    switch (state_) {
        case MenuState::Commenting:
            break;
        case MenuState::Paused:
        case MenuState::Inventory:
        case MenuState::Market:
            updateMenuNavigation(state_ == MenuState::Paused);
            break;
        default:
            if (input_.MenuForHud() && !KXLevelContext::Shared()->CurrentMap()->hiddenHud) {
                pauseClick();
            }
    }
}

void KXGameHud2::updateMenuNavigation(bool pauseMain) {
    // A true result ends the handling for this frame, so one press cannot both steer the menu and
    // close it.
    if (menuControl_->Update()) {
        return;
    }
    // In the pause menu the menu key asks about leaving the level, and only back closes it. In the
    // inventory and the market the menu key does nothing here.
    if (pauseMain && input_.MenuForHud()) {
        ShowLevelMenuClick();
    } else if (input_.MenuBack()) {
        pauseClick();
    }
}

void KXGameHud2::whenFocusChanged(bool focused) {
    // `pauseClick` toggles, so without the test for `Playing` losing focus would close a menu that
    // is already open.
    if (!focused && state_ == MenuState::Playing) {
        pauseClick();
    }
}

void KXGameHud2::pauseClick() {
    // The loading test comes first because `isButtonPressable` changes state: a press behind the
    // curtain must not use up the restriction in `availableButtons`.
    if (!KXMenuLoading::shared()->isOpen() && isButtonPressable(MenuState::Paused) &&
        !cinematic.isOpen()) {
        pauseToggle();
    }
}

// More than a query: an accepted press lifts the restriction and tells the tutorial, so call it
// once per press. With only the `Inventory` bit set, a pause press is refused and the mask stays;
// the inventory press passes and resets it to `ALL_STATES`.
bool KXGameHud2::isButtonPressable(MenuState button) {
    if ((static_cast<int>(availableButtons) & static_cast<int>(button)) == 0) {
        return false;
    }
    availableButtons = ALL_STATES;
    tutorial->hudButtonPressed();
    return true;
}

// The closing branches write only `nextStateOnUnpause_`; `state_` keeps the closing menu until
// `secondaryMenuClosed`. A second press during the closing clip therefore lands in the same branch
// and also drops a menu that was waiting.
void KXGameHud2::pauseToggle() {
    switch (state_) {
        case MenuState::Playing:
            openPauseMenu();
            break;
        case MenuState::Paused:
            // The game stays paused until the closing clip calls `closeAnimEnd`.
            updateState(nextStateOnUnpause_, MenuState::Playing);
            dropDownAnimations.playAnimation(closedPose);
            animator_->setBool(openFlag, false);
            post(akCloseEvent);
            break;
        case MenuState::Inventory:
            weaponMenu->setVisible(false);
            updateState(nextStateOnUnpause_, MenuState::Playing);
            break;
        case MenuState::Market:
            closeMarket();
            break;
        default:
            break;
    }
}

void KXGameHud2::openPauseMenu() {
    // Has to precede `firePauseEvent(true)`, which notifies the visibility manager only if
    // `state_` already agrees.
    updateState(state_, MenuState::Paused);
    firePauseEvent(true);
    dropDownAnimations.playAnimation(openPose);
    animator_->setBool(openFlag, true);
    post(akOpenEvent);
    showPauseItems(true);
    menuControl_->Select(pauseButton);
    KXLevelContext::Shared()->CurrentMap()->refreshObjectiveProgresses();
    pauseMenu.open(*this);
}

void KXGameHud2::showPauseItems(bool shown) const {
    for (const Ref<engine::ui::Box>& item : itemsToDisable) {
        item->object().setActive(shown);
    }
}

void KXGameHud2::closeAnimEnd() {
    showPauseItems(false);
    secondaryMenuClosed();
}

void KXGameHud2::closeMarket() {
    marketHud->hide();
    updateState(nextStateOnUnpause_, MenuState::Playing);
}

void KXGameHud2::inventoryClick() {
    toggleSecondaryMenu(MenuState::Inventory);
}

void KXGameHud2::commentClick() {
    toggleSecondaryMenu(MenuState::Commenting);
}

void KXGameHud2::showItems(KXMarketItemSet& itemSet, Vec3 position) {
    // The wares are set even if another menu is open and the market can only be queued, so they
    // are ready when its turn comes.
    marketHud->setItems(itemSet, position);
    toggleSecondaryMenu(MenuState::Market);
}

// With nothing open, the menu opens at once. Otherwise the open one is closed and the new one
// queued: from `Paused`, an inventory click starts the closing clip and leaves `Inventory`
// waiting. Asking for the menu that is already open only closes it.
void KXGameHud2::toggleSecondaryMenu(MenuState menu) {
    if (!isButtonPressable(menu)) {
        return;
    }
    if (const MenuState open = state_; open != MenuState::Playing) {
        pauseToggle();
        // Must follow `pauseToggle`, which sets the waiting state to `Playing` and would wipe out
        // the queued menu.
        updateState(nextStateOnUnpause_, menu == open ? MenuState::Playing : menu);
        return;
    }
    updateState(state_, menu);
    // The comment screen opens itself.
    if (menu == MenuState::Inventory) {
        weaponMenu->setVisible(true);
    } else if (menu == MenuState::Market) {
        marketHud->showItems();
        // The stand opens it, not a button of ours: the selection would stay on the pause button,
        // and the first confirm would close the market.
        menuControl_->Select(marketHud->firstWare());
    }
    firePauseEvent(true);
}

void KXGameHud2::secondaryMenuClosed() {
    // `state_` goes first: `firePauseEvent` then reports the resume, and a waiting menu finds
    // `Playing` and opens instead of being queued again.
    updateState(state_, MenuState::Playing);
    firePauseEvent(false);
}

void KXGameHud2::commentOnClose() {
    if (state_ == MenuState::Commenting) {
        firePauseEvent(false);
        updateState(state_, MenuState::Playing);
    }
}

void KXGameHud2::firePauseEvent(bool paused) {
    if (paused == (state_ != MenuState::Playing)) {
        inGameVisibilityManager.notifyPaused(paused);
    }
    const MenuState waiting = nextStateOnUnpause_;
    if (paused || waiting == MenuState::Playing || waiting == MenuState::Other) {
        return;
    }
    if (waiting == MenuState::Paused) {
        pauseToggle();
    } else {
        toggleSecondaryMenu(waiting);
    }
    // Cleared only after the new menu is in `state_`. Clearing it earlier would leave both
    // variables at `Playing` for a moment, and the game would resume and pause again between two
    // menus. A waiting market stays recorded until `closeMarket`.
    if (waiting != MenuState::Market) {
        updateState(nextStateOnUnpause_, MenuState::Playing);
    }
}

bool KXGameHud2::Paused() const {
    return state_ != MenuState::Playing || nextStateOnUnpause_ != MenuState::Playing;
}

// The market pauses the game but not the sound.
bool KXGameHud2::isStatePauseForSound() const {
    return Paused() && state_ != MenuState::Market;
}

// `which` is `state_` or `nextStateOnUnpause_`, and effects follow only if the combined answer
// changes. Going from the pause menu to a queued inventory sets `state_` to `Playing` while
// `Inventory` waits, so `Paused()` stays true and `pause` is not called.
void KXGameHud2::updateState(MenuState& which, MenuState value) {
    const bool wasPaused = Paused();
    const bool wasSilent = isStatePauseForSound();
    which = value;

    if (const bool paused = Paused(); paused != wasPaused) {
        pause(paused);
        pauseIcon->sprite = pauseButtoImages[paused ? 1 : 0];
        updateHiddenHud();
        if (!paused) {
            menuControl_->hideVisual();
            tutorial->hudResumed();
        }
    }
    if (isStatePauseForSound() != wasSilent) {
        wasSilent ? gameUnpausedForSound() : gamePausedForSound();
    }
}

void KXGameHud2::gamePausedForSound() {
    if (pauseRequestCount_++ == 0) {
        post(akGamePaused);
    }
}

// Each call must answer an earlier `gamePausedForSound`. Pause menu and dialog count to 2; closing
// the dialog gives 1 and posts nothing, closing the menu gives 0 and posts. An extra call would
// reach -1, and the next pause would be silent about itself.
void KXGameHud2::gameUnpausedForSound() {
    if (--pauseRequestCount_ == 0) {
        post(akGameUnpaused);
    }
}

void KXGameHud2::updateHiddenHud() {
    if (KXGameValues::Shared()->effectHiddenHud) {
        // With the canvases inside it, which draw parts of it in sorting orders of their own.
        for (const Ref<engine::ui::Canvas>& part : componentsInChildren<engine::ui::Canvas>(true)) {
            part->setEnabled(Paused());
        }
    }
}

// In a dream world a restart is a return to the checkpoint, with that action's sound.
void KXGameHud2::RestartClick() {
    if (isInDreamWorld()) {
        RestartToCheckpointClick();
        return;
    }
    post(akRestartEvent);
    restartAction(*this);
}

void KXGameHud2::RestartToCheckpointClick() {
    post(akImStuckEvent);
    restartToCheckpoint(*this);
}

void KXGameHud2::ShowLevelMenuClick() {
    // The answer only decides the sound here; leaving the level is up to `showLevelMenuAction`.
    showLevelMenuAction(*this, bind([this](bool yes) {
        if (yes) {
            post(akGoToMenuEvent);
        }
    }));
}

void KXGameHud2::settingsClick() {
    KXSettings::open(true);
}

}  // namespace quillon
