/*
 * Plays a level of gates, levers, a shuttle, a mill wheel and a bell, and times its moves by where
 * the moving parts are. Each machine has a helper, and the route joins them, with a stay in a
 * sublevel, the dream, before the last gate. The fixture launches the level for every test, and
 * most side trips use startAt to set the hero down beside the machine in question. Positions
 * belong to whichever level is current, so those in the dream have nothing to do with those around
 * it.
 */
#include "engine/physics/body.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "platform/storage/game_statistics.hpp"
#include "playthroughs/fighting.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {

namespace {

// Searches the direct children only and takes the first of that name, so of several equal parts it
// is always the same one that is followed. A missing part throws with both names, which tells a
// renamed object from a machine that does not move.
Vec2 placeIn(std::string_view machine, std::string_view part) {
    for (const engine::Transform* child : engine::findObject(machine)->transform().children()) {
        if (child->name() == part) {
            return child->position();
        }
    }
    throw std::runtime_error(fmt::format("{} has no {}", machine, part));
}

void passGate(Playthrough& player, std::string_view gate) {
    const Vec2 sill = player.placeOf(gate);
    player.walkTo(sill.x - 1.5f);
    player.waitUntil(gate, [&] {
        const auto door = engine::findObject(gate)->componentInChildren<engine::Body>();
        return door->position().y < sill.y - 3.0f;
    });
    player.runTo(sill.x + 2.0f);
}

// `done` describes what the lever moves, not the lever itself, and the lever is held until it
// comes true.
void pullLever(Playthrough& player, Playthrough::Condition done) {
    player.wait(0.3f);
    player.hold(Move::LeverRight, true);
    player.waitUntil("the lever to do its work", done);
    player.hold(Move::LeverRight, false);
}

/// From the bank at its left to `farBank`.
void rideShuttle(Playthrough& player, float farBank) {
    const float start = player.placeOf("shuttle").x;
    const auto travelled = [&] { return placeIn("shuttle", "deck").x - start; };
    // Seeing the deck leave and come back means that he boards at the start of a crossing. A deck
    // that is merely near the bank could be just about to go, and the jump would miss it.
    player.waitUntil("the shuttle to leave", [&] { return travelled() > 2.0f; });
    player.waitUntil("the shuttle to return", [&] { return travelled() < 1.0f; });
    player.jumpTo(start + 0.5f);
    player.lean(0);
    // He stands still and lets the deck carry him until it is 5.5 from its start, close enough to
    // jump to the far bank.
    player.waitUntil("the crossing", [&] { return travelled() > 5.5f; });
    player.jumpTo(farBank);
    player.lean(0);
}

void boardMillWheel(Playthrough& player) {
    const Vec2 hub = player.placeOf("mill_wheel");
    player.waitUntil(
        "a deck to come round",
        [&] {
            // Taken relative to the hub: the deck must be on the left and between 2.4 and 2.9
            // below it. With the hub at y 5, that is a height from 2.1 to 2.6.
            const Vec2 deck = placeIn("mill_wheel", "mill deck") - hub;
            return deck.x < 0.0f && deck.y > -2.9f && deck.y < -2.4f;
        },
        15.0f);
    player.jumpTo(hub.x - 3.4f);
    player.lean(0);
}

void rideMillWheel(Playthrough& player, float farBank) {
    const Vec2 hub = player.placeOf("mill_wheel");
    boardMillWheel(player);
    // Until the wheel has carried him past the hub to its right side, the far bank is out of
    // reach.
    player.waitUntil("the ride over the top", [&] { return player.feet().x > hub.x + 2.2f; });
    player.jumpTo(farBank);
}

/// From its left, and ending at its right.
void ringThreeTimes(Playthrough& player, float bell) {
    // Each walk passes under the bell once: for a bell at 86, he goes to 87, back to 85 and to 87
    // again.
    player.walkTo(bell + 1.0f);
    player.walkTo(bell - 1.0f);
    player.walkTo(bell + 1.0f);
}

// inLevel() is asked first, because between the two levels there may be none to question.
void awaitLevel(Playthrough& player, bool dream) {
    player.waitUntil(dream ? "the dream" : "the waking", [&] {
        return player.inLevel() && player.level().Path()->isSubLevel() == dream;
    });
}

void pushCrateOntoPlate(Playthrough& player) {
    player.walkTo(26.0f);
    // Gives the crate time to fall before he pushes it.
    player.wait(1.2f);
    player.runTo(34.6f);
    // A step back from the edge, for the jump over the dip that the crate has gone into.
    player.walkTo(34.0f);
    player.jumpTo(39.0f);
}

void dream(Playthrough& player) {
    player.walkTo(7.5f);
    player.wait(2.0f);
    for (const float foothold : {14.0f, 21.0f, 28.0f, 35.0f}) {
        player.jumpTo(foothold);
    }
    player.walkTo(40.8f);
    rideShuttle(player, 58.0f);
    player.walkTo(62.0f);
    rideMillWheel(player, 79.0f);
    ringThreeTimes(player, 86.0f);
}

}  // namespace

