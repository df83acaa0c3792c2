/*
 * Plays whole runs against a small catalogue and checks what outlasts them: posted scores and
 * badges, counted achievements, saves merged through a cloud folder, and a level whose bundle must
 * be downloaded first. The fixture writes the content, opens a level or starts the game, sets the
 * hero down where he is needed and waits on conditions. Content and options have to be in place
 * before that start. The folders in `options` decide which saves it sees, so changing them between
 * starts stands for changing devices.
 */
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "menus/title/main_menu.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/social/achievements.hpp"
#include "platform/social/games_service.hpp"
#include "platform/social/social_platform.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "support/game/game_test.hpp"
#include "support/loopback.hpp"

namespace quillon {
namespace {

using Norvak::AssetBundleManager;
using Norvak::SocialPlatforms::LocalGamesService;
using testing::Pair;

/// The saves and the services as a player meets them. The catalogue is one world of three levels,
/// each with five coins and a time to beat.
class WholeGameTest : public GameTest {
protected:
    static constexpr LevelPath firstLevel{0, 0, 0};
    // Matches the x of the points in writeCatalogue(), so coin 3 is at 3 * 10 = 30.
    static constexpr int coinSpacing = 10;

    // One level is written out once and repeated by its YAML alias, so the three differ only in
    // their index. `moreLevels` must be a whole list item, starting with "- "; left empty, it
    // leaves a blank line. It is an argument and not part of the format, so its own braces stay
    // single.
    void writeCatalogue(std::string_view moreLevels = {}) {
        const std::string level = writeLevel("glade", R"(
  - include: /Quillon/Pickups/coins
    set: {KXMapCoins: {points: [[10, 0.7], [20, 0.7], [30, 0.7], [40, 0.7], [50, 0.7]]}})");
        writeContent("Quillon/levels.yaml", fmt::format(R"(
type: KXMapData
levels:
  - worlds:
      - levels:
          - &level
            referencePath: {}
            coinCount: 5
            objectives: [{{typeID: 0}}, {{typeID: 2, value: 31}}, {{typeID: 4, value: 60}}]
          - *level
          - *level
          {})",
                                                        level, moreLevels));
    }

    static KXMenuManager& menus() { return *context().menuManager; }

    static LocalGamesService& service() {
        return dynamic_cast<LocalGamesService&>(
            Norvak::SocialPlatforms::SocialPlatformAndroid::Instance()->NativeClass());
    }

    static float counted(int achievement) {
        return context().characterProgress()->getAchievementProgress(achievement);
    }

    /// They count from 1.
    void takeCoins(std::initializer_list<int> coins) {
        for (const int coin : coins) {
            placeHero(Vec2(coin * coinSpacing, 0));
            play(0.1f);
        }
    }

    /// Answers the time that the run took.
    float finishLevel() {
        placeHero(map().ExitPoint() + Vec2(1.5f, 0));
        EXPECT_TRUE(runUntil([] { return !map().isOnPlayMode(); }));
        // Read before the game over menu is awaited, so that it stays close to the moment when
        // play ended.
        const float time = map().PassedTime();
        EXPECT_TRUE(runUntil([] { return menus().isMenuOpen(menus().gameOver); }));
        return time;
    }

