/*
 * Drives journeys between the title, the map, levels, the pause menu, questions and settings with
 * injected input, and checks which screen is open, how time runs and what was saved on the way.
 * Every test begins in the small catalogue that SetUp writes, and enters through startGame and
 * usually reachCampfire, or straight into a level with openLevel. Changes of screen mostly pass
 * behind the curtain, so the tests wait for it before they look at what lies beyond. Conditions
 * are awaited with runUntil, while fixed spans of run or runFrames show that something has not
 * happened yet.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui.hpp"
#include "engine/video/video.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/social/app_rating.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/in_level/game_hud.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "menus/navigation/custom_selectable.hpp"
#include "menus/popup.hpp"
#include "menus/settings/settings.hpp"
#include "menus/title/campfire_view.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/game/game_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

using engine::input::Key;
using Completion = KXMenuManager::LevelCompletition;

/// Flat levels: the second jumps to the first, the third ends on the title, the fifth has videos.
class ScreenFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Doubled braces come out of fmt::format as single ones; the lone {} takes the path that
        // writeLevel returns. Paths count from zero as chapter, world and level, so {0, 0, 3} is
        // the last level of the first world and {0, 1, 0} is the one with videos.
        writeContent("Quillon/levels.yaml", fmt::format(R"(
type: KXMapData
levels:
  - subtitleManager: /Shared/subtitles
    worlds:
      - nameKey: world/1/name
        levels:
          - &plain
            referencePath: {}
            objectives: [{{typeID: 0}}, {{typeID: 2, value: 31}}, {{typeID: 4, value: 60}}]
          - {{<<: *plain, jumpToLevel: [0, 0, 0]}}
          - {{<<: *plain, jumpToLevel: [0, 0, 0], modes: [JumpsToMainMenu]}}
          - *plain
      - {{nameKey: world/2/name, levels: [{{<<: *plain, PreVideo: lantern.mp4, PostVideo: fernlight.mp4}}, *plain, *plain, *plain]}}
)",
                                                        writeLevel("flat")));
    }

    static KXMenuManager& menus() { return *context().menuManager; }
    static KXMenuLoading& curtain() { return *KXMenuLoading::shared(); }
    static KXMainMenuUI2& title() { return *menus().mainMenu->ui.as<KXMainMenuUI2>(); }

    // The menu counts as open before its camera has arrived, hence two waits. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void reachCampfire() {
        ASSERT_TRUE(runUntil([] { return menus().isMenuOpen(menus().mainMenu); }));
        ASSERT_TRUE(runUntil([] { return title().cameraAnim->isInState("center"); }));
    }

    // The opening is awaited first, so that a curtain which has not come yet cannot pass for one
    // that has gone.
    void passCurtain() {
        ASSERT_TRUE(runUntil([] { return curtain().isOpen(); }));
        ASSERT_TRUE(runUntilCurtainHasGone());
    }

    // Index 0 accepts and index 1 declines in the questions asked here. The first wait lets the
    // popup come up before the click, the second lets the answer take effect.
    void answer(int index) {
        run(0.6f);
        clickOn(KXPopup::popup()->ButtonAt(index));
        run(0.5f);
    }
};

TEST_F(ScreenFlowTest, TheTitleWaitsForTheCampfireAndThenLeadsToTheMap) {
    startGame();
    ASSERT_TRUE(runUntil([] { return menus().isMenuOpen(menus().mainMenu); }));
    // This press comes before the camera has reached the campfire. It must be dropped rather than
    // kept for later, which the two seconds below would reveal by an open curtain.
    tap(Key::Space);
    reachCampfire();
    run(2.0f);
    EXPECT_FALSE(curtain().isOpen());
    EXPECT_FALSE(engine::input::pointerVisible());

    tap(Key::Space);
    run(0.5f);
    EXPECT_FALSE(curtain().isOpen()) << "the flight comes first";
    passCurtain();
    EXPECT_TRUE(menus().isLevelSelectMenuOpen());
    EXPECT_TRUE(engine::input::pointerVisible());
}

TEST_F(ScreenFlowTest, OnlyALevelInPlayAsksForMoreFramesThanTheDisplayRefreshes) {
    using engine::FramePace;
    startGame();
    reachCampfire();
    EXPECT_EQ(engine::framePace(), FramePace::Menu) << "the title";
    tap(Key::Space);
    passCurtain();
    ASSERT_TRUE(menus().isLevelSelectMenuOpen());
    EXPECT_EQ(engine::framePace(), FramePace::Menu) << "the map";

    menus().openLevelFromMenu({0, 0, 0});
    // The menu is already gone while the curtain still covers the screen; one more frame lets the
    // pace follow. The level's pace thus starts before the level can be seen.
    ASSERT_TRUE(runUntil([] { return !menus().CurrentMenu(); }));
    runFrames();
    EXPECT_EQ(engine::framePace(), FramePace::Play) << "behind the curtain";
    ASSERT_TRUE(runUntilCurtainHasGone());
    EXPECT_EQ(engine::framePace(), FramePace::Play) << "the level";
    // The same click pauses and resumes, so the second call below undoes this one.
    hud().pauseClick();
    run(1.0f);
    EXPECT_EQ(engine::framePace(), FramePace::Paused);
    hud().pauseClick();
    run(1.0f);
    EXPECT_EQ(engine::framePace(), FramePace::Play) << "resumed";
}

TEST_F(ScreenFlowTest, TheTitleResumesALevelThatWasLeftAtACheckpoint) {
    openLevel("0.0.3");
    // Saving the state of 0.0.3 before the title starts is what makes the play press lead back
    // into that level instead of to the map.
    context().LevelProgress().saveCurrentMapState(0);
    startGame();
    reachCampfire();
    tap(Key::Space);
    passCurtain();
    EXPECT_EQ(context().currentPath(), LevelPath(0, 0, 3));
}

TEST_F(ScreenFlowTest, TheTitleAndItsHintStayWholeInANarrowWindowInEitherLanguage) {
    startGame();
    reachCampfire();
    const engine::TextMesh& hint = *title().tapHints.at(1);
    const engine::Camera& camera = *title().menuCamera;
    // Projects both corners of the drawn bounds to pixels and wants them strictly inside the
    // width. Narrow windows may shrink the piece, but at 1280 wide its scale must be exactly one,
    // so shrinking cannot be the answer everywhere.
    const auto staysWhole = [&](const engine::Renderer& shown, engine::Vec2i size,
                                const std::string& where) {
        const engine::Bounds drawn = shown.bounds();
        EXPECT_GT(camera.worldToScreen(drawn.min()).x, 0.0f) << where;
        EXPECT_LT(camera.worldToScreen(drawn.max()).x, static_cast<float>(size.x)) << where;
        if (size.x == 1280) {
            EXPECT_EQ(shown.transform().worldScale(), Vec3(1.0f))
                << where << ": as large as it was made where there is room";
        }
    };
    // Runs two languages through three window sizes, six layouts for each kind of input. Language
    // and size are both set before the two frames run, so that the bounds measured belong to the
    // new layout.
    const auto check = [&](const char* asked) {
        for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish}) {
            NVLocalizationStrings::Shared()->trySetActiveLanguage(language);
            for (const engine::Vec2i& size :
                 {engine::Vec2i(1280, 720), engine::Vec2i(600, 720), engine::Vec2i(480, 800)}) {
                engine::screen::setSize(size);
                runFrames(2);
                const std::string where = fmt::format("{} at {}x{}", asked, size.x, size.y);
                staysWhole(hint, size, where + ": " + hint.text);
                staysWhole(*title().titleSprite, size, where + ": the title");
            }
        }
    };
    check("a tap");
    // Shift makes the keyboard the last device used, and so the hint is measured for keys too,
    // without being taken as a press to play; the last line of the test confirms that the title is
    // still there.
    tap(Key::LeftShift);
    ASSERT_EQ(KXInput::LastControllerType(), KXInput::Keyboard);
    check("a key");
    EXPECT_TRUE(menus().isMenuOpen(menus().mainMenu));
}

TEST_F(ScreenFlowTest, DecliningToQuitDoesNotStartTheGame) {
    startGame();
    reachCampfire();
    tap(Key::Escape);
    answer(1);
    // Long enough for the answering click to show itself if it had also reached the title as a
    // press to play.
    run(3.0f);
    EXPECT_FALSE(KXPopup::isVisible());
    EXPECT_TRUE(menus().isMenuOpen(menus().mainMenu));
    EXPECT_EQ(engine::audio::postCount("Title_ToMap"), 0);
}

TEST_F(ScreenFlowTest, ALastLevelEndsOnTheTitleWhichTakesAPressWhileTheCurtainStillOpens) {
    // This level carries both a jump to {0, 0, 0} and the JumpsToMainMenu mode; arriving on the
    // title shows that the mode wins.
    openLevel("0.0.2");
    menus().goFromGameToMap(Completion::NewlyCompleted);
    // Stops at the moment when loading is over but the curtain has not gone. The press below has
    // to work from here on, not only once the view is clear.
    ASSERT_TRUE(runUntil([] { return curtain().state() == KXMenuLoading::State::afterLoading; }));
    EXPECT_TRUE(curtain().anim->isInState(curtain().schemes[KXMenuLoading::videoScheme].animIn));
    ASSERT_TRUE(menus().isMenuOpen(menus().mainMenu));

    title().triggerFastPlay();
    EXPECT_TRUE(runUntil([] { return !menus().isMenuOpen(menus().mainMenu); }));
}

TEST_F(ScreenFlowTest, InTestModeThePadsCommandButtonSkipsTheFlightAndAsksNothing) {
    namespace inject = engine::input::inject;
    startGame();
    KXGameValues::Shared()->testModeEnabled = true;
    reachCampfire();
    inject::attachGamepad();
    pressPadButton(engine::input::PadButton::Command, 2);
    passCurtain();
    EXPECT_TRUE(menus().isLevelSelectMenuOpen());
    // The journey to the map posts this sound when it is flown, so a count of zero shows that the
    // flight was skipped and not merely short.
    EXPECT_EQ(engine::audio::postCount("Title_ToMap"), 0);
    EXPECT_FALSE(KXPopup::isVisible());
}

TEST_F(ScreenFlowTest, AJumpIsTakenOnlyWhenTheLevelWasCompleted) {
    // The same level is left twice, and only the completion differs: Completed follows its jump to
    // {0, 0, 0}, NotCompleted goes to the map.
    openLevel("0.0.1");
    bool afterVideo = false;
    menus().goFromGameToMap(Completion::Completed, [&] { afterVideo = true; });
    passCurtain();
    EXPECT_TRUE(afterVideo);
    EXPECT_EQ(context().currentPath(), LevelPath(0, 0, 0));
    EXPECT_TRUE(menus().isMenuOpen(menus().gameHud));

    openLevel("0.0.1");
    menus().goFromGameToMap(Completion::NotCompleted);
    passCurtain();
    EXPECT_TRUE(menus().isLevelSelectMenuOpen());
}

TEST_F(ScreenFlowTest, ALevelIsAskedForOnTheFifthFrameBehindTheCurtain) {
    openLevel("0.0.0");
    const float gameSpeed = engine::time::scale();
    menus().openLevelFromMenu({0, 0, 3});
    ASSERT_TRUE(runUntil([] { return curtain().state() == KXMenuLoading::State::preloading; }));
    // Four frames pass with the curtain shut, no menu current and no level asked for; the single
    // frame after them makes the request. Changing that delay in the menu manager means changing
    // this count.
    runFrames(4);
    EXPECT_FALSE(context().loadingLevel());
    EXPECT_FALSE(menus().CurrentMenu());
    runFrames();
    EXPECT_TRUE(context().loadingLevel());

    ASSERT_TRUE(runUntilCurtainHasGone());
    EXPECT_TRUE(menus().isMenuOpen(menus().gameHud));
    EXPECT_EQ(engine::time::scale(), gameSpeed);
}

TEST_F(ScreenFlowTest, TheCurtainStaysShutForALevelsVideosUntilTheyAreSkipped) {
    // Serves the videos before and after a level alike. After a second of playing the curtain must
    // still be in its preloading state under the video scheme, so neither the level nor the map
    // shows early. Escape ends the video and lets the curtain go.
    const auto watchAndSkip = [this] {
        ASSERT_TRUE(runUntil([] { return engine::video::isPlaying(); }));
        run(1.0f);
        EXPECT_EQ(curtain().state(), KXMenuLoading::State::preloading);
        EXPECT_TRUE(
            curtain().anim->isInState(curtain().schemes[KXMenuLoading::videoScheme].animIn));
        EXPECT_FALSE(menus().CurrentMenu());
        tap(Key::Escape);
        ASSERT_TRUE(runUntilCurtainHasGone());
    };
    openLevel("0.0.0");
    menus().openLevelFromMenu({0, 1, 0});
    watchAndSkip();
    EXPECT_EQ(context().currentPath(), LevelPath(0, 1, 0));

    bool afterVideo = false;
    // This level has no jump, so once its closing video is skipped, completing it leads to the
    // map.
    menus().goFromGameToMap(Completion::Completed, [&] { afterVideo = true; });
    watchAndSkip();
    EXPECT_TRUE(afterVideo);
    EXPECT_TRUE(menus().isLevelSelectMenuOpen());
}

TEST_F(ScreenFlowTest, RestartingFromThePauseMenuAsksFirst) {
    // The reference turns false when its map is destroyed, which later proves that restarting
    // loaded a new map instead of resetting this one.
    const Ref<KXMap> first = openLevel("0.0.0");
    hud().pauseClick();
    run(1.0f);
    hud().RestartClick();
    answer(1);
    // Declining leads back to the pause and not into play: time still stands at zero, and the
    // popup has to come and go all the same.
    EXPECT_TRUE(hud().Paused());
    EXPECT_EQ(engine::time::scale(), 0.0f);

    hud().RestartClick();
    answer(0);
    // A restart uses the silent scheme, unlike the video scheme seen on the way to the title.
    EXPECT_TRUE(curtain().anim->isInState(curtain().schemes[KXMenuLoading::silentScheme].animIn));
    ASSERT_TRUE(runUntilCurtainHasGone());
    EXPECT_FALSE(first);
    EXPECT_GT(engine::time::scale(), 0.0f);
}

TEST_F(ScreenFlowTest, ThePadsCommandButtonPausesAndThenAsksForTheMapWithoutResuming) {
    namespace inject = engine::input::inject;
    const auto pressCommand = [this] {
        pressPadButton(engine::input::PadButton::Command, 2);
        run(0.6f);
    };
    openLevel("0.0.0");
    ASSERT_TRUE(runUntilCurtainHasGone());
    inject::attachGamepad();
    pressCommand();
    ASSERT_TRUE(hud().Paused());

    pressCommand();
    ASSERT_TRUE(KXPopup::isVisible());
    EXPECT_EQ(KXPopup::popup()->CurrentSession()->message,
              NVLocalizationStrings::Shared()->getString("menu/pause/go_to_menu_question"));
    answer(1);
    run(1.0f);
    EXPECT_TRUE(hud().Paused());
    EXPECT_EQ(engine::time::scale(), 0.0f);
}

TEST_F(ScreenFlowTest, EachQuestionTakesEscapeBOrStartForItsNoButNotThePressThatAskedIt) {
    namespace inject = engine::input::inject;
    using engine::input::PadButton;
    // Keeps the key down for 0.8 s, longer than a popup needs to come up, so the question appears
    // while the press that asked it is still held. If that press counted as a no, the question
    // would be gone before it could be checked.
    const auto holdEscape = [this] {
        inject::key(Key::Escape, true);
        run(0.8f);
        inject::key(Key::Escape, false);
        run(0.2f);
    };
    // The button is captured by copy because the returned function outlives this call and its
    // parameter.
    const auto pressPad = [this](PadButton button) {
        return [=, this] { pressPadButton(button); };
    };
    const auto asks = [](const char* key) {
        return KXPopup::isVisible() && KXPopup::popup()->CurrentSession()->message ==
                                           NVLocalizationStrings::Shared()->getString(key);
    };
    // True when the way back closed the popup, asked for no quit and sounded the no exactly once;
    // a long press that answered twice would fail the count.
    const auto answersNo = [this](const std::function<void()>& back) {
        const int noes = engine::audio::postCount("UI_No");
        back();
        run(1.0f);
        return !KXPopup::isVisible() && !engine::quitRequested() &&
               engine::audio::postCount("UI_No") == noes + 1;
    };

    startGame();
    reachCampfire();
    holdEscape();
    ASSERT_TRUE(asks("menu/exit_game_text")) << "on the title";
    EXPECT_TRUE(answersNo(holdEscape));

    openLevel("0.0.0");
    inject::attachGamepad();
    holdEscape();
    ASSERT_TRUE(hud().Paused());
    // The first hold paused the level, and this second one asks about leaving it.
    holdEscape();
    ASSERT_TRUE(asks("menu/pause/go_to_menu_question"));
    EXPECT_TRUE(answersNo(pressPad(PadButton::Action2)));
    hud().RestartClick();
    run(0.6f);
    ASSERT_TRUE(asks("menu/pause/restart_question"));
    EXPECT_TRUE(answersNo(pressPad(PadButton::Command)));
    EXPECT_TRUE(hud().Paused()) << "the pause menu waits under its questions";

    menus().goFromGameToMap(Completion::NotCompleted);
    passCurtain();
    run(2.0f);
    holdEscape();
    ASSERT_TRUE(asks("menu/exit_game_text")) << "on the map";
    EXPECT_TRUE(answersNo([] { inject::tap(Key::Escape); }));
    // Of its three options, the way back must pick the one that leaves the preference unchosen, so
    // that the reminder can come again.
    KXAppRatingHandler::ShowRatingReminder();
    run(0.6f);
    ASSERT_EQ(KXPopup::popup()->CurrentSession()->options.size(), 3u) << "the rating";
    EXPECT_TRUE(answersNo(pressPad(PadButton::Action2)));
    EXPECT_EQ(context().userPreferences->globalPrefereces()->rateAppPreference,
              KXUserPreferences::RateAppPreference::NotChoosen)
        << "later, and not never";
}

TEST_F(ScreenFlowTest, SettingsAreSavedAndEscapeClosesOnlyThem) {
    openLevel("0.0.0");
    menus().goFromGameToMap(Completion::NotCompleted);
    passCurtain();
    KXSettings::open(true);
    run(0.8f);
    const KXSettings& settings = *engine::findComponent<KXSettings>();
    const auto turnTo = [&](int page) {
        clickOn(*settings.mainButtons[page]);
        run(0.5f);
    };

    turnTo(1);
    // Looked up only after the page has been turned, so that the first scrollbar and scroll view
    // found are those of the credits.
    const KXScrollbarControl& credits = *settings.componentInChildren<KXScrollbarControl>();
    const auto& roll = engine::ui::Box::of(
        settings.componentInChildren<engine::ui::ScrollView>()->content->object());
    const auto top = [](const engine::ui::Box& box) {
        return box.localToScreen({box.rect().center().x, box.rect().yMax()}).y;
    };
    // With the half second in turnTo, 1.5 s have passed here and the roll's top is at most a pixel
    // above its frame. After another second it has begun to move, and the value drops below 1, its
    // top.
    run(1.0f);
    EXPECT_LE(top(roll), top(*roll.parentBox()) + 1.0f) << "its first line is whole for a while";
    run(1.0f);
    EXPECT_LT(credits.value(), 1.0f);
    const Vec2 onText = pixelOf(*settings.contentGroup);
    pressAt(onText);
    runFrames();
    // Dragging by hand holds the roll: its value stays exactly where the drag left it for the next
    // 0.25 s, and is falling again by 0.5 s.
    engine::input::inject::mouseMove(onText + Vec2(0, 60));
    releaseMouse();
    runFrames();
    const float left = credits.value();
    run(0.25f);
    EXPECT_EQ(credits.value(), left);
    run(0.25f);
    EXPECT_LT(credits.value(), left);

    // Returning to the first page uses its rows a second time. Had the listeners piled up, one
    // click would post the sound twice.
    turnTo(0);
    clickOn(*settings.contentGroup->componentInChildren<engine::ui::Toggle>());
    runFrames(2);
    EXPECT_EQ(engine::audio::postCount("UI_ToggleOff"), 1) << "a reused row has one listener";
    tap(Key::Escape);
    run(0.6f);
    EXPECT_EQ(settings.state(), KXSettings::State::Closed);
    EXPECT_FALSE(KXPopup::isVisible());

    // Another level is opened before the preferences are read, so the toggle's change has to
    // outlast both the closed window and the load.
    openLevel("0.0.0");
    EXPECT_FALSE(KXSettings::globalPreferences()->showSubtitles);
    EXPECT_EQ(KXSettings::devicePreferences()->screenJoypadType,
              KXUserPreferences::ScreenJoypadType::Dynamic);
}

TEST_F(ScreenFlowTest, ATripleTapSkipsTheFlightOnceTheFirstLevelHasBeenOpened) {
    startGame();
    reachCampfire();
    bool played = false;
    // Stands in for the usual play action, so the last line can tell that the skip led to it.
    menus().OverrideMainMenuPlayAction([&] { played = true; });
    const auto level = context().progressData->Item({});
    // The unopened round comes first. A curtain already open these few frames after the third tap
    // means that the flight was skipped, which only the opened level allows.
    for (const bool opened : {false, true}) {
        level->opened = opened;
        context().progressData->setItem({}, level);
        menus().showMainMenu();
        runFrames(2);
        for (int click = 0; click < 3; ++click) {
            pressAt({640, 360});
            releaseMouse();
            runFrames(2);
        }
        runFrames(2);
        EXPECT_EQ(curtain().isOpen(), opened);
    }
    ASSERT_TRUE(runUntilCurtainHasGone());
    EXPECT_TRUE(played);
}

}  // namespace
}  // namespace quillon
