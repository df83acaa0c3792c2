#pragma once

#include "hud/in_level/hud_parts.hpp"

namespace quillon {

class NVActionManager;

/// Points at a HUD button that has just appeared, until any of them is pressed.
class KXHudTutorial : public engine::Component {
public:
    struct TutorialBlock {
        Ref<engine::ui::Group> group;
        Ref<engine::Animator> anim;  ///< With the states "enter" and "exit".

        void setActive(bool active) const;
        void doEnterAnim(NVActionManager& actions, Callback<> onFinish = {}) const;
        void doExitAnim(NVActionManager& actions, Callback<> onFinish = {}) const;

        static void describe(engine::TypeBuilder<TutorialBlock>& type);
    };

    TutorialBlock inventoryTutorial;

    void prepare(KXGameHud2& hud);
    /// Only the inventory has a hint; any other menu hides the tutorial. Over an open menu, such as
    /// the market, the hint waits until the game is back in play.
    void showTutorial(HudState menu);
    void hudButtonPressed();
    /// The HUD has closed its last menu.
    void hudResumed();

    static void describe(engine::TypeBuilder<KXHudTutorial>& type);

private:
    void enter();

    Ref<KXGameHud2> hud_;
    bool active_ = false;   ///< The hint waits for a press.
    bool waiting_ = false;  ///< The hint waits for the menus to close.
};

}  // namespace quillon
