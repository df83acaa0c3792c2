/*
 * Walks the hero through coins, hard coins, heals and shields in small wired levels, and checks
 * what the probe hears, what is counted and what outlasts a death or a replay. Wires lead pickup
 * outputs to the probe, and heard() gives the reports since it was last asked, as "input:value" or
 * the input alone. Replays go through finishAndReplay(), because a finished run is what turns
 * taken coins into saved ones. The last two tests need no level and run single decorations in the
 * bare engine.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/resources/resources.hpp"
#include "level_objects/coins/coin.hpp"
#include "level_objects/coins/coin_group.hpp"
#include "level_objects/coins/objective_coin.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "level_objects/pickups/heal.hpp"
#include "level_objects/pickups/item_decorations.hpp"
#include "platform/storage/game_statistics.hpp"
#include "support/game/wired_level_test.hpp"

namespace quillon {

namespace {

class PickupsTest : public testing_support::WiredLevelTest {
protected:
    // Counts only coins that are currently active, so taken coins and those of a group not yet
    // triggered are left out.
    static int shownCoins() {
        return static_cast<int>(engine::findComponents<KXCoinBehaviour>().size());
    }
    static KXCoinBehaviour& coin(int index) {
        return *find<KXMapCoins>().instances().at(index).component;
    }

    // Finishes the level, gives the finish a second of game time and opens the same level afresh,
    // so what follows sees only what was saved.
    void finishAndReplay() {
        map().finishLevel(KXMap::FinishArgs::Imediate);
        play(1);
        openLevel("0.0.0");
    }
};

TEST_F(PickupsTest, ACoinStaysTakenAfterADeathAndIsWorthlessInTheNextRun) {
    playWired(R"(
          - include: /Quillon/Pickups/coins
            position: [10, 0.7]
            set: {KXMapCoins: {points: [[-3, 0], [0, 0], [3, 0]], wires: [[0, probe, 0], [1, probe, 1]]}})");
    visit({10, 0});
    // The points lie at x = 7, 10 and 13, so the coin taken at 10 has index 1, which is the value
    // the probe hears.
    EXPECT_EQ(map().statistics->coinsCollected, 1);
    EXPECT_EQ(heard(), "0:1");

    visit({0, 0}, 5);
    // The checkpoint is set away from the coins, after the coin was taken, so the restart must
    // restore it as taken. The reloaded group reports index 1 once more.
    map().checkPointReached(nullptr);
    map().chrFallFromScreen();
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(shownCoins(), 2);
    EXPECT_EQ(heard(), "0:1");

    finishAndReplay();
    EXPECT_FLOAT_EQ(coin(0).animController->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(coin(1).animController->Color().a, 0.15f);
    const int before = map().statistics->coinsCollected;
    for (const float x : {10.0f, 7.0f, 13.0f}) {
        visit({x, 0});
    }
    // The coin from the finished run still reports when touched but adds nothing, so three visits
    // raise the count by two. Output 1 follows once the whole group is taken.
    EXPECT_EQ(map().statistics->coinsCollected, before + 2);
    EXPECT_EQ(heard(), "0:1 0:0 0:2 1");
}

TEST_F(PickupsTest, CoinsThatAppearOnAnInputEndOnTheirPoints) {
    using enum KXMapCoins::In;
    for (const auto& [input, firstX] :
         {std::pair{StreamFrom, 12}, {BurstFrom, 8}, {AppearInOrder, 8}}) {
        playWired(
            "- {include: /Quillon/Pickups/coin_row, position: [10, 0.7], set: {KXMapCoins: "
            "{enabled: false}}}");
        EXPECT_EQ(shownCoins(), 0);
        // The input is sent twice to show that a second one adds no coins to the five already
        // there.
        for (int time = 0; time < 2; ++time) {
            send(&find<KXMapCoins>(), input, Vec3(10, 5, 0));
            play(2);
        }
        EXPECT_EQ(shownCoins(), 5);
        // The row spans x = 8 to 12. A stream fills it from the far end, so its first coin stops
        // at 12, while the other two inputs put theirs at 8.
        EXPECT_THAT(coin(0).position(), IsNear(Vec3(firstX, 0.7f, 0), 0.01f));

        visit({10, 0});
        EXPECT_EQ(shownCoins(), 4);
        EXPECT_TRUE(KXResources::Shared().instantiateCollectableGold()->enabled());
    }
}

TEST_F(PickupsTest, CoinsRideOnTheBlockThatTheyAreGiven) {
    playWired(R"(
          - {include: /Quillon/Pickups/coins, id: coins, position: [10, 4]}
          - {include: /Quillon/Machines/deck, id: deck, position: [10, 3], set: {KXMapObject: {wires: [[0, coins, 0]]}}})");
    bodyOf("deck").setVelocity({2, 0});
    play(1);
    // At a speed of 2 the deck covers 2 units in the second played, and the coin must do the same
    // from x = 10 without losing its height.
    EXPECT_THAT(coin(0).position(), IsNear(Vec3(12, 4, 0), 0.1f));
}

TEST_F(PickupsTest, HardCoinsAddUpOverRuns) {
    playWired(R"(
          - {include: /Quillon/Pickups/hard_coin, position: [5, 1]}
          - {include: /Quillon/Pickups/hard_coin, position: [10, 1], set: {KXObjectiveCoin: {index: 1}}}
          - {include: /Quillon/Pickups/hard_coin, position: [15, 1], set: {KXObjectiveCoin: {index: 2}}})",
              "objectives: [{typeID: 0}, {typeID: 2, value: 31}, {typeID: 4, value: 60}]");
    const auto savedBits = [] {
        float best = 0;
        context().objectiveProgressData->isCompleted(map().Path()->uniqueId(), 1, best);
        return best;
    };
    visit({5, 0});
    visit({15, 0});
    EXPECT_EQ(engine::audio::postCount("HardCoin_Take"), 2);
    finishAndReplay();
    // Each coin stands for the bit of its index, so coins 0 and 2 give 1 + 4 = 5. In the replay
    // only coin 1 still has a body, and taking it adds 2 for a total of 7.
    EXPECT_EQ(savedBits(), 5);
    EXPECT_EQ(engine::findComponents<KXObjectiveCoinBody>().size(), 1u);

    visit({10, 0});
    finishAndReplay();
    EXPECT_EQ(savedBits(), 7);
}

TEST_F(PickupsTest, AHealOrShieldWaitsUntilItIsNeeded) {
    playWired(R"(
          - {include: /Quillon/Pickups/heal, position: [5, 0.8], set: {KXHeal: {wires: [[0, probe, 0]]}}}
          - {include: /Quillon/Pickups/shield, position: [10, 0.8], set: {KXHeal: {wires: [[0, probe, 1]]}}})");
    // The shield has to be given first, or the hero would take the one at x = 10 while the test
    // expects both pickups to be left alone.
    hero().setHasShield(true);
    visit({5, 0});
    visit({10, 0});
    EXPECT_EQ(heard(), "");

    hero().setHealth(1);
    hero().setHasShield(false);
    visit({5, 0});
    visit({10, 0}, 1);
    EXPECT_EQ(heard(), "0 1");
    EXPECT_EQ(hero().health(), 2);
    EXPECT_TRUE(hero().hasShield());
    EXPECT_FALSE(engine::findComponent<KXHealBody>());
}

TEST_F(PickupsTest, DroppedHealsAreRareAndReplaceEachOther) {
    playWired(
        "- components: [KXHeal: {type: Heal, pos: [8, 3], autoSpawn: false, kinematic: false}]");
    const auto first = find<KXHeal>().spawnWithFlowControl();
    play(5);
    EXPECT_NEAR(first->position().y, 0.4f, 0.05f);
    // Five seconds after the first heal another is still refused; at 6.1 seconds one is granted.
    // Frames are then run so that the heal it replaces is really destroyed and its reference turns
    // null.
    EXPECT_FALSE(find<KXHeal>().spawnWithFlowControl());
    play(1.1f);
    EXPECT_TRUE(find<KXHeal>().spawnWithFlowControl());
    runFrames();
    EXPECT_FALSE(first);
}

using ItemDecorationsTest = EngineTest;

TEST_F(ItemDecorationsTest, AnItemThatComesBackStopsShrinking) {
    const auto item = spawn<KXShrinkDownItem>("{scale: 2, components: [KXShrinkDownItem]}");
    item->setEnabled(false);
    run(0.2f);
    EXPECT_LT(item->Tr()->localScale().x, 1);
    item->setEnabled(true);
    // Half a second is longer than the shrinking needed to pass below half size, so a shrink still
    // running would show here.
    run(0.5f);
    EXPECT_EQ(item->Tr()->localScale(), Vec3(2));
}

TEST_F(ItemDecorationsTest, APulseDarkensAndThenBrightens) {
    const auto picture = spawn<engine::SpriteRenderer>(R"(
        components:
          - SpriteRenderer: {id: picture, color: [0.5, 0.5, 0.5, 0.25]}
          - KXAttractPlayer: {target: picture, colorPropertyName: color})");
    run(0.3f);
    // The pulse swings evenly about the starting 0.5: 0.225 below it at 0.3 seconds and 0.225
    // above it at 0.9. Alpha takes no part.
    EXPECT_NEAR(picture->color.r, 0.275f, 0.01f);
    run(0.6f);
    EXPECT_NEAR(picture->color.r, 0.725f, 0.01f);
    EXPECT_EQ(picture->color.a, 0.25f);
}

}  // namespace

}  // namespace quillon
