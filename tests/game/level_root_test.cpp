/*
 * Checks what the root object of a level looks after: checkpoints, the flag, the bounds, the coins
 * that burst out of a kill, and the drifting background. Most tests open a small level, cause one
 * event and then step frame by frame while reading positions. Coins are found anew at each step
 * and told apart by address, because they appear and vanish in turn. Some tests run through the
 * shipped levels, where coins placed by the level have to be left out before the thrown ones are
 * judged.
 */
#include "enemies/breakable.hpp"
#include "enemies/spawners/game_character.hpp"
#include "enemies/spawners/wired_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "foundation/layers.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/game_area_checker.hpp"
#include "game/level/kill_coin_handler.hpp"
#include "level_objects/coins/coin.hpp"
#include "level_objects/coins/coin_group.hpp"
#include "level_objects/mechanisms/rolling_rock.hpp"
#include "platform/storage/game_statistics.hpp"
#include "support/game/game_test.hpp"
#include "terrain/background/background_root.hpp"
#include "terrain/background/move_forever.hpp"

namespace quillon {
namespace {

class LevelRootTest : public GameTest {
protected:
    // Gives every coin under the map, including those a level has placed. In a level without coins
    // of its own these are just the thrown ones; elsewhere a test compares with a list made
    // beforehand.
    static std::vector<Ref<KXCoinBehaviour>> flyingCoins() {
        return map().componentsInChildren<KXCoinBehaviour>();
    }

    /// Where each coin of a fountain of five is at every step, from the kill until the last has
    /// gone: the last to go comes last.
    std::vector<std::vector<Vec2>> followFountain(Vec3 kill) {
        map().takeCoin(nullptr, kill, 5);
        std::map<const KXCoinBehaviour*, std::vector<Vec2>> tracks;
        for (int step = 0; step < 65; ++step) {
            runFrames();
            for (const Ref<KXCoinBehaviour>& coin : flyingCoins()) {
                // One place is added for each step in which the coin exists, so the length of a
                // track is the number of steps it was seen.
                tracks[coin.get()].emplace_back(coin->position());
            }
        }
        EXPECT_TRUE(flyingCoins().empty());
        std::vector<std::vector<Vec2>> inTurn;
        for (auto& [coin, track] : tracks) {
            inTurn.push_back(std::move(track));
        }
        // Sorting by length puts the coin that stayed longest at the back, which is the one the
        // callers take for a coin at rest.
        std::ranges::sort(inTurn, {}, &std::vector<Vec2>::size);
        return inTurn;
    }

    /// 14 wide, with its top at 3.2.
    static constexpr std::string_view deckYaml =
        "{position: [20, 3], components: [Body: {kind: Kinematic}, BoxCollider: {size: [14, "
        "0.4]}]}";

    static std::vector<Ref<SBMoveForever>> clouds() {
        return map().componentsInChildren<SBMoveForever>();
    }

