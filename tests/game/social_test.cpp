/*
 * Checks what the game posts to a local games service, when the rating prompt comes back, and how
 * input is locked while a screen of the service is open. The achievements fixture writes a small
 * catalogue and a list of achievements before it opens a level, so that names and limits are
 * known. Its tests then change progress or report a finished level and read the service's maps.
 * Percentages are not cut off at 100.
 */
#include "engine/runtime/preferences.hpp"
#include "game/social/achievement_handler.hpp"
#include "game/social/app_rating.hpp"
#include "input/input.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "menus/popup.hpp"
#include "platform/social/achievements.hpp"
#include "platform/social/games_service.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/social/social_platform.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using Norvak::SocialPlatforms::LocalGamesService;
using Norvak::SocialPlatforms::SocialPlatformAndroid;
using testing::DoubleNear;

LocalGamesService& service() {
    // Casting to a reference throws when the platform runs another service, so a wrong setup fails
    // here and not in a later check.
    return dynamic_cast<LocalGamesService&>(SocialPlatformAndroid::Instance()->NativeClass());
}

class AchievementsTest : public GameTest {
protected:
    /// Two worlds: a level with a time to beat, a hidden one and a plain one; and then a boss.
    void SetUp() override {
        GameTest::SetUp();
        // The later levels take over the first one's template, coin count and objectives through
        // the YAML merge and override what they name, so the third swaps the objective for one of
        // type 4 with the value 60.
        writeContent("Quillon/levels.yaml", fmt::format(R"(
type: KXMapData
levels:
  - worlds:
      - levels:
          - &level {{referencePath: {}, coinCount: 10, objectives: [{{typeID: 0}}]}}
          - {{<<: *level, modes: [Hidden]}}
          - {{<<: *level, objectives: [{{typeID: 4, value: 60}}]}}
      - levels: [{{<<: *level, modes: [Boss]}}])",
                                                        writeLevel("glade")));
        writeContent("Shared/achievements.yaml", R"(
type: KXAchievements
achievements:
  0: {name: steps, limits: [10, 50]}
  1: {name: exact, limits: [10], binary: true}
  7: {name: early, limits: [20]}
  8: {name: flawless, limits: [4]})");
        openLevel("0.0.0");
    }

    static void complete(const LevelPath& path, int coins) {
        const auto record = std::make_shared<LevelProgress>();
        record->completed = true;
        record->collectedCoinCount = coins;
        context().progressData->setItem(path, record);
    }
};

TEST_F(AchievementsTest, EachLimitIsPostedAndTheCountIsSaved) {
    KXAchievements& achievements = *KXAchievements::Shared();
    achievements.beginEdit();
    // 15 and 5 make 20, which is posted against each limit of steps: 20 of 10 is 200 percent, 20
    // of 50 is 40.
    achievements.setPermanantProgress(0, 15.0f);
    achievements.increasePermanantProgress(0, 5.0f);
    // A binary achievement gives no part credit: 9.9 of 10 posts 0, while 9.99995 is close enough
    // to count as reached and posts 100.
    achievements.setPermanantProgress(1, 9.9f);
    EXPECT_EQ(service().achievements.at("exact"), 0.0);
    achievements.setPermanantProgress(1, 9.99995f);
    // The list has no achievement 5, so this must leave nothing behind; the saved counts below end
    // at index 1.
    achievements.increasePermanantProgress(5, 1.0f);
    achievements.endEdit();

    EXPECT_THAT(service().achievements.at("steps_1"), DoubleNear(200.0, 0.01));
    EXPECT_THAT(service().achievements.at("steps_2"), DoubleNear(40.0, 0.01));
    EXPECT_EQ(service().achievements.at("exact"), 100.0);
    EXPECT_THAT(context().characterProgress()->achievementsProgresses,
                testing::ElementsAre(20.0f, 9.99995f));
}

TEST_F(AchievementsTest, ACompletedLevelPostsItsTimeAndTheBadges) {
    complete({0, 0, 0}, 10);
    complete({0, 0, 2}, 3);
    ObjectiveChange time;
    time.objectiveType = 4;
    time.newValue = 41.678f;
    time.oldBest = 35.5f;
    time.objectiveLimit = 60.0f;
    // The two calls differ in the last argument, and together they leave flawless at one of four,
    // 25 percent.
    KXAchievementHandler::handleSocialForGameCompletition({0, 0, 2}, {time}, 0);
    KXAchievementHandler::handleSocialForGameCompletition({0, 0, 2}, {time}, 1);

    // 41.678 seconds are posted as hundredths, rounded from 4167.8, under a name that counts world
    // and level from one.
    EXPECT_EQ(service().scores.at("TimeW1L3"), 4168);
    // Half the coin badges and no time badge; there are no dreams or secrets to miss.
    const std::map<std::string, double> expected = {{"first_coin_badge", 100},
                                                    {"w1_all_coin_badges", 0},
                                                    {"all_coin_badges", 0},
                                                    {"complete_w1", 100},
                                                    {"hundred_percent_completition", 62.5},
                                                    {"flawless", 25},
                                                    {"early", 125},
                                                    {"steps_1", 0},
                                                    {"steps_2", 0},
                                                    {"exact", 0}};
    // The whole map is compared, so an extra achievement would fail too. World 1 counts as
    // complete although its hidden level has no record.
    EXPECT_EQ(service().achievements, expected);
}

TEST_F(AchievementsTest, TheRatingPromptReturnsUntilItIsAnsweredYesOrNo) {
    engine::preferences::setString(KXAppRatingHandler::storePageSetting,
                                   "https://store.invalid/{0}");
    // Option 1 puts the question off, so the prompt can come again; option 0 opens the store page
    // and settles it.
    for (const int option : {1, 0}) {
        KXAppRatingHandler::ShowRatingReminder();
        run(1.5f);
        EXPECT_THAT(KXPopup::popup()->CurrentSession()->message, testing::HasSubstr("Quillon"));
        EXPECT_TRUE(KXPopup::popup()->simulateClick(option));
        run(1.5f);
    }
    EXPECT_TRUE(logged("opening https://store.invalid/"));
    KXAppRatingHandler::ShowRatingReminder();
    run(0.5f);
    EXPECT_FALSE(KXPopup::isVisible());
}

/// The controls and the screen that the game hands the games service as each runtime starts.
using ServiceScreenTest = GameTest;

TEST_F(ServiceScreenTest, AScreenOfTheServiceTakesTheInputUntilItIsClosed) {
    startGame();
    const KXInput game;
    KXSocial::Shared()->showMenu();
    EXPECT_TRUE(runUntil([&] { return game.isDisabled(); }, 0.1f));
    // The lock has to outlast the moment of opening.
    run(1.0f);
    EXPECT_TRUE(game.isDisabled());
    tap(engine::input::Key::Escape);
    EXPECT_TRUE(runUntil([&] { return game.Enabled(); }, 1.0f));
}

}  // namespace
}  // namespace quillon
