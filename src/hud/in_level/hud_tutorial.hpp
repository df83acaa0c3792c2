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
    /// Only the inventory has a hint; any other menu hides the tutorial.
    void showTutorial(HudState menu);
    void hudButtonPressed();

    static void describe(engine::TypeBuilder<KXHudTutorial>& type);

private:
    Ref<KXGameHud2> hud_;
    bool active_ = false;  ///< The hint waits for a press.
};

}  // namespace quillon