    // The anchor is recognised by the name of its object alone, so a new name where it is built
    // must be repeated here.
    static std::vector<Ref<engine::Transform>> anchors() {
        std::vector<Ref<engine::Transform>> found;
        for (const Ref<engine::Transform>& place :
             map().componentsInChildren<engine::Transform>()) {
            if (place->name() == "rounded background anchor") {
                found.push_back(place);
            }
        }
        return found;
    }
};

TEST_F(LevelRootTest, NumbersItsCheckpointsInOrderAndPlacesThemByTheirObjects) {
    playLevel(R"(
  - {include: /Quillon/Levels/checkpoint, position: [20, 0]}
  - {include: /Quillon/Levels/checkpoint, position: [10, 0], set: {KXMapCheckpoint: {index: 0}}}
)");
    // The second entry was given index 0, so the checkpoint at 20 takes place 1, though it is
    // listed first. `CurrentCheckpoint` is one more than the place, since 0 is the start.
    map().checkpoints.at(1)->handleInput(7, {});
    EXPECT_EQ(map().CurrentCheckpoint, 2);
    EXPECT_EQ(map().lastChrStartPos, Vec2(20, 0));
}

TEST_F(LevelRootTest, OnlyTheHeroReachesTheFlagAndTheFirstEndOfARunWins) {
    playLevel();
    // A body on the pickups layer at the flag must not end the level, so touching the flag is not
    // enough by itself.
    spawn("{layer: pickups, position: [91.5, 2], components: [Body, CircleCollider]}", map().tr);
    play(0.2f);
    EXPECT_TRUE(map().isOnPlayMode());

    placeHero({91.5f, 0});
    play(0.1f);
    // The fall comes after the flag and must not turn a completed run into a lost one.
    map().chrFallFromScreen();
    EXPECT_EQ(map().playerState(), KXMap::PlayerState::completed);
}

TEST_F(LevelRootTest, ReportsWhatLeavesItsBoundsOnce) {
    playLevel();
    std::vector<float> reported;
    // The bounds end at x = -50 and 100, and at y = -10 and 40, with 10 more above.
    for (const Vec2& position : {Vec2(-51.5f, 0), Vec2(-50.5f, 0), Vec2(101.5f, 0), Vec2(1, -11.5f),
                                 Vec2(2, 50.5f), Vec2(3, 51.5f)}) {
        engine::Transform& thing = engine::createObject()->transform();
        thing.setPosition2D(position);
        // With a size of {2, 2} a thing is gone once it is wholly outside, half its size past the
        // edge. On the left that is -51, so -51.5 is reported and -50.5 is not; at the top it is
        // 40 + 10 + 1 = 51, so only 51.5 is. The x values 1, 2 and 3 tell the vertical cases
        // apart.
        map().areaChecker->checkObjectLieveGameArea(
            thing,
            [&](const KXGameAreaChecker::obj& gone) { reported.push_back(gone.tr->position().x); },
            {2, 2});
    }
    // Objects are looked at once in a period, and three periods give a repeated report the time to
    // show up as a duplicate.
    runFrames(3 * KXGameAreaChecker::UPDATE_PERIOD_IN_GAME_TICK);
    EXPECT_THAT(reported, testing::UnorderedElementsAre(-51.5f, 101.5f, 1, 3));
}

TEST_F(LevelRootTest, TheCoinsOfAKillCountAtOnceThenBurstOutAndVanishInTurn) {
    playLevel().takeCoin(nullptr, {10, 0, 0}, 5);
    // The total is right before any coin can be seen, so the flying coins are only for show.
    EXPECT_EQ(map().statistics->coinsCollected, 5);
    play(0.1f);
    EXPECT_TRUE(flyingCoins().empty());

    play(0.24f);
    // All five are out at 0.34 s, then one goes in each 0.16 s: 4 at 0.50 s, 3 at 0.66 s, and none
    // at 1.14 s.
    for (std::size_t left = 5; left > 0; --left) {
        EXPECT_EQ(flyingCoins().size(), left);
        play(0.16f);
    }
    EXPECT_TRUE(flyingCoins().empty());
}

TEST_F(LevelRootTest, AFountainTakesAnyAmount) {
    // Pairs of the amount given and the coins shown. 25 coins show as 10, but the statistics still
    // get the full 25.
    for (const auto& [amount, shown] : {std::pair(1, 1u), std::pair(25, 10u)}) {
        playLevel().takeCoin(nullptr, {10, 0, 0}, amount);
        play(0.3f);
        ASSERT_EQ(flyingCoins().size(), shown);
        EXPECT_GT(flyingCoins().front()->position().y, 2.0f);
        EXPECT_EQ(map().statistics->coinsCollected, amount);
    }
}

TEST_F(LevelRootTest, TheCoinsOfAKillLandOnWhatTheyFallOnAndStopAtARoofOrAWall) {
    // The ground is at 0. A roof from 26 to 34, 2 up; a wall at 51; a thin deck at 70, 2.5 up.
    playLevel(R"(
  - {position: [30, 2.5], components: [BoxCollider: {size: [8, 1]}]}
  - {position: [52, 2], components: [BoxCollider: {size: [2, 4]}]}
  - {layer: thinGround, position: [70, 2.5], components: [BoxCollider: {size: [6, 0.2]}]}
)");
    // The radius of a coin, so a coin at rest has its centre this far above the ground. `near` is
    // the slack allowed for contact.
    constexpr float radius = 0.38f;
    constexpr float near = 0.02f;
    // Holds only if every coin meets the condition at every step, so a coin that dips into the
    // ground for one frame is found too.
    const auto allOf = [](const std::vector<std::vector<Vec2>>& tracks, auto holds) {
        return std::ranges::all_of(
            tracks, [&](const auto& track) { return std::ranges::all_of(track, holds); });
    };

    const auto open = followFountain({10, 0.6f, 0});
    ASSERT_EQ(open.size(), 5u);
    EXPECT_TRUE(allOf(open, [&](Vec2 at) { return at.y > radius - near; }));
    // The last ones to go lie on the ground for a while first.
    EXPECT_NEAR(open.back().back().y, radius, near);
    // Compares the last place with the one four steps earlier. They must be equal, not just close,
    // so a coin that still trembles fails.
    EXPECT_EQ(open.back().back(), open.back()[open.back().size() - 5]);

    // The underside of the roof is at 2.5 - 0.5 = 2, so the centre of a coin may rise to 2 - 0.38
    // = 1.62 and no higher, slack aside.
    EXPECT_TRUE(allOf(followFountain({30, 0.6f, 0}), [&](Vec2 at) {
        return at.y > radius - near && at.y < 2.0f - radius + near;
    }));
    // The near face of the wall is at 52 - 1 = 51, which stops the centre of a coin at 50.62.
    EXPECT_TRUE(allOf(followFountain({49.5f, 0.6f, 0}), [&](Vec2 at) {
        return at.y > radius - near && at.x < 51.0f - radius + near;
    }));
    // Up through the deck, and down onto it.
    EXPECT_NEAR(followFountain({70, 0.6f, 0}).back().back().y, 2.6f + radius, near);
}

TEST_F(LevelRootTest, ACoinThatLandsOnSomethingThatMovesRidesOnIt) {
    constexpr float radius = 0.38f;
    constexpr float near = 0.03f;
    struct Mover {
        const char* name;
        Vec2 velocity;
        float tilt = 0;  ///< Degrees.
        float turn = 0;  ///< Degrees a second.
    };
    // All move from before the kill on.
    for (const Mover& mover : {
             Mover{"a rising lift", {0, 3}},
             Mover{"a sinking lift", {0, -1.2f}},
             Mover{"a shuttle", {4, 0}},
             Mover{"a mover on a slant", {-3, 2}},
             Mover{"a slope", {}, 20},
             Mover{"a rising slope", {0, 2}, -15},
             Mover{"a seesaw", {}, 0, 8},
         }) {
        playLevel();
        // The body is kinematic, so it keeps the speed and turn it is given and does not sink
        // under the coins or its own weight.
        const auto deck = spawn<engine::Body>(deckYaml, map().tr);
        deck->setRotation(mover.tilt);
        deck->setVelocity(mover.velocity);
        deck->setAngularVelocity(mover.turn);
        map().takeCoin(nullptr, {20, 3.6f, 0}, KillCoinHandler::maxCoins);
        // Where each coin sits on the deck, from when it has come to lie on it.
        std::map<const KXCoinBehaviour*, Vec2> seats;
        // The seat of each coin one step ago, needed to tell whether it has stopped moving
        // relative to the deck.
        std::map<const KXCoinBehaviour*, Vec2> before;
        for (int step = 0; step < 110; ++step) {
            runFrames();
            for (const Ref<KXCoinBehaviour>& coin : flyingCoins()) {
                // Measured in the deck's own frame, so its motion and tilt drop out. Half its
                // thickness, 0.2, and the radius are taken off, which makes y zero for a coin that
                // touches the top.
                const Vec2 seat = deck->localPoint(Vec2(coin->position())) - Vec2(0, 0.2f + radius);
                // Stands still if it shifted less than 0.0075 against the deck since the last
                // step. This has to be worked out before `before` is overwritten below.
                const bool still = before.contains(coin.get()) &&
                                   glm::distance(seat, before[coin.get()]) < near / 4;
                before[coin.get()] = seat;
                // Both conditions are needed: a coin can hang almost still at the top of its
                // flight, and a flying one can pass the right height. From the first seat on,
                // every later place must agree with it.
                if (still && std::abs(seat.y) < near && !seats.contains(coin.get())) {
                    seats[coin.get()] = seat;
                } else if (seats.contains(coin.get())) {
                    EXPECT_THAT(seat, IsNear(seats[coin.get()], near))
                        << mover.name << ", at step " << step;
                }
            }
        }
        // Without this the test would pass when no coin had come to lie on the deck, as nothing
        // would have been compared.
        EXPECT_GE(seats.size(), 5u) << mover.name;
    }
}

TEST_F(LevelRootTest, ACoinFallsAgainWhenItsGroundGoes) {
    constexpr float radius = 0.38f;
    constexpr float near = 0.02f;
    // The ground is at 0. A deck that is taken away, and one that sinks into the ground.
    for (const bool sinks : {false, true}) {
        playLevel();
        const auto deck = spawn<engine::Body>(deckYaml, map().tr);
        map().takeCoin(nullptr, {20, 3.6f, 0}, KillCoinHandler::maxCoins);
        // Long enough for coins to have come down on the deck before it goes.
        play(0.9f);
        const std::size_t landed = flyingCoins().size();
        if (sinks) {
            // At 8 a second the deck sinks 4.8 in the 0.6 s below, so its top goes from 3.2 to
            // -1.6, wholly under the ground.
            deck->setVelocity({0, -8});
        } else {
            deck->object().setActive(false);
        }
        play(0.6f);
        for (const Ref<KXCoinBehaviour>& coin : flyingCoins()) {
            EXPECT_NEAR(coin->position().y, radius, near) << (sinks ? "sunk" : "taken away");
        }
        // Some coins may have vanished in the meantime, so only three, or as many as there were,
        // have to be left. This keeps the loop above from passing on an empty list.
        EXPECT_GE(flyingCoins().size(), std::min<std::size_t>(landed, 3));
    }
}

TEST_F(LevelRootTest, TheCoinsOfTheBeetleThatTheBoulderCrushesComeOutOfIt) {
    openLevel("0.0.2");
    const auto boulder = map().componentsInChildren<KXRollingRockBehaviour>().front();
    // The distance between the two centres when a coin just touches the boulder. Anything less
    // means that the coin is inside it.
    const float reach = boulder->object().component<engine::CircleCollider>()->radius() + 0.38f;
    // Taken before the boulder drops, to tell the level's own coins from those of the beetle.
    const std::vector<Ref<KXCoinBehaviour>> placed = flyingCoins();
    placeHero({97.2f, 8.2f});  // On the plate that drops it.
    // They burst out of the beetle, under the boulder.
    std::map<const KXCoinBehaviour*, Vec2> lastSeen;
    for (int step = 0; step < 100; ++step) {
        runFrames();
        for (const Ref<KXCoinBehaviour>& coin : flyingCoins()) {
            if (std::ranges::find(placed, coin) == placed.end()) {
                // Overwritten at each step, so in the end it holds the last place of each coin.
                // How a coin gets there is not judged here.
                lastSeen[coin.get()] = Vec2(coin->position());
            }
        }
    }
    EXPECT_EQ(lastSeen.size(), 5u);
    for (const auto& [coin, at] : lastSeen) {
        EXPECT_GT(glm::distance(at, boulder->rb->position()), reach - 0.02f)
            << fmt::format("at ({:.2f}, {:.2f})", at.x, at.y);
    }
}

TEST_F(LevelRootTest, EveryCoinThatAShippedLevelThrowsStaysOutOfItsGround) {
    // Thin ground is left out, because coins fly up through it and may overlap it on the way.
    constexpr int solidGround = layers::groundMask & ~layers::maskOf(layers::thinGround);
    // Sunk by half its size.
    const auto sunk = [&](const KXCoinBehaviour& coin) {
        // A circle of half the radius around the centre reaches solid ground only when the coin is
        // deep in it, so lying on the ground or brushing a wall does not count.
        const auto found = engine::physics::overlapCircleAll(Vec2(coin.position()),
                                                             coin.radius() / 2, solidGround);
        // Triggers take up no room, so a coin may be inside one.
        return std::ranges::any_of(found, [](const auto& each) { return !each->isTrigger(); });
    };
    int thrown = 0;
    // Follows the coins that `give` brings out, as they fly and settle.
    const auto follow = [&](const std::string& what, const auto& give) {
        // Coins that are already there, placed or left from an earlier kill, are not laid to this
        // one.
        const std::vector<Ref<KXCoinBehaviour>> before = flyingCoins();
        give();
        std::set<const KXCoinBehaviour*> seen;
        for (int step = 0; step < 70; ++step) {
            runFrames();
            for (const Ref<KXCoinBehaviour>& coin : flyingCoins()) {
                if (std::ranges::find(before, coin) == before.end()) {
                    seen.insert(coin.get());
                    EXPECT_FALSE(sunk(*coin)) << fmt::format(
                        "{}, at ({:.2f}, {:.2f})", what, coin->position().x, coin->position().y);
                }
            }
        }
        // A source that should throw coins and throws none is an error, or the check above would
        // pass without having seen a coin.
        EXPECT_FALSE(seen.empty()) << what << " threw nothing";
        thrown += static_cast<int>(seen.size());
    };

    for (const char* level :
         {"0.0.0", "0.0.1", "0.0.2", "0.0.3", "0.1.0", "0.1.1", "0.1.2", "workshop"}) {
        options.testMode = std::string_view(level) == "workshop";
        openLevel(level);
        for (const Ref<KXGameCharacter>& enemy :
             map().componentsInChildren<KXGameCharacter>(true)) {
            // Characters that have not appeared yet are sent their spawn input and get two frames
            // to come into being, so that they can be killed as well.
            if (!enemy->chr || !enemy->chr->character) {
                enemy->handleInput(static_cast<int>(KXGameCharacter::In::Spawn), {});
                runFrames(2);
            }
            // Leaves out those without coins, those whose coins were already given and those that
            // still did not appear, as `follow` would fail on them for throwing nothing.
            if (enemy->CoinCount() > 0 && !enemy->coinCollected && enemy->chr) {
                follow(fmt::format("{}: {}", level, enemy->object().name()),
                       [&] { enemy->chr->character->health.setCurrent(0); });
            }
        }
        for (const Ref<NVSlotfulCharacterSpawner>& nest :
             map().componentsInChildren<NVSlotfulCharacterSpawner>(true)) {
            // A true state or a missing character means that there is nobody here to kill.
            if (nest->res && !nest->State().as<bool>()) {
                follow(fmt::format("{}: {}", level, nest->object().name()), [&] {
                    nest->res->component<NVWalkingGameCharacter>()->health.setCurrent(0);
                });
            }
        }
        for (const Ref<KXBreakableSpawner>& pot :
             map().componentsInChildren<KXBreakableSpawner>(true)) {
            // Only pots with coins inside are broken, found even while those coins are inactive.
            if (pot->obj && pot->componentInChildren<KXMapCoins>(true)) {
                follow(fmt::format("{}: {}", level, pot->object().name()),
                       [&] { pot->obj->fireAnim(); });
            }
        }
    }
    // Guards the filters above: if they came to skip nearly everything, the test would still pass
    // without this total.
    EXPECT_GT(thrown, 50);
}

TEST_F(LevelRootTest, CloudsThatTurnWithTheCameraDriftWithinTheirRootsViewAndAreBuiltOnce) {
    // Two clouds, drifting left: one deep enough to turn, one not.
    playLevel({}, R"(roundBackgroundAfterZ: 100, background: {
        background: /Quillon/Backgrounds/wood_items,
        groups: [{items: [{id: 0, pos: [10, 20, 120]}, {id: 0, pos: [10, 20, 50]}]}]})");
    ASSERT_EQ(anchors().size(), 1u);
    const engine::Transform& anchor = *anchors().front();
    EXPECT_THAT(anchor.position(), IsNear(Vec3(0, -200, 0), 0.001f));
    const auto drifting = clouds();
    ASSERT_EQ(drifting.size(), 2u);
    // The list comes in no promised order, so the two clouds are told apart by depth: 120 lies
    // beyond the limit of 100, 50 does not.
    const bool firstIsDeep = drifting[0]->transform().position().z > 100;
    const SBMoveForever& deep = *drifting[firstIsDeep ? 0 : 1];
    const SBMoveForever& shallow = *drifting[firstIsDeep ? 1 : 0];
    EXPECT_EQ(deep.transform().parent(), &anchor);
    EXPECT_EQ(shallow.transform().parent(), map().backgroundRoot());

