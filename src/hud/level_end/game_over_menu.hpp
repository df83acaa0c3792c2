#pragma once

#include "menus/menu.hpp"
#include "menus/menu_manager.hpp"

namespace quillon {

class KXGameOverMenuUI;

/// The menu that is current at the end of a level.
class KXGameOverMenu2 : public KXMenu {
public:
    Callback<void(KXGameOverMenu2&)> restartAction;
    Callback<void(KXGameOverMenu2&)> goToMenuAction;
    Ref<KXGameOverMenuUI> ui;

    static Ref<KXGameOverMenu2> construct();

    void prepare(const std::vector<ObjectiveChange>& changes,
                 KXMenuManager::LevelCompletition completition);
    KXMenuManager::LevelCompletition levelCompletition() const { return levelCompletition_; }
    void RestartAction() { restartAction(*this); }
    void GoToMenuAction() { goToMenuAction(*this); }

    void setVisible(bool visible) override;
    bool controlsEnabled() const override { return false; }
    /// The finished level, under the results: shown as a picture while none of it moves.
    std::optional<int> stillBelow() const override;

private:
    void init();

    KXMenuManager::LevelCompletition levelCompletition_{};
};

}  // namespace quillon
