/*
 * Tests the screen that follows a finished level: its texts, badges, sounds, order of animation
 * and the ways onward. A few tests walk the hero to the exit, while the others start a level and
 * hand the screen a list of objective changes directly. The screen is shared and can be shown
 * twice in one test, which reveals anything left over from the showing before. Most tests wait for
 * the Finished state before they check the final picture.
 */
#include "engine/audio/audio.hpp"
#include "engine/ui/ui.hpp"
#include "hud/level_end/description_panel.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_end/result_panels.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "menus/games_service/games_service_screen.hpp"
#include "menus/menu_manager.hpp"
#include "support/game/game_test.hpp"
#include "support/game/selection.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

class LevelEndTest : public GameTest {
protected:
    static KXGameOverMenuUI& screen() { return *context().menuManager->gameOver->ui; }

    // Searches inactive objects as well, since a panel without a change to show is hidden.
    template <class Panel>
    static Panel& panel() {
        return *screen().componentInChildren<Panel>(true);
    }

    // Builds a change in which a higher value is the better one: 20 after 0 is new, 5 after 18 is
    // not. The limit is stored but not compared, so a test that needs a missed objective must
    // clear newAchieved itself.
    static ObjectiveChange change(int type, float oldBest, float newValue, float limit) {
        ObjectiveChange made;
        made.objectiveType = type;
        made.oldBest = oldBest;
        made.newValue = newValue;
        made.objectiveLimit = limit;
        // The negated comparison is also true when either value is not a number, where a plain
        // greater-than would be false.
        made.bestChanged = made.newAchieved = !(newValue <= oldBest);
        return made;
    }

    static ObjectiveChange coins(float oldBest, float collected) {
        return change(KXMap::COLLECT_COIN_OBJECTIVE_INDEX, oldBest, collected, 20);
    }

    static void show(const std::vector<ObjectiveChange>& changes) {
        context().menuManager->showGamOverMenu({}, changes,
                                               KXMenuManager::LevelCompletition::Completed);
    }

    // Gives false if the screen does not finish within the wait, so callers assert it before they
    // read the results.
    bool finishes() {
        return runUntil([] { return screen().state == KXGameOverMenuUI::State::Finished; });
    }
};

TEST_F(LevelEndTest, ReachingTheExitShowsTheResultsAndEnterLeadsToTheMap) {
    playLevel({}, "exitPoint: [3, 0]");
    // The exit stands at x = 3, and holding Right for 1.5 seconds is enough to walk into it.
    hold(engine::input::Key::Right, 1.5f);
    ASSERT_TRUE(finishes());
    EXPECT_EQ(screen().completedText->text, "Level 1-1");
    tap(engine::input::Key::Enter);
    EXPECT_TRUE(runUntil([] { return context().menuManager->isLevelSelectMenuOpen(); }));
}

TEST_F(LevelEndTest, ADirectionHeldIntoTheFinishLeavesTheCursorOnTheWayOn) {
    namespace inject = engine::input::inject;
    using engine::input::Key;
    // The same check runs for a key and for a stick, since each device reports a held direction in
    // its own way.
    const std::vector<std::function<void(bool down)>> holds{
        [](bool down) { inject::key(Key::Right, down); },
        [](bool down) {
            inject::padStick(engine::input::Stick::Left, {down ? 1.0f : 0.0f, 0});
        },
    };
    for (const auto& leanRight : holds) {
        playLevel({}, "exitPoint: [3, 0]");
        inject::attachGamepad();
        leanRight(true);
        ASSERT_TRUE(finishes());
        run(0.5f);
        EXPECT_EQ(&selectedElement(), screen().firstSelectedItem.get())
            << selectedElement().object().name();
        // The direction has to be let go and pushed again before it may move the cursor. Without
        // the pause between, the second push could pass for the first one still held.
        leanRight(false);
        run(0.2f);
        leanRight(true);
        run(0.5f);
        EXPECT_EQ(selectedElement().object().name(), "ranks") << "a new push still moves";
        leanRight(false);
        run(0.2f);
    }
}

