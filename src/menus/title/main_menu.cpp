/*
 * Shows a title view while the menu is visible and turns its request to play into a single start
 * of the game. The request waits in turn for the saves, the view's farewell and the loading
 * curtain. `waitingForPlay_` spans that whole chain and is cleared when the view is hidden.
 */
#include "menus/title/main_menu.hpp"

#include "foundation/actions/wait_sec.hpp"
#include "game/resources/resource_cash.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/title/campfire_view.hpp"
#include "platform/storage/data_list.hpp"

namespace quillon {

Ref<KXMainMenu> KXMainMenu::construct() {
    return engine::createObject("main menu")->addComponent<KXMainMenu>();
}

void KXMainMenu::setVisible(bool visible) {
    namespace Cash = ResourceCash::Cash;
    if (visible && !ui) {
        ui = Cash::Instantiate(Cash::Quillon_menu_templates__mainmenu2_template_KXMainMenuUI2);
        // Runs before `playGame` is bound, so a view must not ask to play from inside
        // `startAction`.
        ui->startAction();
        ui->playGame = bind(&KXMainMenu::triggerPlay);
    } else if (!visible && ui) {
        // `ui` is emptied before the view is told to go, so it never refers to a view that is
        // leaving.
        std::exchange(ui, nullptr)->goAway(true);
        waitingForPlay_ = false;
    }
}

void KXMainMenu::triggerPlay(IKXMainMenuUI::PlayFunc playFunc) {
    if (std::exchange(waitingForPlay_, true)) {
        return;
    }
    KXCornerLoading::Shared()->setShown(true);
    Norvak::Storage::DataList::notifyWhenDatalistsFinishLoading(bind([this, playFunc] {
        KXCornerLoading::Shared()->setShown(false);
        // Calling `playFunc` here is what starts the farewell; its result is the delay.
        WaitSec::ExecureDelayed(playFunc(), bind(&KXMainMenu::playWhenCurtainIsGone));
    }));
}

void KXMainMenu::playWhenCurtainIsGone() {
    // A curtain that is still opening would drop the request, and no other is accepted.
    KXMenuLoading::shared()->waitIfLoading(bind([this] { playGame(*this); }));
}

engine::Routine KXMainMenu::waitStuff(Callback<> finish, float secs) {
    engine::log::info("{}", engine::time::now());
    co_await engine::waitUnscaledSeconds(secs);
    engine::log::info("{}", engine::time::now());
    finish();
}

ENGINE_REGISTER(KXMainMenu);

}  // namespace quillon