    const SBRoot& root = *map().backgroundRoot()->component<SBRoot>();
    const float half = deep.width / 2;
    // The limits are the edges of the view at depth 120, each moved out by half the cloud's width,
    // so it is wholly out of view when it reaches one.
    EXPECT_THAT(deep.xlimits, IsNear(Vec2(root.xmin(120) - half, root.xmax(120) + half), 0.01f));
    const float before = deep.transform().localPosition().x;
    play(1);
    // Drifting left makes x smaller, so the difference is positive: 0.9 in one second. It is the
    // local x, because the deep cloud hangs on the anchor.
    EXPECT_NEAR(before - deep.transform().localPosition().x, 0.9f, 0.05f);

    for (const bool rounded : {true, false}) {
        map().setRoundBackgroundEnabled(rounded);
        // Building again must replace the clouds and not add to them, so there are two each time,
        // and the anchor is there only while rounding is on. The references above belong to the
        // first build and are not used from here on.
        map().initBackground();
        runFrames();
        EXPECT_EQ(anchors().size(), rounded ? 1u : 0u);
        EXPECT_EQ(clouds().size(), 2u);
    }
}

TEST_F(LevelRootTest, EveryLevelStopsAHeroWhoWalksLeftFromItsStartInsideItsBounds) {
    for (const char* level : {"0.0.0", "0.0.1", "0.0.2", "0.0.3", "0.1.0", "0.1.1", "0.1.2"}) {
        // The Ref turns false if the map is replaced, so a hero who died and was put back at the
        // start is not taken for one who was stopped.
        const Ref<KXMap> opened = &openLevel(level);
        hold(engine::input::Key::Left, 4.0f);
        ASSERT_TRUE(opened && opened->isOnPlayMode()) << level;
        // His box reaches a unit to either side of him.
        EXPECT_GT(heroPosition().x - map().boundaries.x, 1.5f) << level;
    }
}

TEST_F(LevelRootTest, EachCloudOf21WrapsOnlyOnceItIsOutOfSight) {
    openLevel("0.1.0");
    play(0.5f);
    const auto drifting = clouds();
    ASSERT_FALSE(drifting.empty());
    for (const Ref<SBMoveForever>& cloud : drifting) {
        engine::Transform& place = cloud->transform();
        const engine::Renderer& picture = *cloud->componentInChildren<engine::Renderer>();
        // Puts the cloud just short of its left limit, so that it passes it within the next few
        // frames and need not drift across the whole view first.
        place.setLocalPosition(
            {cloud->xlimits.x + 0.02f, place.localPosition().y, place.localPosition().z});
        runFrames();
        // Checked before the jump is: the picture must already be out of sight here, or the player
        // would see the cloud disappear.
        EXPECT_FALSE(picture.isVisible()) << place.name();
        runFrames(3);
        // After three more frames it has jumped to the other side, where it comes in again from
        // beyond the right limit.
        EXPECT_GT(place.localPosition().x, cloud->xlimits.y) << place.name();
    }
}

}  // namespace
}  // namespace quillon
