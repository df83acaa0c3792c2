/*
 * Draws a menu for choosing a recorded game and steering its playback. drawGui() shows one of two
 * screens according to menuState_: the lists of devices, games and comments, or the playback
 * controls. Choosing a device asks the connection for its games and comments, choosing a game asks
 * for its data, and the answers fill the fields that later frames draw. beginGUI() and endGUI()
 * enclose each pass in coordinates of a fixed width.
 */
#include "tools/recording/recorded_games_menu.hpp"

#include <fmt/chrono.h>

#include "engine/gui/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "game/context/level_context.hpp"
#include "level_objects/camera/camera.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {

namespace gui = engine::gui;

namespace {

constexpr float menuWidth = 1000.0f;

// Carries the previous view from beginGUI() to endGUI(), which are static and share no object.
// There is one slot, so the pairs can't be nested: an inner beginGUI() would overwrite the outer
// view.
struct ScaledGui {
    gui::View originalMatrix;
};

std::string textOf(DateTime date) {
    // Rounds down to whole seconds and prints them as UTC: 90.7 s after the epoch becomes
    // 1970-01-01 00:01:30.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    return fmt::format("{:%F %T}", fmt::gmtime(static_cast<std::time_t>(seconds)));
}

std::string labelOf(const GPConnectionBase::DeviceInfo& device) {
    const int count = device.gameCount;
    // A negative count is left out of the label. A count of 3 with name A and model B reads "3 A
    // B", and with -1 it reads "A B".
    return (count >= 0 ? fmt::format("{} ", count) : "") + device.name + " " + device.model;
}

}  // namespace

Vec2 KXLevelSelectMenu::beginGUI(float desiredWidth) {
    // Layout can then use the same width on every screen. At 1920 x 1080 and a desired width of
    // 1000 the scale is 1.92 and the area is 1000 x 562.5, which covers the full 1080 pixels in
    // height.
    const gui::View scaled{static_cast<float>(engine::screen::width()) / desiredWidth, {}};
    engine::shared<ScaledGui>().originalMatrix = std::exchange(gui::settings().view, scaled);
    const Vec2 size(desiredWidth, desiredWidth / engine::Camera::main()->aspect());
    gui::beginArea(Rect::fromCorners({}, size));
    return size;
}

void KXLevelSelectMenu::endGUI() {
    // Closed while the scaled view is still set, in reverse order of beginGUI().
    gui::endArea();
    gui::settings().view = engine::shared<ScaledGui>().originalMatrix;
}

ENGINE_REGISTER(KXLoadSavedGameMenu);

Ref<KXLoadSavedGameMenu> KXLoadSavedGameMenu::construct() {
    return engine::createObject("load saved game menu")->addComponent<KXLoadSavedGameMenu>();
}

void KXLoadSavedGameMenu::setVisible(bool visible) {
    if (visible) {
        KXCamera::Shared()->cam()->clear = engine::Camera::Clear::SolidColor;
    }
    // Reloads only when the menu goes from closed to open on the selection screen. Showing it
    // twice, or reopening it during a playback, keeps the lists as they are.
    if (std::exchange(open_, visible) != visible && open_ &&
        menuState_ == menuState::selectScreen) {
        refreshDeviceList();
    }
}

void KXLoadSavedGameMenu::drawGui() {
    if (!open_) {
        return;
    }
    const gui::Scope scope(*this);
    const Vec2 size = KXLevelSelectMenu::beginGUI(menuWidth);
    if (menuState_ == menuState::selectScreen) {
        selectScreenGUI(size.x);
    } else {
        playMenuGUI();
    }
    KXLevelSelectMenu::endGUI();
}

void KXLoadSavedGameMenu::selectScreenGUI(float width) {
    gui::beginRow();
    // Of a width of 1000, the columns take 300, 300 and 200, and the rest is left for the button.
    // Each scroll position is stored again because the view returns the new one.
    scrollDevices_ = gui::beginScrollView(scrollDevices_, gui::Place::ofWidth(width * 0.3f));
    devicesGUI();
    gui::endScrollView();
    scrollGamePlays_ = gui::beginScrollView(scrollGamePlays_, gui::Place::ofWidth(width * 0.3f));
    gamePlaysGUI();
    gui::endScrollView();
    scrollComments_ = gui::beginScrollView(scrollComments_, gui::Place::ofWidth(width * 0.2f));
    commentsGUI();
    gui::endScrollView();
    if (gui::button("back")) {
        backAction();
    }
    gui::endRow();
}

void KXLoadSavedGameMenu::devicesGUI() {
    for (int index = 0; index < std::ssize(devices_); ++index) {
        const gui::Scope row(index);
        gui::settings().alignment = gui::Alignment::Left;
        // The chosen device's button is disabled, so its lists aren't fetched again by another
        // click.
        gui::settings().enabled = index != selectedDeviceIndex_;
        // Empty entries are skipped but still counted, so that index matches the position in
        // devices_.
        if (devices_[index] && gui::button(labelOf(*devices_[index]))) {
            refreshGameList(devices_[index]);
            selectedDeviceIndex_ = index;
        }
    }
}

