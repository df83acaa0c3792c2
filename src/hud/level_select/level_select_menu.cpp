/*
 * Creates the world map when the screen is shown and lets go of it when it is hidden. prepare only
 * stores where the character stands and whether the map was just completed, so it must come before
 * setVisible(true), which reads the path as it builds the map. The rating reminder waits for the
 * loading curtain.
 */
#include "hud/level_select/level_select_menu.hpp"

#include "engine/ui/canvas.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/social/app_rating.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/story_book/story_book.hpp"
#include "input/input_blocker.hpp"
#include "menus/loading_curtain.hpp"

namespace quillon {

Ref<KXLevelSelectMenu3> KXLevelSelectMenu3::construct() {
    return engine::createObject("level select menu")->addComponent<KXLevelSelectMenu3>();
}

void KXLevelSelectMenu3::prepare(const std::optional<LevelPath>& path, bool newlyCompleted) {
    characterPath_ = path;
    mapNewlyCompleted_ = newlyCompleted;
}

void KXLevelSelectMenu3::setVisible(bool visible) {
    // Showing or hiding twice in a row does nothing, as ui tells which has been done. Clearing it
    // makes the next showing build a new map with the latest path.
    if (!visible && ui) {
        ui->goAway();
        ui = nullptr;
    } else if (visible && !ui) {
        namespace Cash = ResourceCash::Cash;
        ui = Cash::Instantiate(
            Cash::Quillon_menu_templates__LevelSelectMenu_template_KXLevelSelectMenuUI);
        ui->destroyOnStart = false;
        ui->prepareForLevels(*KXMapData::Shared(), characterPath_);
        KXMenuLoading::shared()->waitIfLoading(bind(&KXLevelSelectMenu3::updateRatingReminder));
        ui->levelSelected =
            bind([this](const LevelPath& path) { levelSelectedAction(path, *this); });
    }
}

bool KXLevelSelectMenu3::inputsDisabled() const {
    // Needs the map, so it may be asked only while the screen is visible; the same holds for the
    // setter.
    return ui->inputBlocker().Activated();
}

void KXLevelSelectMenu3::setInputsDisabled(bool disabled) {
    ui->inputBlocker().setActivated(disabled);
}

std::optional<int> KXLevelSelectMenu3::stillBelow() const {
    // Without an open book there is nothing to keep still, and the answer is empty.
    if (!ui || !ui->hud || !ui->hud->storyBook ||
        ui->hud->storyBook->state() == KXStoryBook::State::closed) {
        return std::nullopt;
    }
    // The shade is on a canvas of its own just below the book's, so that it is kept with the map.
    return ui->hud->storyBook->component<engine::ui::Canvas>()->sortingOrder;
}

void KXLevelSelectMenu3::whenStarted() {
    // Runs at start, so the owner has to set loadSavedGameAction before then if this value is on.
    if (KXGameValues::Shared()->recordLoadEnabled) {
        loadSavedGameAction();
    }
}

void KXLevelSelectMenu3::updateRatingReminder() {
    // Asks only after a newly completed map, and only for the levels listed in the game values.
    if (characterPath_ && mapNewlyCompleted_ &&
        KXGameValues::Shared()->integrationsAppRatingLevels.hasPath(*characterPath_)) {
        KXAppRatingHandler::ShowRatingReminder();
    }
}

ENGINE_REGISTER(KXLevelSelectMenu3);

}  // namespace quillon