void routes::level1_3(Playthrough& player) {
    passGate(player, "first_gate");
    pushCrateOntoPlate(player);
    passGate(player, "second_gate");

    player.walkTo(62.0f);
    // The first pull lifts him until his feet are above 8.1; the second, from up there, winches
    // the deck sideways past 82.39. The third gate needs the crate on that deck, so passGate must
    // come after both.
    pullLever(player, [&] { return player.feet().y > 8.1f; });
    player.walkTo(71.6f);
    pullLever(player, [&] { return placeIn("hoist", "winched_deck").x > 82.39f; });
    passGate(player, "third_gate");

    player.walkTo(98.5f);
    player.wait(1.5f);
    player.runTo(100.5f);
    player.jumpTo(106.5f);
    player.runTo(116.5f);
    player.landAt(118.5f);
    player.walkTo(120.8f);
    rideShuttle(player, 135.0f);
    rideMillWheel(player, 152.5f);
    player.runTo(154.0f);
    player.jumpTo(162.0f);

    player.walkTo(164.5f);
    player.jumpUpTo(165.0f, 5.2f);
    player.jumpTo(170.5f);
    player.lean(1);
    player.waitUntil("the dream gate", [&] { return player.feet().x > 174.0f; });
    player.wait(0.3f);
    // Released before the dream opens, so that he does not start it already walking.
    player.lean(0);
    awaitLevel(player, true);
    dream(player);
    awaitLevel(player, false);

    ringThreeTimes(player, 191.0f);
    passGate(player, "last_gate");
    player.runToExit();
}

namespace {

class Level1_3 : public Playthrough {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        launchLevel("0.0.2");
    }

    /// For the side trips, which would otherwise each play the level up to there.
    void startAt(Vec2 place) {
        // Letting go first keeps him from walking off the new place; the pause lets him drop the
        // last bit to the ground and settle.
        lean(0);
        hero().tr().setPosition2D(place);
        wait(0.5f);
    }
};

TEST_F(Level1_3, EveryMachineWorksAndTheDreamIsDreamt) {
    routes::level1_3(*this);
    EXPECT_TRUE(level().statistics->subLevelSatistics().at(0)->succeed);
}

TEST_F(Level1_3, ARunnerWhoRingsTheBellAfterTheDreamLightsTheLanternBeyond) {
    startAt({170.5f, 8.6f});
    lean(1);
    awaitLevel(*this, true);
    // level() is the dream by now, so this is the dream's own exit.
    startAt(Vec2(level().exitPoint) + Vec2(-3.0f, 0.1f));
    runToExit();
    awaitLevel(*this, false);

    // He never stops: on under the bell, back under it, and on through the gate as it opens.
    runTo(192.0f);
    runTo(190.0f);
    runTo(192.0f);
    waitUntil("the last lantern", [&] {
        // Aims past the exit, so he keeps running until the level reports that it is completed.
        steerToward(level().exitPoint.x + 3.0f);
        return level().playerState() == KXMap::PlayerState::completed;
    });
    EXPECT_TRUE(level().checkpoints.back()->achieved());
}