void KXLoadSavedGameMenu::gamePlaysGUI() {
    for (int index = 0; index < std::ssize(gamePlays_); ++index) {
        const gui::Scope row(index);
        const GamePlayInfo& info = gamePlays_[index];
        if (gui::button(fmt::format("{} {} {}", textOf(info.time), info.size, info.totalTime))) {
            openGameWithIndex(index);
        }
    }
}

void KXLoadSavedGameMenu::commentsGUI() const {
    if (!comments_) {
        return;
    }
    const gui::Scope column(0);
    if (comments_->rating >= 0) {
        gui::label(fmt::format("rating {}", comments_->rating));
    }
    for (const GPConnectionBase::Comment& comment : comments_->comments) {
        // Switched on again for each label, as the previous comment's text area left it off. The
        // text area is disabled so that the text can be read but not edited.
        gui::settings().enabled = true;
        gui::label("date " + (comment.time ? textOf(*comment.time) : ""));
        gui::settings().enabled = false;
        gui::textArea(comment.text);
    }
}

void KXLoadSavedGameMenu::playMenuGUI() {
    // Tested in every frame, because the playback destroys itself at the recording's end.
    if (playBack_) {
        const gui::Scope timeLine(0);
        const float played = playBack_->time();
        // Seeks only if the slider returns another value than it was given. Calling setTime()
        // regardless would write the start time anew in every frame.
        if (const float wanted = gui::slider(played, 0.0f, playBack_->totalTime());
            wanted != played) {
            playBack_->setTime(wanted);
        }
        // Copied, so that the label below still has a value once the playback is gone.
        lastFps_ = playBack_->lastFps();
    }
    gui::beginRow();
    if (gui::button("select game") && backAction) {
        menuState_ = menuState::selectScreen;
    }
    neighbourButton("<", selectedGameIndex_ - 1);
    neighbourButton(">", selectedGameIndex_ + 1);
    gui::endRow();
    gui::label(fmt::format("fps: {}", lastFps_));
}

void KXLoadSavedGameMenu::neighbourButton(const char* label, int index) {
    bool& enabled = gui::settings().enabled;
    const bool wasEnabled = enabled;
    // Switches the button off at the ends of the list, but never on if the caller had it disabled.
    // With 3 games and the first one selected, "<" asks for -1 and is off, while ">" asks for 1
    // and works.
    enabled = wasEnabled && index >= 0 && index < std::ssize(gamePlays_);
    if (gui::button(label)) {
        openGameWithIndex(index);
    }
    enabled = wasEnabled;
}

void KXLoadSavedGameMenu::setGamePlays(std::vector<GamePlayInfo> gamePlays) {
    gamePlays_ = std::move(gamePlays);
    engine::log::info("{} recordings listed", gamePlays_.size());
}

void KXLoadSavedGameMenu::refreshDeviceList() {
    // Emptied before asking, so old entries don't stay on view while the answer is awaited, or
    // when there is no connection.
    devices_.clear();
    setGamePlays({});
    if (GPConnectionBase* connection = KXLevelContext::gprConnection()) {
        // Matches no row, so every device can be chosen again.
        selectedDeviceIndex_ = -1;
        connection->fetchDeviceList(
            bind([this](const std::optional<GPConnectionBase::DeviceInfoList>& list) {
                // A missing list is treated as an empty one.
                devices_ = list.value_or(GPConnectionBase::DeviceInfoList()).devices;
            }));
    }
}

void KXLoadSavedGameMenu::refreshGameList(const GPConnectionBase::Device& device) {
    // The previous device's games and comments go at once. The two answers then fill their own
    // columns, in whichever order they arrive.
    setGamePlays({});
    comments_.reset();
    if (GPConnectionBase* connection = KXLevelContext::gprConnection()) {
        connection->fetchGamePlayList(device,
                                      bind([this](const GPConnectionBase::GamePlayList& list) {
                                          setGamePlays(list.gamePlays);
                                      }));
        connection->getCommentsAndRating(
            device,
            bind([this](const GPConnectionBase::Comments& comments) { comments_ = comments; }));
    }
}

void KXLoadSavedGameMenu::openGameWithIndex(int index) {
    // at() throws for an index outside the list, before the selection is changed.
    handleGameSelected(gamePlays_.at(index));
    selectedGameIndex_ = index;
}

void KXLoadSavedGameMenu::handleGameSelected(const GamePlayInfo& info) {
    GPConnectionBase* connection = KXLevelContext::gprConnection();
    if (!connection || !info.Id) {
        return;
    }
    connection->fetchGamePlay(*info.Id, bind([this](const GamePlayInfo& fetched) {
        // The screen changes only once the game's data has arrived and there is an action to start
        // it. Otherwise the menu stays where it was.
        if (gamePlaySelectedAction && fetched.gameData) {
            playBack_ = gamePlaySelectedAction(fetched);
            menuState_ = menuState::playMenu;
        }
    }));
}

}  // namespace quillon
