/*
 * Drives the in-level HUD through its menus and checks what the player sees and whether the game
 * stands still. Menus open and close over time, so most tests act, run for a while and then look
 * at the time scale or the HUD state. Input arrives through keys, direct clicks on the HUD or a
 * lost window focus. Other tests cover the save label, the corner scaling and the strip of hard
 * coins.
 */
#include "hud/in_level/game_hud.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/render/presenter.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "hud/in_level/hard_coin_strip.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/pause_rows.hpp"
#include "level_objects/coins/objective_coin.hpp"
#include "menus/components/rating_bar.hpp"
#include "menus/popup.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/game/game_test.hpp"
#include "tools/recording/comment_menu.hpp"

namespace quillon {
namespace {

using engine::input::Key;

class GameHudTest : public GameTest {
protected:
    static bool isFrozen() { return engine::time::scale() == 0.0f; }

    // The argument true includes inactive objects in the search, which the test of the hidden
    // dream row relies on.
    template <class Row>
    static Row& row() {
        return *hud().componentInChildren<Row>(true);
    }
};

TEST_F(GameHudTest, PausesWithTheStateOfTheRunAndResumesOnlyOnceItHasClosed) {
    playLevel().coinTaken(12);
    KXMapData::Shared()->DefaultGame().worlds[0].levels[0].coinCount = 100;
    hero().handleDamage(1.0f);
    play(3.0f);
    tap(Key::Escape);
    run(1.0f);

    EXPECT_TRUE(isFrozen());
    EXPECT_EQ(hud().healthBar->CurrentValue(), 2);
    EXPECT_EQ(row<KXPauseCoin>().currentCoinText[0]->text, "12");
    // The level holds 100 coins, yet the row shows 91, so the total is not coinCount printed as it
    // stands.
    EXPECT_EQ(row<KXPauseCoin>().totalCoinText[0]->text, "91");
    EXPECT_FALSE(row<KXPauseCoin>().fullBadge->object().isActive());
    EXPECT_EQ(row<KXPauseTime>().currentTexts[0]->text, "0'03\"");
    EXPECT_FALSE(row<KXPauseDream>().object().isActive());

    tap(Key::Enter);
    run(0.1f);
    // The key press only starts the closing. The game is still frozen after 0.1 seconds and must
    // run again by 0.6.
    EXPECT_TRUE(isFrozen());
    run(0.5f);
    EXPECT_FALSE(isFrozen());
}

TEST_F(GameHudTest, AMenuAskedForOverAnotherOpensWhenThatHasClosed) {
    playLevel();
    hud().pauseClick();
    run(1.0f);
    hud().inventoryClick();
    // The wait is expected to time out: the game must not run for a moment between the closing of
    // one menu and the opening of the next.
    EXPECT_FALSE(runUntil([] { return !isFrozen(); }, 1.0f));
    EXPECT_EQ(hud().state(), HudState::Inventory);

    hud().inventoryClick();
    run(1.0f);
    EXPECT_FALSE(hud().Paused());
}

TEST_F(GameHudTest, TellsTheScreenThatTheLevelStandsStillUnderItsMenusWhileTheyAreOpen) {
    // Holds no value while the level moves, otherwise the sorting order of the canvas beneath
    // which the picture stands still.
    const auto stillBelow = [] { return engine::shared<engine::Presenter>().stillBelow; };
    playLevel();
    play(1.0f);
    EXPECT_EQ(stillBelow(), std::nullopt);
    hud().pauseClick();
    run(1.0f);
    EXPECT_EQ(stillBelow(), hud().canvas->sortingOrder);
    hud().pauseClick();
    run(1.0f);
    EXPECT_EQ(stillBelow(), std::nullopt);

    hud().inventoryClick();
    run(1.0f);
    EXPECT_EQ(stillBelow(), hud().weaponMenu->canvas->sortingOrder);
    // The inventory has a canvas of its own that sorts below the HUD, so the lower order is the
    // one to report.
    EXPECT_LT(*stillBelow(), hud().canvas->sortingOrder);
}

TEST_F(GameHudTest, ADialogOverThePauseMenuLeavesTheSoundAloneAndCanEndTheLevel) {
    playLevel();
    tap(Key::Escape);
    run(1.0f);
    // Escape over the pause menu opens a dialog. Answer 1 returns to the pause menu and answer 0
    // ends the level, so the order matters. The check at the head of the second round shows that
    // closing the first dialog did not play the sound for resuming.
    for (const int answer : {1, 0}) {
        EXPECT_EQ(engine::audio::postCount("UI_Unpause"), 0);
        tap(Key::Escape);
        run(1.0f);
        ASSERT_TRUE(KXPopup::popup()->simulateClick(answer));
        run(1.0f);
    }
    ASSERT_TRUE(runUntilCurtainHasGone());
    EXPECT_FALSE(hud().visible());
    EXPECT_FALSE(isFrozen());
    EXPECT_EQ(engine::audio::postCount("UI_Pause"), 1);
    // Two dialogs were opened and closed, but the sounds for pausing and resuming were each posted
    // once for the whole visit.
    EXPECT_EQ(engine::audio::postCount("UI_Unpause"), 1);
}

TEST_F(GameHudTest, ThePauseMenuIsClosedAfterGoingBackToACheckpointFromIt) {
    playLevel();
    hud().pauseClick();
    run(1.0f);
    hud().RestartToCheckpointClick();
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_FALSE(isFrozen());
    EXPECT_FALSE(hud().pauseMenu.buttons->object().isActive());
}

TEST_F(GameHudTest, CinematicBarsAndAHiddenHudKeepThePlayerFromPausing) {
    playLevel({}, "hiddenHud: true");
    tap(Key::Escape);
    EXPECT_FALSE(hud().Paused());
    EXPECT_FALSE(hud().healthBar->object().isActive());

    playLevel();
    hud().setCinematicOpen(true);
    hud().setCinematicOpen(false);
    // Pausing stays blocked for a while after the bars have been told to close: a click after 0.9
    // seconds does nothing, while losing the focus after 1.1 seconds does pause.
    run(0.9f);
    hud().pauseClick();
    EXPECT_FALSE(hud().Paused());
    run(0.2f);
    engine::input::inject::focus(false);
    runFrames();
    EXPECT_TRUE(hud().Paused());
}

TEST_F(GameHudTest, TheGameStaysPausedFromThePauseMenuUntilACommentIsDone) {
    playLevel();
    EXPECT_FALSE(hud().commentButton->activeSelf());
    hud().pauseClick();
    run(1.0f);
    hud().commentButton->component<engine::ui::Button>()->onClick();
    run(1.0f);
    EXPECT_EQ(hud().state(), HudState::Commenting);

    hud().commentMenu->cancelSubmit();
    run(1.0f);
    // Cancelling counts as done, and the game runs on without going back to the pause menu.
    EXPECT_FALSE(isFrozen());
}

TEST_F(GameHudTest, SaysThatTheGameWasSavedOnceItIsOnTheDisk) {
    playLevel().checkPointReached(nullptr);
    // The label waits for the finished save, so the storage thread is emptied first and the HUD
    // then gets frames in which to react.
    DataListThread::Flush();
    runFrames(2);
    run(1.0f);
    EXPECT_EQ(hud().saveLabel.group->alpha, 1.0f);
    // The label is fully opaque about one second after the save and has gone by 3.8 seconds.
    run(2.8f);
    EXPECT_FALSE(hud().saveLabel.group->object().isActive());
}

TEST_F(GameHudTest, ScalesItsCornersByItsFallbackDensityWhenTheScreenReportsNone) {
    playLevel();
    const auto dense = spawn<KXGameHud2>(R"(
        include: "/Quillon/menu templates/gameHud 1"
        set: {KXGameHud2: {hudDpiScaleFactor: 0.5, hudDpiFreeScaleFactor: 1, fallbackDpi: 160}}
    )");
    dense->setVisible(true);
    dense->setEnabled(true);
    runFrames(2);
    ASSERT_EQ(dense->hudAnchors.anchorInfos.size(), 2u);
    // The density part is 160 * 0.5 divided by the canvas scale, and the density-free factor of 1
    // is added to it. A canvas scale of 2 would give 80 / 2 + 1 = 41.
    const float scale = 160.0f * 0.5f / dense->canvas->scaleFactor() + 1.0f;
    for (const auto& anchor : dense->hudAnchors.anchorInfos) {
        EXPECT_FLOAT_EQ(anchor.tr->transform().localScale().x, scale);
    }
    // The HUD of the level lacks these settings and keeps its corners at their plain size.
    EXPECT_EQ(hud().hudAnchors.anchorInfos[0].tr->transform().localScale(), Vec3(1.0f));
}

TEST_F(GameHudTest, AHardCoinTakenDuringTheFlightOfAnotherLeavesNeitherHanging) {
    playLevel(R"(
  - {include: /Quillon/Pickups/hard_coin, position: [10, 0.7], set: {KXObjectiveCoin: {index: 1}}}
  - {include: /Quillon/Pickups/hard_coin, position: [20, 0.7], set: {KXObjectiveCoin: {index: 4}}}
)");
    // The hero reaches the second coin 0.3 seconds after the first, while that one is still on its
    // way to the strip.
    for (const float x : {10.0f, 20.0f}) {
        placeHero({x, 0});
        run(0.3f);
    }
    run(1.0f);

    // A coin body that is still there would be one left hanging in the level.
    EXPECT_TRUE(engine::findComponents<KXObjectiveCoinBody>().empty());
    std::vector<bool> filled;
    for (const Ref<engine::ui::Image>& slot : hud().hardCoinHud->images) {
        filled.push_back(slot->enabled());
    }
    EXPECT_THAT(filled, testing::ElementsAre(false, true, false, false, true));
    EXPECT_TRUE(runUntil([] { return !hud().hardCoinHud->object().isActive(); }));
}

TEST_F(GameHudTest, LosingTheFocusPausesAndThePauseMenuShowsTheHardCoinsOfTheRun) {
    // The list holds coin indexes in the order of collection, so {3, 0} must light slots 0 and 3.
    playLevel().statistics->collectedHardCoins = {3, 0};
    engine::input::inject::focus(false);
    run(1.0f);
    EXPECT_TRUE(isFrozen());
    EXPECT_EQ(engine::framePace(), engine::FramePace::Paused);
    EXPECT_FALSE(engine::input::hasFocus());

    std::vector<bool> shown;
    for (const Ref<engine::ui::Image>& coin : row<KXPauseObjectiveCoin>().coins) {
        shown.push_back(coin->enabled());
    }
    EXPECT_THAT(shown, testing::ElementsAre(true, false, false, true, false));
}

}  // namespace
}  // namespace quillon
