#include "playthroughs/masher.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_end/game_over_screen.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/world_map.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "playthroughs/playthrough.hpp"
#include "support/pointer_input.hpp"

namespace quillon::playthroughs {
namespace {

constexpr float boutLength = 15.0f;
/// Long enough for a video, or the credits.
constexpr float escapeTime = 180.0f;

int setting(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : otherwise;
}

/// Bouts of random input, after each of which a calm player must be able to get back to the map.
///
/// QUILLON_MASH_MINUTES sets how long it goes on, and QUILLON_MASH_SEED picks another run.
class Mashing : public Playthrough {
protected:
    Mashing() {
        options.seed = seed;
        use<KeyboardHands>();
    }

    void TearDown() override {
        EXPECT_FALSE(logged("not finite"));
        Playthrough::TearDown();
    }

    bool timeIsLeft() const { return mashed_ < 60.0 * setting("QUILLON_MASH_MINUTES", 1); }

    /// Ends early when the game is told to quit.
    void mashFor(float seconds, bool restless) {
        masher.setRestless(restless);
        const double usualFrameTime = frameTime;
        const double boutFrameTime = 1.0 / masher.oneOf(std::array{30, 60, 60, 144});
        for (const double end = mashed_ + seconds; mashed_ < end && !engine::quitRequested();) {
            masher.mash();
            frameTime = masher.oneIn(500) ? 0.4 : boutFrameTime;
            runFrames();
            mashed_ += frameTime;
        }
        frameTime = usualFrameTime;
    }

    /// Starts the game again if it has been quit.
    void calmDown() {
        if (engine::quitRequested()) {
            launch();
        }
        masher.letGo();
        wait(0.1f);
    }

    void findWayToMap() {
        calmDown();
        bool leaving = false;
        for (const float end = engine::time::unscaledNow() + escapeTime; !worldMap(); wait(1.0f)) {
            if (engine::time::unscaledNow() > end) {
                photograph("trapped");
                throw std::runtime_error(
                    fmt::format("no way out of {} after {:.0f} s", screenName(), mashed_));
            }
            leaving = tryToLeave(leaving);
        }
    }

    bool playing() const { return inLevel() && level().isOnPlayMode() && !KXPopup::isVisible(); }

    const unsigned seed = setting("QUILLON_MASH_SEED", 1);
    Masher masher{seed};

private:
    /// Does the one obvious thing. Answers whether that was to ask for the map.
    bool tryToLeave(bool askedForMap) {
        if (KXPopup::isVisible()) {
            const auto& dialog = KXPopup::popup()->CurrentSession();
            const int last = dialog ? static_cast<int>(dialog->options.size()) - 1 : 0;
            clickOn(*KXPopup::popup()->ButtonAt(askedForMap ? 0 : last).selectable);
        } else if (masher.oneIn(4)) {
            tap(masher.oneIn(2) ? Move::Confirm : Move::Cancel);
        } else if (inLevel() && menus().gameHud->state() == HudState::Paused) {
            clickOn(engine::findObject("map")->transform());
            return true;
        } else if (menus().isLevelSelectMenuOpen()) {
            // It may be zoomed out, or show another world than the one he stands in.
            const auto stone = masher.oneOf(engine::findComponents<KXLevelBaseStoneUI>());
            pressAt(engine::Camera::main()->worldToScreen(stone->transform().position()));
            releaseMouse();
        } else if (menus().isMenuOpen(menus().gameOver)) {
            clickOn(*menus().gameOver->ui->firstSelectedItem);
        } else {
            tap(onTitle() ? Move::Confirm : Move::Cancel);
        }
        return false;
    }

    std::string screenName() const {
        const Ref<KXMenu> menu = menus().CurrentMenu();
        return menu ? menu->logName() : "an empty screen";
    }

    double mashed_ = 0.0;
};

class MashingALevel : public Mashing, public testing::WithParamInterface<const char*> {
protected:
    /// Random input seldom gets far, so he is carried to something that reacts to him.
    void carryHeroAnywhere() {
        auto triggers = level().componentsInChildren<engine::Collider>();
        std::erase_if(triggers, [](const auto& collider) { return !collider->isTrigger(); });
        if (!triggers.empty()) {
            hero().tr().setPosition2D(Vec2(masher.oneOf(triggers)->transform().position()));
        }
    }

    /// Picks from the pause menu, and does not wait to see what comes of it.
    void chooseFromPauseMenu() {
        tap(Move::Cancel);
        wait(1.0f);
        if (inLevel() && menus().gameHud->state() == HudState::Paused) {
            const char* name = masher.oneOf(std::array{"checkpoint", "restart", "map"});
            clickOn(engine::findObject(name)->transform());
            wait(0.5f);
            tap(Move::Confirm);
        }
    }

    void enterFromMap() {
        const std::optional<LevelPath> path = LevelPath::parse(GetParam());
        if (!path) {
            launchLevel(GetParam());
            return;
        }
        menus().loadMapWithLoadingScreen(*path, false, OpeningReason::LevelSelect, 0, {}, false);
        getThrough("the level to open", [this] { return inLevel(); });
    }
};

TEST_P(MashingALevel, BreaksNothing) {
    options.testMode = !LevelPath::parse(GetParam());
    launchLevel(GetParam());
    while (timeIsLeft()) {
        for (int bout = 0; bout < 3 && playing(); ++bout) {
            if (!masher.oneIn(3)) {
                carryHeroAnywhere();
            }
            mashFor(boutLength, false);
            calmDown();
            // The masher may have left the game paused.
            if (playing() && menus().gameHud->Paused()) {
                tap(Move::Cancel);
                wait(1.0f);
            }
        }
        if (playing()) {
            chooseFromPauseMenu();
        }
        mashFor(boutLength / 3.0f, true);
        findWayToMap();
        enterFromMap();
    }
}

INSTANTIATE_TEST_SUITE_P(, MashingALevel,
                         testing::Values("0.0.0", "0.0.1", "0.0.2", "0.0.3", "0.1.0", "0.1.1",
                                         "0.1.2", "0.1.3", "workshop"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::ranges::replace(name, '.', '_');
                             return name;
                         });

using MashingTheMenus = Mashing;

TEST_F(MashingTheMenus, BreaksNothing) {
    launchLevel("0.0.0");
    // With all but the last level behind him, the whole map is open.
    const auto record = std::make_shared<LevelProgress>();
    record->completed = true;
    KXLevelContext::Shared()->progressData->setItem({0, 1, 1}, record);

    while (timeIsLeft()) {
        launch();
        mashFor(boutLength, true);
        findWayToMap();
        mashFor(boutLength, true);
        findWayToMap();
    }
}

}  // namespace
}  // namespace quillon::playthroughs
