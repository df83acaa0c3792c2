/*
 * Starts the game from scenes that the tests vary and checks what the player meets first: the
 * title, a video, a scenario or a level placed in the scene. Where a test changes settings or
 * content for a start, it does so before the scene is loaded, so that the start already sees them.
 * Later tests cover failed loads, the developer menu and a reset, and the last one picks a
 * television mode without the fixture.
 */
#include "engine/audio/audio.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/video/video.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/context/tv_resolution.hpp"
#include "game/level/checkpoint.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "menus/title/main_menu.hpp"
#include "support/game/game_test.hpp"
#include "tools/debug/debug_menu.hpp"

namespace quillon {
namespace {

using engine::input::Key;

class StartUpTest : public GameTest {
protected:
    /// The first scene, with these lines added to it.
    void startWith(std::string_view sceneLines) {
        // The lines follow the include at the top level of the scene, so callers pass whole keys
        // such as set or children, starting in the first column.
        writeContent("Scenes/variant.yaml",
                     fmt::format("include: /Scenes/without_intro\n{}", sceneLines));
        startGame("variant");
    }

    static bool showsTitle() {
        return context().menuManager->isMenuOpen(context().menuManager->mainMenu);
    }
};

TEST_F(StartUpTest, ShowsTheTitleAndCompletesLevelsOnlyWhenTheTuningSaysSo) {
    startGame();
    EXPECT_TRUE(runUntil(&showsTitle));
    EXPECT_FALSE(context().progressData->isFinished({0, 0, 0}));
    EXPECT_FALSE(context().progressData->isUnlocked({0, 0, 1}));

    restart();
    KXGameValues::Shared()->testModeUnlockAllLevelsForRuntime = true;
    engine::loadScene("main");
    runFrames(2);
    EXPECT_TRUE(context().progressData->isFinished({0, 1, 0}));
}

TEST_F(StartUpTest, TheIntroVideoCannotBeSkippedAndLeadsToTheTitle) {
    startGame("main");
    run(0.5f);
    tap(Key::Escape);
    run(0.5f);
    EXPECT_TRUE(engine::video::isPlaying());
    EXPECT_TRUE(runUntil(&showsTitle, 3.0f));
}

TEST_F(StartUpTest, MeasuresHowLongStartingTook) {
    int readings = 0;
    engine::time::setUtcSource([start = std::chrono::system_clock::now(), &readings] {
        // The first reading gives the start and each later one the same moment 250 milliseconds
        // on, so the result does not depend on how fast the test runs.
        return start + std::chrono::milliseconds(readings++ > 0 ? 250 : 0);
    });
    engine::loadScene("main");
    runFrames(2);
    EXPECT_NEAR(context().InitTime, 0.25f, 0.002f);
    // The clock holds a reference to the local counter, so the runtime ends while that still
    // exists.
    endRuntime();
}

TEST_F(StartUpTest, ShowsTheTitleWhenTheOpeningVideoHasNotBeenDownloaded) {
    KXMapData::Shared()->DefaultGame().PreVideo.Path = "far_away.mp4";
    engine::loadScene("without_intro");
    runFrames(2);
    EXPECT_TRUE(showsTitle());
    EXPECT_FALSE(KXPopup::isVisible());
}

TEST_F(StartUpTest, TheSplashCannotBeSkippedButTheOpeningVideoAfterItCan) {
    writeContent("Scenes/variant.yaml",
                 "{include: /Scenes/main, set: {KXLevelContext: {splashVideo: "
                 "RawAssets/Videos/lantern.mp4}}}");
    KXMapData::Shared()->DefaultGame().PreVideo.Path = "fernlight.mp4";
    engine::loadScene("variant");
    run(1.0f);
    tap(Key::Escape);
    run(1.0f);
    EXPECT_TRUE(engine::video::isPlaying());
    // CS_Start marks the opening video: none posted means that the splash is still the one
    // playing, in spite of Escape.
    EXPECT_EQ(engine::audio::postCount("CS_Start"), 0);

    ASSERT_TRUE(runUntil([] { return engine::audio::postCount("CS_Start") == 1; }, 20.0f));
    EXPECT_FALSE(showsTitle());
    tap(Key::Escape);
    EXPECT_TRUE(runUntil(&showsTitle, 1.0f));
    // One skip, not two: the Escape during the splash did not count.
    EXPECT_EQ(engine::audio::postCount("CS_Skip"), 1);
}

TEST_F(StartUpTest, AScenarioStartsAtItsPositionWithItsToolsAndAllControls) {
    writeLevel("w1_l1", "  - include: /Quillon/Levels/checkpoint");
    startWith(R"(set:
      game:
        components:
          - KXScenerioManager:
              scenarioList:
                - initializationModifier:
                    {showMainMenu: false, weaponId: 1, sequence: [{path: [0, 0, 0], startPos: [30, 0]}]}
    )");
    run(0.5f);

    EXPECT_THAT(heroPosition(), IsNear(Vec2(30, 0), 0.15f));
    EXPECT_EQ(hero().selectedWeaponId(), 1);
    EXPECT_EQ(context().GrowthManager()->enabledControls(), KXMap::allControls);
}

TEST_F(StartUpTest, ALevelInTheSceneStartsAtOnceAndComesBackAtItsLastSave) {
    writeLevel("lab", {}, "ballSpawnTemporary: [12, 0]");
    startWith("children: [include: /Tests/lab]");
    EXPECT_FALSE(context().currentPath());
    EXPECT_THAT(heroPosition(), IsNear(Vec2(12, 0), 0.15f));

    // The second round shows that a newer save replaces the older: the hero returns to 40, not to
    // 20.
    for (const float x : {20.0f, 40.0f}) {
        placeHero({x, 0});
        map().checkPointReached(nullptr);
        map().chrFallFromScreen();
        ASSERT_TRUE(runUntilReloaded());
        EXPECT_THAT(heroPosition(), IsNear(Vec2(x, 0), 0.15f));
        // A reload must not leave the hero of the map before it in the scene.
        EXPECT_EQ(engine::findComponents<KXCharacter2>().size(), 1u);
    }
}

TEST_F(StartUpTest, RefusesASecondLoadAndRecoversFromAMissingTemplate) {
    playLevel();
    int refusals = 0;
    const auto countRefusal = [&refusals](KXMap* opened) { refusals += opened ? 0 : 1; };
    const auto load = [&](LevelPath path) {
        // The returned value tells whether the load was taken on; the callback tells how it ended,
        // with null for a failure.
        return context().loadMap(path, OpeningReason::LevelSelect, 0, false, {}, countRefusal);
    };

    expectError("cannot be found");
    KXMapData::Shared()->DefaultGame().worlds[0].levels[1].ReferencePath = "nowhere";
    EXPECT_TRUE(load({0, 0, 1}));
    // Refused because the first load is still under way, even though that one is bound to fail.
    EXPECT_FALSE(load({0, 0, 0}));
    // The two refusals are counted in different frames: one by the third, the other in the fourth.
    runFrames(3);
    EXPECT_EQ(refusals, 1);
    runFrames();
    EXPECT_EQ(refusals, 2);

    // Neither failure may leave the context stuck in loading.
    EXPECT_TRUE(load({0, 0, 0}));
    runFrames(4);
    EXPECT_TRUE(context().CurrentMap());
}

TEST_F(StartUpTest, TogglesTheDeveloperMenuInTestModeOnly) {
    const auto isShown = [] { return engine::ui::eventSystemObject()->component<DQBenchmark>(); };
    playLevel();
    tap(Key::V);
    EXPECT_FALSE(isShown());

    options.testMode = true;
    playLevel();
    tap(Key::V);
    EXPECT_TRUE(isShown());
    tap(Key::V);
    EXPECT_FALSE(isShown());
}

TEST_F(StartUpTest, ResettingForgetsProgressAndReturnsToTheTitle) {
    // Leaves a save behind, so that the reset has a state to forget in the last check.
    playLevel().checkPointReached(nullptr);
    context().progressData->setItem({}, std::make_shared<LevelProgress>());
    context().resetGame();
    ASSERT_TRUE(runUntilCurtainHasGone());

    EXPECT_TRUE(showsTitle());
    EXPECT_FALSE(context().CurrentMap());
    EXPECT_FALSE(context().progressData->isUnlocked({0, 0, 1}));
    EXPECT_FALSE(context().LevelProgress().prepareForOpeningSavedLevel().state);
}

TEST(TvResolutionTest, IsTheLargestModeThatIsSmallAndFastEnough) {
    // The first two modes are unfit, so those two alone give no choice; of the others 1920 by 1080
    // wins over 1280 by 720 although it comes later.
    const std::vector<engine::screen::DisplayMode> modes{
        {{3840, 2160}, 60}, {{2000, 1100}, 57}, {{1280, 720}, 60}, {{1920, 1080}, 60}};
    EXPECT_EQ(chooseTvResolution(modes)->size, engine::Vec2i(1920, 1080));
    EXPECT_FALSE(chooseTvResolution(std::span(modes).first(2)));
}

}  // namespace
}  // namespace quillon
