#pragma once

#include "menus/menu.hpp"
#include "tools/recording/connection.hpp"

namespace quillon {

class KXGamePlayPlayback;

/// Lays the immediate-mode GUI out on a screen of a chosen width, whatever the resolution.
namespace KXLevelSelectMenu {
/// Answers the size of that screen.
Vec2 beginGUI(float desiredWidth);
void endGUI();
}  // namespace KXLevelSelectMenu

/// Lets a tester pick a recording from the server, and watch it.
class KXLoadSavedGameMenu : public KXMenu {
public:
    Callback<> backAction;
    /// Starts a playback.
    Callback<Ref<KXGamePlayPlayback>(const GamePlayInfo&)> gamePlaySelectedAction;

    static Ref<KXLoadSavedGameMenu> construct();

    void setVisible(bool visible) override;
    bool controlsEnabled() const override { return false; }

    void refreshDeviceList();
    void refreshGameList(const GPConnectionBase::Device& device);
    void openGameWithIndex(int index);
    void handleGameSelected(const GamePlayInfo& info);

private:
    enum class menuState { selectScreen, playMenu };

    void drawGui() override;

    void selectScreenGUI(float width);
    void devicesGUI();
    void gamePlaysGUI();
    void commentsGUI() const;
    void playMenuGUI();
    void neighbourButton(const char* label, int index);
    void setGamePlays(std::vector<GamePlayInfo> gamePlays);

    bool open_ = false;
    menuState menuState_ = menuState::selectScreen;
    Vec2 scrollDevices_;
    Vec2 scrollGamePlays_;
    Vec2 scrollComments_;
    std::vector<GPConnectionBase::Device> devices_;
    std::vector<GamePlayInfo> gamePlays_;
    std::optional<GPConnectionBase::Comments> comments_;
    Ref<KXGamePlayPlayback> playBack_;
    int lastFps_ = 0;
    int selectedGameIndex_ = 0;
    int selectedDeviceIndex_ = -1;
};

}  // namespace quillon
