/*
 * Leads a playthrough through the title, the map, the results and the pause menu by the same
 * confirm, cancel and lean moves that play the game. Nothing is pressed on a fixed schedule alone:
 * each step first waits for the menu state it needs. The longer ways go through getThrough, which
 * also clears dialogs and item cards while it polls for its goal. Buttons end in confirmAt, which
 * points at them if the current hands can and otherwise walks the selection cursor there.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_end/game_over_screen.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/overlays/item_take_menu.hpp"
#include "menus/components/scaling_button.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/navigation/custom_selectable.hpp"
#include "menus/navigation/selection_cursor.hpp"
#include "menus/popup.hpp"
#include "menus/title/campfire_view.hpp"
#include "playthroughs/playthrough.hpp"
#include "support/game/selection.hpp"
#include "support/pointer_input.hpp"

namespace quillon::playthroughs {

namespace {

using engine::ui::Selectable;

/// Long enough for any video.
constexpr float longPatience = 90.0f;
/// For a card to swing in.
constexpr float settlingTime = 0.7f;

bool curtainHasGone() {
    return !KXMenuLoading::shared()->isOpen();
}

// Visible is not enough: a dialog asks only while its first button is interactable. One that has
// taken its answer but is still on screen therefore no longer counts, which answer() uses to tell
// when it is finished.
bool dialogAsks() {
    return KXPopup::isVisible() && KXPopup::popup()->ButtonAt(0).selectable->interactable;
}

}  // namespace

bool Playthrough::onTitle() const {
    // menuManager is tested first, so menus() is not asked while there is no manager.
    return KXLevelContext::Shared()->menuManager && menus().isMenuOpen(menus().mainMenu) &&
           curtainHasGone();
}

// Null until the map can really take input: no curtain, no dialog, control enabled and the detail
// stone open and at rest. Callers can thus use it both as a condition to wait for and as the way
// to the map.
Ref<KXLevelSelectMenuUI> Playthrough::worldMap() const {
    if (!menus().isLevelSelectMenuOpen() || !curtainHasGone() || KXPopup::isVisible()) {
        return nullptr;
    }
    const Ref<KXLevelSelectMenuUI> map = menus().levelSelectMenu->ui;
    const bool ready = map && map->controlEnabled() && map->detailStone->isOpen() &&
                       !map->detailStone->isTransitioning();
    return ready ? map : nullptr;
}

void Playthrough::choose(Selectable& button) {
    confirmAt(button, pixelOf(button));
}

void Playthrough::choose(std::string_view buttonName) {
    choose(*engine::findObject(buttonName)->component<Selectable>());
}

void Playthrough::answer(int option) {
    waitUntil("a dialog", [] { return dialogAsks(); });
    choose(*KXPopup::popup()->ButtonAt(option).selectable);
    // Without this wait, the next poll in getThrough could find the same dialog still asking and
    // answer it twice.
    waitUntil("the dialog to take its answer", [] { return !dialogAsks(); });
}

void Playthrough::getThrough(std::string_view what, Condition done) {
    // Runs at every poll, and clears what is in the way before it asks for the goal.
    const auto clearTheWay = [&] {
        const auto presentation = engine::findComponent<KXItemTakeMenu>();
        if (dialogAsks()) {
            // The last option is taken: with two options, that is index 1.
            answer(static_cast<int>(KXPopup::popup()->CurrentSession()->options.size()) - 1);
        } else if (presentation && presentation->enterAnimFinished()) {
            tap(Move::Confirm);
        }
        return done();
    };
    waitUntil(what, clearTheWay, longPatience);
}

void Playthrough::passTitle() {
    leaveTitle();
    getThrough("the way from the title", [this] { return worldMap() || inLevel(); });
}

void Playthrough::leaveTitle() {
    getThrough("the campfire", [this] {
        // Looked up at each poll, since the view may not exist yet; the camera must have come to
        // rest in its centre state.
        const auto view = engine::findComponent<KXMainMenuUI2>();
        return onTitle() && view && view->cameraAnim->isInState(view->centerStateName);
    });
    wait(settlingTime);
    photograph("title");
    tap(Move::Confirm);
}

void Playthrough::playSelectedLevel() {
    getThrough("the map", [this] { return worldMap() != nullptr; });
    wait(settlingTime);
    photograph("map");
    const KXLevelDetailStone& panel = *worldMap()->detailStone;
    // This button stands in the world, so its pixel comes from the main camera and not from
    // pixelOf.
    confirmAt(*panel.playButtonSelectable,
              engine::Camera::main()->worldToScreen(panel.playButton->transform().position()));
    getThrough("the level to open", [this] { return inLevel(); });
}

void Playthrough::leaveResults() {
    // The reference turns empty once the level is gone, which is how the waits below notice it.
    const Ref<KXMap> finished = level();
    const auto resultsStand = [this] {
        return menus().isMenuOpen(menus().gameOver) &&
               menus().gameOver->ui->state == KXGameOverMenuUI::State::Finished;
    };
    // A level may also leave by itself, as the credits do; then there are no results to confirm.
    getThrough("the results", [&] { return !finished || resultsStand(); });
    if (finished) {
        photograph("results");
        choose(*menus().gameOver->ui->firstSelectedItem);
    }
    getThrough("the way from the results",
               [&] { return !finished && (worldMap() || inLevel() || onTitle()); });
}

void Playthrough::pause() {
    lean(0);
    tap(Move::Cancel);
    waitUntil("the pause menu", [this] { return menus().gameHud->Paused(); });
    wait(settlingTime);
    photograph("pause");
}

void Playthrough::resume() {
    choose("resume");
    waitUntil("the game to go on", [this] { return !menus().gameHud->Paused(); });
}

void Playthrough::confirmAt(Selectable& button, Vec2 pixel) {
    if (!hands_->pointAt(pixel)) {
        moveSelectionTo(button);
    }
    tap(Move::Confirm);
}

void Playthrough::moveSelectionTo(Selectable& button) {
    const Ref<KXMenuSelectionCursor> cursor = KXMenuSelectionCursor::shared();
    waitUntil("the cursor", [&] { return cursor->available(); });
    // Read only once the cursor is available, so the path starts from a settled selection. Leaning
    // back to zero after each step keeps two steps in the same direction apart.
    for (const engine::Vec2i& step : leansBetween(selectedElement(), button)) {
        lean(step.x, step.y);
        wait(0.1f);
        lean(0);
        wait(0.1f);
    }
    waitUntil("the cursor to arrive", [&] { return cursor->available(); });
}

}  // namespace quillon::playthroughs
