#pragma once

#include "menus/menu.hpp"

namespace quillon {

/// A view of the title screen.
class IKXMainMenuUI {
public:
    /// Starts the view's farewell and answers its length in seconds.
    using PlayFunc = Callback<float()>;

    Callback<void(PlayFunc)> playGame;  ///< Asks to start the game; the function may be none.

    virtual ~IKXMainMenuUI() = default;
    virtual void startAction() = 0;
    virtual void goAway(bool animation) = 0;
};

/// The title screen. Its view exists only while it is current.
class KXMainMenu : public KXMenu {
public:
    Ref<IKXMainMenuUI> ui;
    Callback<void(KXMainMenu&)> playGame;

    static Ref<KXMainMenu> construct();

    void setVisible(bool visible) override;
    CursorState cursorMode() const override { return CursorState::Game; }
    bool controlsEnabled() const override { return false; }

    /// Calls `playGame` once the saves have loaded and the view's farewell has run.
    void triggerPlay(IKXMainMenuUI::PlayFunc playFunc = {});
    /// Logs the game time before and after a wait in real time.
    static engine::Routine waitStuff(Callback<> finish, float secs);

private:
    void playWhenCurtainIsGone();

    bool waitingForPlay_ = false;
};

}  // namespace quillon
