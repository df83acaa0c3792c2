/*
 * Joins the level-end screen to the menu system: construct creates the menu with its UI, prepare
 * hands over the results, and setVisible opens or closes the screen. Call prepare before showing
 * it, since opening starts the animations of the panels that prepare set up.
 */
#include "hud/level_end/game_over_menu.hpp"

#include "engine/ui/canvas.hpp"
#include "game/resources/resource_cash.hpp"
#include "hud/level_end/game_over_screen.hpp"

namespace quillon {

Ref<KXGameOverMenu2> KXGameOverMenu2::construct() {
    const auto menu = engine::createObject("game over menu")->addComponent<KXGameOverMenu2>();
    menu->init();
    return menu;
}

void KXGameOverMenu2::init() {
    namespace Cash = ResourceCash::Cash;
    ui = Cash::Instantiate(Cash::Quillon_menu_templates__gameOverUI_template_KXGameOverMenuUI,
                           &transform());
    // The screen's restart and skip buttons go through this reference, so it is set before the
    // screen can be opened.
    ui->goMenu = this;
    ui->close();
}

void KXGameOverMenu2::prepare(const std::vector<ObjectiveChange>& changes,
                              KXMenuManager::LevelCompletition completition) {
    levelCompletition_ = completition;
    ui->prepare(changes);
}

void KXGameOverMenu2::setVisible(bool visible) {
    if (visible) {
        ui->openWithAnim();
    } else {
        ui->close();
    }
}

std::optional<int> KXGameOverMenu2::stillBelow() const {
    // There is no order to report until init has created the UI.
    return ui ? std::optional<int>(ui->canvas->sortingOrder) : std::nullopt;
}

ENGINE_REGISTER(KXGameOverMenu2);

}  // namespace quillon