TEST_F(LevelEndTest, TheCoinBadgeComesAtTheEndOfItsFillAndOnlyThenTheClockRuns) {
    playLevel();
    // The time comes first in the list, yet the coins are played first. Having no earlier best
    // makes 75 seconds the new one.
    show({change(KXMap::TIME_OBJECTIVE_INDEX, engine::notSet, 75, 90), coins(4, 19)});
    const auto& coinPanel = panel<KXGameOverMenuCoins>();
    const auto& clock = panel<KXGameOverMenuTime>();
    EXPECT_FALSE(panel<KXGameOverMenuDream>().object().activeSelf());
    EXPECT_EQ(coinPanel.totalText->text, "19");

    ASSERT_TRUE(runUntil([] { return engine::audio::postCount("End_Fill_Start") > 0; }));
    // Stops just short of the end of the fill: the number has reached 19, but the badge is still
    // hidden and the clock has not started.
    play(2.9f);
    EXPECT_EQ(coinPanel.bestCoinText->text, "19");
    EXPECT_FALSE(coinPanel.badgeImage->object().activeSelf());
    EXPECT_EQ(clock.currentTimeText->text, "0'00\"");

    ASSERT_TRUE(finishes());
    EXPECT_TRUE(coinPanel.badgeImage->object().activeSelf());
    EXPECT_EQ(clock.bestTimeText->text, "1'15\"");
    EXPECT_EQ(clock.icon->alpha(), 1.0f);
}

TEST_F(LevelEndTest, AWorseRunKeepsTheBestAndEarnsNothingFromTheScreenBefore) {
    playLevel();
    show({coins(0, 20)});
    // Long enough for the first showing to get under way, so that the second has something to
    // reset.
    play(2.0f);
    // Five coins do not beat 18, so the best stays and the badge that the first showing would have
    // earned must not appear.
    show({coins(18, 5)});
    ASSERT_TRUE(finishes());
    const auto& coinPanel = panel<KXGameOverMenuCoins>();
    EXPECT_EQ(coinPanel.collectedCoinText->text, "5");
    EXPECT_EQ(coinPanel.bestCoinText->text, "18");
    EXPECT_EQ(coinPanel.bestCoinText->alpha(), 1.0f);
    EXPECT_FALSE(coinPanel.badgeImage->object().activeSelf());
}

TEST_F(LevelEndTest, NewHardCoinsPopInOneByOneAndAHintTogglesOnItsPanel) {
    playLevel();
    // Each bit stands for one slot, the lowest at the left. 0b00010 fills slot 1 from earlier
    // runs, 0b11010 adds slots 3 and 4, and 31 has all five bits set.
    show({change(KXMap::HARD_COIN_OBJECTIVE_INDEX, 0b00010, 0b11010, 31)});
    auto& hardCoins = panel<KXGameOverMenuHardCoins>();
    std::vector<std::string> seen;
    // The condition doubles as a sampler: at each poll it notes the slots if they differ from the
    // last note. Two coins that popped in together would leave one entry too few.
    runUntil([&] {
        std::string slots;
        for (const auto& image : hardCoins.coinImages) {
            slots += image->enabled() ? '#' : '.';
        }
        if (seen.empty() || seen.back() != slots) {
            seen.push_back(slots);
        }
        return screen().state == KXGameOverMenuUI::State::Finished;
    });
    EXPECT_THAT(seen, testing::ElementsAre(".#...", ".#.#.", ".#.##"));

    for (const bool open : {true, false}) {
        clickOn(hardCoins);
        run(0.5f);
        EXPECT_EQ(screen().descriptionPanel->displaying(), open);
    }
}

TEST_F(LevelEndTest, TheDreamBadgeIsCelebratedOnlyTheFirstTime) {
    playLevel();
    const auto& dream = panel<KXGameOverMenuDream>();
    ObjectiveChange earned = change(KXMap::DREAM_WORLD_OBJECTIVE_INDEX, 0, 1, 1);
    for (const bool earnedBefore : {false, true}) {
        // In the second round the badge counts as earned before, so it must be visible from the
        // start.
        earned.oldAchieved = earnedBefore;
        show({earned});
        EXPECT_EQ(dream.icon->object().activeSelf(), earnedBefore);
        ASSERT_TRUE(finishes());
        EXPECT_TRUE(dream.icon->object().isActive());
        EXPECT_EQ(dream.icon->alpha(), 1.0f);
        // The count runs over both rounds. It stays at 1 because the second showing plays no
        // celebration.
        EXPECT_EQ(engine::audio::postCount(dream.akBadgeAnim), 1);
    }
}