    bool reachesTheTitle() {
        startGame();
        return runUntil([] { return menus().isMenuOpen(menus().mainMenu); });
    }
};

TEST_F(WholeGameTest, AFlawlessRunPostsItsTimeAndBadgesAndALostLifeSpoilsTheNext) {
    writeCatalogue();
    openLevel("0.0.2");
    takeCoins({1, 2, 3, 4, 5});
    const float time = finishLevel();

    // The clock is read at most a step after the flag.
    EXPECT_NEAR(service().scores.at("TimeW1L3"), time * 100, 2.5);
    // all_coin_badges and complete_w1 are posted too, but at 0, since one level of three is done.
    EXPECT_THAT(
        service().achievements,
        testing::IsSupersetOf({Pair("first_coin_badge", 100.0), Pair("all_coin_badges", 0.0),
                               Pair("first_time_badge", 100.0), Pair("complete_w1", 0.0),
                               Pair("sure_footed_1", 100.0), Pair("tidy_harvest_1", 100.0),
                               Pair("early_bloomer", 100.0)}));
    // The limit is the 60 of the last objective: a run of 12.3 seconds would count 60 - 12 = 48.
    EXPECT_EQ(counted(achievementIds::secondsUnderLimit), 60 - std::floor(time));

    openLevel("0.0.0");
    map().checkPointReached(nullptr);  // Without a saved state the whole run would start again.
    map().chrFallFromScreen();
    ASSERT_TRUE(runUntilReloaded());
    takeCoins({1, 2, 3, 4, 5});
    finishLevel();
    // The flawless counts still stand at the 1 that the first run gave, though this run took all
    // five coins as well.
    EXPECT_EQ(counted(achievementIds::death), 1.0f);
    EXPECT_EQ(counted(achievementIds::flawlessLevel), 1.0f);
    EXPECT_EQ(counted(achievementIds::flawlessCoinRun), 1.0f);
}

TEST_F(WholeGameTest, PlayGoesOnAndAchievementsCountWhenSignInNeverAnswers) {
    engine::preferences::setString(LocalGamesService::signInSetting, "silent");
    writeCatalogue();
    openLevel("0.0.2");
    finishLevel();
    // Gives the wait for sign-in time to run out, as the log line below shows it did.
    play(5.0f);

    EXPECT_TRUE(logged("social auth callback is called by timeout"));
    EXPECT_THAT(service().scores, testing::IsEmpty());
    EXPECT_EQ(counted(achievementIds::flawlessLevel), 1.0f);
}

TEST_F(WholeGameTest, CoinsTakenOnTwoDevicesMeetInTheCloudAndAHostileEntryHarmsNeither) {
    writeCatalogue();
    options.cloudDir = folder / "cloud";
    const auto playOn = [this](const char* device, std::initializer_list<int> coins) {
        options.dataDir = folder / device;
        openLevel("0.0.0");
        takeCoins(coins);
        finishLevel();
    };
    // The two sets don't overlap, so a merge that kept just the larger count would end at 3 and
    // not at 5.
    playOn("desk", {1, 2, 3});
    playOn("laptop", {4, 5});
    // Percent-decoded, the file's name is ../x, which would climb out of its folder if it were
    // used as a path.
    engine::files::writeAtomically(options.cloudDir / "KX_LevelProgress6/%2E.%2Fx", "");

    // The desk comes round again after the laptop and so can read whatever the laptop wrote in its
    // turn.
    for (const char* device : {"desk", "laptop", "desk"}) {
        options.dataDir = folder / device;
        ASSERT_TRUE(reachesTheTitle());
    }
    EXPECT_TRUE(logged("reading from cloud: ../x"));

    // Without a cloud folder, what is found now must already have been saved on the device itself.
    options.cloudDir.clear();
    for (const char* device : {"desk", "laptop"}) {
        SCOPED_TRACE(device);
        options.dataDir = folder / device;
        ASSERT_TRUE(reachesTheTitle());
        EXPECT_EQ(context().progressData->Item(firstLevel)->collectedCoinCount, 5);
        EXPECT_EQ(context().characterProgress()->Coin(), 5);
        EXPECT_FALSE(exists(options.dataDir / "KX/x"));
    }
}

TEST_F(WholeGameTest, ALevelIsRefusedUntilItsDownloadHasBeenRetried) {
    constexpr LevelPath bundledLevel{0, 0, 3};
    const std::string bundle = "windy_fen";
    WebServer server;
    writeCatalogue(
        "- {bundleName: windy_fen, editorAssetPath: Quillon/Levels/w2_l2, modes: [Boss]}");
    writeContent("Shared/downloadMethods.yaml", R"(
type: Norvak.AssetBundleDownloadMethods
bundles: [{name: windy_fen, defaultStorageType: AssetBundleServer}])");
    writeContent("Shared/Services.yaml", fmt::format(R"(
components:
  - Norvak.AssetBundleManager:
      {{downloadMethods: /Shared/downloadMethods, retryDelay: 4, defaultServer: "{}"}})",
                                                     server.address()));
    ASSERT_TRUE(reachesTheTitle());
    const AssetBundleManager& bundles = *AssetBundleManager::Shared();
    // Nothing is served yet, so the first download fails; the bundle is put on the server only
    // after that error is seen.
    ASSERT_TRUE(runUntil(patiently([&] { return !bundles.currentErrors().empty(); })));
    server.serve(bundle,
                 engine::files::read(AssetBundleManager::predownloadedAssetPath(bundle)).value());

    menus().openLevelFromMenu(bundledLevel);
    run(1.5f);
    ASSERT_TRUE(KXPopup::isVisible());
    KXPopup::popup()->simulateClick(0);
    Norvak::AssetBundleGroup& downloads =
        *KXGameValues::Shared()->networkPreDownloadOrder.firstGroup;
    EXPECT_LT(downloads.Progress(), 0.1f);
    // The bundle is there by now, but the retry waits 4 seconds, so the failed request is still
    // the only one.
    EXPECT_EQ(server.requestCount(), 1);

    ASSERT_TRUE(runUntil(patiently([&] { return bundles.isBundleReady(bundle); })));
    EXPECT_FLOAT_EQ(downloads.Progress(), 1.0f);
    menus().openLevelFromMenu(bundledLevel);
    ASSERT_TRUE(runUntilReloaded());
    // The name tells the bundled level from the glade that the other three share.
    EXPECT_THAT(map().name(), testing::StartsWith("W2 L2"));
}

}  // namespace
}  // namespace quillon