TEST_F(Level1_3, CanBePlayedAgainAfterItsDreamWasPassedBy) {
    startAt(Vec2(level().exitPoint) + Vec2(-3.0f, 0.1f));
    runToExit();
    leaveResults();
    launchLevel("0.0.2");
    // at(0) throws if the second launch has no entry for the dream, so this checks both that the
    // entry exists and that it starts empty.
    EXPECT_EQ(level().statistics->subLevelSatistics().at(0)->coinsCollected, 0);
}

TEST_F(Level1_3, ItsLeversAnswerToAGamepadToo) {
    // Must come before the lever is held, so that the hold is made with the gamepad.
    use<GamepadHands>();
    startAt({62.0f, 0.1f});
    pullLever(*this, [this] { return feet().y > 8.0f; });
}

TEST_F(Level1_3, EveryHardCoinCanBeReached) {
    walkTo(11.5f);
    jumpUpTo(12.5f, 4.8f);
    jumpTo(18.0f);
    walkTo(19.2f);

    startAt({62.0f, 0.1f});
    pullLever(*this, [this] { return feet().y > 12.3f; });
    jumpTo(57.0f);
    walkTo(55.0f);

    startAt({117.0f, 1.1f});
    walkTo(110.6f);
    photograph("cave");

    startAt({135.0f, 1.1f});
    boardMillWheel(*this);
    waitUntil("the top", [this] { return feet().x > 143.2f; });
    jumpTo(143.8f);

    startAt({181.0f, 8.6f});
    jumpTo(187.8f);
    jumpTo(188.0f);
    // Five side trips, and exactly these five coins: a missing or an extra one fails.
    EXPECT_THAT(level().statistics->collectedHardCoins, ::testing::ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(Level1_3, TheBellKeepsItsCountOverALostLife) {
    startAt({189.0f, 1.1f});
    wait(5.0f);
    ringThreeTimes(*this, 191.0f);
    passGate(*this, "last_gate");
    walkTo(206.3f);

    // A lost life replaces the map. Waiting for the old one to go keeps inLevel() from being
    // answered by the life that has just ended.
    const Ref<KXMap> before = level();
    level().killCharacterFromMenu();
    waitUntil("the new life", [&] { return !before && inLevel(); });
    // Back through it from the lantern beyond.
    passGate(*this, "last_gate");
}

TEST_F(Level1_3, TheBoulderBeatsTheBeetleAndThornsCostOneHeart) {
    startAt({95.0f, 8.1f});
    // Makes sure that there is a beetle to begin with; otherwise its absence below would prove
    // nothing.
    ASSERT_TRUE(nearestFoe(*this, {12, 5}));
    walkTo(97.0f);
    waitUntil(
        "the beetle's end",
        [this] {
            return !nearestFoe(*this, {12, 5});
        },
        2.0f);

    startAt({138.0f, -0.5f});
    waitUntil(
        "the bounce", [this] { return hero().velocity().y > 3.0f; }, 1.0f);
    // He starts with three hearts, so the thorns may have taken only one.
    EXPECT_EQ(hero().health(), 2);
    landAt(137.3f);
    jumpUpTo(135.5f, 1.2f);
    EXPECT_GT(feet().y, 0.9f);
}

// However the crate goes into its dip, no gap is left beside it that he could fall into and stick.
TEST_F(Level1_3, AHeroWhoWalksOnAfterTheCrateFallsIntoItsDipIsNeverWedged) {
    struct Push {
        float wait;   // Before he pushes, while the crate falls.
        float pause;  // Where he stops for a moment, with the crate at the edge or tipping in.
    };
    // The third case, for example, waits 0.6, walks to 34.2, stands there for half a second and
    // then pushes on. A pause of zero means that he does not stop at all.
    for (const Push push :
         {Push{0.0f, 0.0f}, Push{1.2f, 0.0f}, Push{0.6f, 34.2f}, Push{1.2f, 34.6f}}) {
        SCOPED_TRACE(fmt::format("wait {} pause {}", push.wait, push.pause));
        startAt({24.0f, 0.1f});
        walkTo(26.0f);
        wait(push.wait);
        if (push.pause > 0.0f) {
            walkTo(push.pause);
            wait(0.5f);
        }
        lean(1);
        // A wedged hero would never get past 39, so this limit is what catches him.
        waitUntil(
            "the far side of the dip", [this] { return feet().x > 39.0f; }, 6.0f);
        const Vec2 sill = placeOf("second_gate");
        waitUntil("the gate to open", [&] {
            const auto door =
                engine::findObject("second_gate")->componentInChildren<engine::Body>();
            return door->position().y < sill.y - 3.0f;
        });
        // Back over the crate and on again.
        walkTo(33.0f);
        walkTo(39.0f);
        level().killCharacterFromMenu();
        // Losing the life puts the crate back for the next round. Full health tells the new life
        // from the old one.
        waitUntil("the new life", [this] { return inLevel() && hero().health() == 3; });
    }
}

// Whoever walks on after the boulder falls drops into the pit beside it, stands there, and
// bounces out.
TEST_F(Level1_3, AHeroWhoWalksIntoTheDeadfallsPitStandsAndBouncesOut) {
    // Once straight on, and once after the boulder has had three seconds to come to rest.
    for (const float pause : {0.0f, 3.0f}) {
        SCOPED_TRACE(pause);
        startAt({95.0f, 8.1f});
        walkTo(97.2f);
        wait(pause);
        lean(1);
        waitUntil("the pit", [this] { return hero().onGround() && feet().y < 7.0f; });
        wait(1.0f);
        EXPECT_TRUE(hero().onGround());
        EXPECT_TRUE(hero().character().canBeInterruptedByPriority(2)) << "he stands";
        jumpTo(106.5f);
        EXPECT_GT(feet().y, 7.9f);
        level().killCharacterFromMenu();
        waitUntil("the new life", [this] { return inLevel() && hero().health() == 3; });
    }
}

// Nothing that he does on the hoist's deck puts its crate off it, which would leave the third
// gate shut for good: not a push from either side, nor a swing or a slam with what 1-2 gives him.
TEST_F(Level1_3, TheHoistsCrateStaysOnItsDeckWhateverHeDoesThere) {
    hero().setSelectedWeaponId(1);
    hero().setSelectedShieldId(1);
    const Vec2 start = placeIn("hoist", "winched_deck");
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        // He is set down on one side and leans toward the other: for -1, he starts 1.2 to the left
        // and pushes right.
        startAt(start + Vec2(1.2f * static_cast<float>(side), 0.4f));
        lean(-side);
        wait(2.0f);
        lean(0);
        for (int swing = 0; swing < 3; ++swing) {
            tap(Move::Attack);
            wait(0.5f);
        }
        // Dropped from 3 above the deck, so that Down is pressed in the air and becomes a slam.
        startAt(start + Vec2(0.0f, 3.0f));
        tap(Move::Down);
        wait(1.5f);
    }
    startAt({71.6f, 8.1f});
    // The proof is in the use: the third gate opens only if the crate is still on the deck when it
    // is winched across.
    pullLever(*this, [&] { return placeIn("hoist", "winched_deck").x > 82.39f; });
    passGate(*this, "third_gate");
}

TEST_F(Level1_3, TheCratesGateShutsBeforeHeCanRunToIt) {
    // He starts down in the dip, without the crate. Ending left of the sill after two seconds of
    // leaning toward it means that the gate stopped him.
    startAt({35.85f, -0.9f});
    wait(1.0f);
    jumpTo(44.0f);
    lean(1);
    wait(2.0f);
    EXPECT_LT(feet().x, placeOf("second_gate").x);
}

}  // namespace

}  // namespace quillon::playthroughs