TEST_F(LevelEndTest, TheTrophyShowsTheLevelsBestTimeAndBackReturnsToTheResults) {
    playLevel();
    show({change(KXMap::TIME_OBJECTIVE_INDEX, engine::notSet, 52.3f, 60)});
    ASSERT_TRUE(finishes());
    const KXGamesServiceScreen& service = *KXGamesServiceScreen::shared();
    const auto ranks = engine::findObject("ranks")->component<engine::ui::Button>();
    // The first round opens the board by a click and the second by keys, and both must come back
    // to the results.
    for (const bool byKeys : {false, true}) {
        if (byKeys) {
            chooseByKeys(*ranks);
        } else {
            clickOn(*ranks);
        }
        ASSERT_TRUE(runUntil([&] { return service.isOpen(); }, 1.0f));
        EXPECT_EQ(service.page(), KXGamesServiceScreen::Page::leaderboards);
        const auto rows = service.componentsInChildren<KXServiceTimeRow>();
        // Looks for the row that carries the marker, which must be the one of the level just
        // played.
        const auto pointedOut =
            std::ranges::find_if(rows, [](const auto& row) { return row->pointedOut->isActive(); });
        ASSERT_NE(pointedOut, rows.end());
        EXPECT_EQ((*pointedOut)->level->text, "Level 1-1");

        tap(engine::input::Key::Escape);
        ASSERT_TRUE(runUntil([&] { return !service.isOpen(); }, 1.0f));
        run(0.5f);
        EXPECT_TRUE(context().menuManager->isMenuOpen(context().menuManager->gameOver));
    }
    // Moves the cursor from the trophy back to the button that leads on, so that Enter opens the
    // map and not the board again.
    hold(engine::input::Key::Left, 0.2f);
    run(0.3f);
    tap(engine::input::Key::Enter);
    EXPECT_TRUE(runUntil([] { return context().menuManager->isLevelSelectMenuOpen(); }));
}

TEST_F(LevelEndTest, ABadgeNotYetWonShowsFaintlyInItsSocketAsOnTheMap) {
    playLevel();
    ObjectiveChange slow = change(KXMap::TIME_OBJECTIVE_INDEX, engine::notSet, 95, 90);
    // The helper would call 95 seconds an achievement because it is the higher number, although it
    // misses the limit of 90.
    slow.newAchieved = false;
    show({coins(0, 3), change(KXMap::DREAM_WORLD_OBJECTIVE_INDEX, 0, 0, 1), slow});
    ASSERT_TRUE(finishes());
    // Finds the faint image by the name of its object. The pointer does not own the image and is
    // good only while the panel exists.
    const auto ghostIn = [](const engine::Component& panel) -> const engine::ui::Image* {
        for (const auto& image : panel.componentsInChildren<engine::ui::Image>()) {
            if (image->object().name() == "ghost") {
                return image.get();
            }
        }
        return nullptr;
    };
    const auto& coinPanel = panel<KXGameOverMenuCoins>();
    const auto& dream = panel<KXGameOverMenuDream>();
    const auto& clock = panel<KXGameOverMenuTime>();
    const std::pair<const engine::Component*, engine::Ref<engine::Sprite>> rows[] = {
        {&coinPanel, coinPanel.badgeImage->component<engine::ui::Image>()->sprite},
        {&dream, dream.icon->sprite},
        {&clock, clock.icon->sprite},
    };
    for (const auto& [row, badge] : rows) {
        const engine::ui::Image* ghost = ghostIn(*row);
        ASSERT_TRUE(ghost) << row->object().name();
        // The faint image must use the very sprite of the real badge, so that the two have the
        // same shape.
        EXPECT_EQ(ghost->sprite, badge) << row->object().name();
        EXPECT_THAT(ghost->alpha(), testing::AllOf(testing::Gt(0.1f), testing::Lt(0.5f)));
    }
    // The real badges stay hidden, so what is seen in these sockets is the faint image alone.
    EXPECT_FALSE(dream.icon->object().isActive());
    EXPECT_FALSE(clock.icon->object().isActive());
}

}  // namespace
}  // namespace quillon
