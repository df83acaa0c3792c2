/*
 * Plays the workshop's exhibits and real levels for seconds at a time and checks where the physics
 * has brought things. A test loads a level, lets it run with play or runFrames, then reads
 * positions, particle counts or posted sounds. Where motion matters more than its end, a loop
 * samples frame by frame and keeps an extreme or a tally. The bounds are ranges because the values
 * come out of a running simulation.
 */
#include "characters/player/rope_climb.hpp"
#include "enemies/creatures/fish.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/particle_system.hpp"
#include "foundation/maths/mathf2.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/movers/minimal_controller.hpp"
#include "physics/ropes/rope.hpp"
#include "physics/ropes/rope_climber.hpp"
#include "physics/ropes/stiff_rope.hpp"
#include "physics/water/water.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

class MechanicsInGameTest : public GameTest {
protected:
    // Moves the exhibits sideways and keeps them at height 0, so the heights checked in the tests
    // do not depend on x. The doubled braces are literal ones for fmt.
    void showExhibits(float x) {
        playLevel(fmt::format(
            "- {{include: /Quillon/Workshop/mechanics_exhibits, position: [{}, 0]}}", x));
    }
    static Vec2 placeOf(const char* name) {
        return engine::findObject(name)->transform().position();
    }
};

TEST_F(MechanicsInGameTest, TheStalkStraightensAndTheCratesHoldOn) {
    showExhibits(-9);
    play(4);

    const NVRope& stalk = *find<KXRopeIK>().rope;
    // Compares the two ends with each other, so a stalk that leans as a whole still counts as
    // straight.
    const auto bend = [&] {
        return std::abs(stalk.pieces.front().rb->rotation() - stalk.pieces.back().rb->rotation());
    };
    EXPECT_NEAR(stalk.pieces.back().rb->position().y, 2.2f, 0.1f);
    // Turns the tip by 40 degrees. More than 10 must be left after 0.04 s, which proves that the
    // kick took hold, before less than 3 after two seconds can show recovery.
    stalk.pieces.back().rb->setRotation(stalk.pieces.back().rb->rotation() + 40);
    play(0.04f);
    EXPECT_GT(bend(), 10);
    play(2);
    EXPECT_LT(bend(), 3);

    auto& clinger = find<NVRopeClimber2>();
    ASSERT_TRUE(clinger.currentRope);
    EXPECT_GT(placeOf("clinger").y, 2.5f);
    clinger.cancelClimb(1);
    play(1);
    EXPECT_LT(placeOf("clinger").y, 1.0f);

    EXPECT_NEAR(placeOf("wide feet").y, 2.0f, 0.2f);
}

TEST_F(MechanicsInGameTest, TheMovingExhibitsKeepGoing) {
    showExhibits(-9);
    play(4);
    const auto bouncer = engine::findObject("bouncer");
    // Knocks from the first four seconds are already in this count, so it is subtracted at the
    // end. No frame may run between here and setting the action below, or a knock could enter one
    // tally and not the other.
    const int knocks = engine::audio::postCount("Rock_Hit");
    int landings = 0;
    find<CollisionEnter2DNotifier>().CollisionEnterAction = [&](const engine::Collision&) {
        ++landings;
    };
    bool sparkled = false;
    float highestDrip = -100;
    float highestBob = 0;
    for (int step = 0; step < 200; ++step) {
        runFrames();
        const bool glows = bouncer->transform().find("glow")->object().activeSelf();
        const float height = placeOf("bouncer").y;
        // Judges the glow below 2, where it must be on, and above 4.5, where it must be off.
        // Between them either state passes.
        if (height < 2 || height > 4.5f) {
            EXPECT_EQ(glows, height < 2) << "at " << height;
        }
        auto& bob = find<MBCharacterController2D>();
        // Refreshes the ground state for the frame just run, so it is compared with the height bob
        // has now.
        bob.updateIsOnGround();
        EXPECT_EQ(bob.isOnGround(), placeOf("bob").y < 0.6f);
        sparkled |= bouncer->componentInChildren<engine::ParticleSystem>()->particleCount() > 0;
        highestDrip = std::max(highestDrip, placeOf("drip").y);
        highestBob = std::max(highestBob, placeOf("bob").y);
    }
    EXPECT_TRUE(sparkled);
    EXPECT_NEAR(highestDrip, 4, 0.1f);
    EXPECT_NEAR(highestBob, 3, 0.1f);
    EXPECT_GT(landings, 0);
    EXPECT_EQ(engine::audio::postCount("Rock_Hit") - knocks, landings);
}

TEST_F(MechanicsInGameTest, TheFlowerBowsTheWayTheHeroPasses) {
    showExhibits(-15);
    const auto flower = engine::findObject("flower");
    // Gives a signed angle, so bowing one way is negative and the other way positive. Raw Euler
    // angles could show a bow of -10 as 350.
    const auto bow = [&] {
        return Mathf2::normalizeDegree(
            engine::findObject("waist")->transform().localEulerAngles().z);
    };
    play(1);
    hold(engine::input::Key::D, 0.4f);
    EXPECT_LT(bow(), -10);
    EXPECT_GT(flower->componentInChildren<engine::ParticleSystem>()->particleCount(), 0);
    // Takes the hero on and lets things settle, so that the walk back with A is a separate pass.
    hold(engine::input::Key::D, 0.2f);
    play(1.5f);
    hold(engine::input::Key::A, 0.5f);
    EXPECT_GT(bow(), 10);
}

TEST_F(MechanicsInGameTest, APondSplashesOnceAndItsFishStayInIt) {
    openLevel("0.1.0");
    placeHero({20, 3});
    play(2);
    EXPECT_EQ(engine::audio::postCount("Water_Splash"), 1);

    play(30);
    int fishCount = 0;
    for (const auto& fish : map().componentsInChildren<KXFish>()) {
        const Vec2 place = fish->tr()->position();
        // Fish from x = 40 onwards are left out. The count of 6 below also keeps the bounds check
        // from passing on an empty pond.
        if (place.x < 40) {
            ++fishCount;
            EXPECT_TRUE(place.x > 14.5f && place.x < 27.5f && place.y > -3 && place.y < -0.3f)
                << place.x << ", " << place.y;
        }
    }
    EXPECT_EQ(fishCount, 6);
}

TEST_F(MechanicsInGameTest, APitcherPlantEatsWhoeverHoldsOn) {
    playLevel("- {include: /Quillon/Mechanics/rope_trap, position: [0, 8.3]}");
    play(0.5f);
    tap(engine::input::Key::Space);
    play(1);
    EXPECT_TRUE(hero().climbing());
    // The level reloading is taken as the sign that he was eaten.
    EXPECT_TRUE(runUntilReloaded());
}

TEST_F(MechanicsInGameTest, APondStaysCalmAtTwentyFramesASecond) {
    playLevel("- {include: /Quillon/Mechanics/pond, position: [-4, 2.5]}");
    // One frame now lasts 0.05 s, a coarse step for the water columns to stay stable with.
    frameTime = 1.0 / 20.0;
    tap(engine::input::Key::Space);
    run(15);
    for (const NVWater::Piece& column : find<NVWater>().pieces) {
        EXPECT_LT(std::abs(column.y), 0.2f);
    }
}

// A nearly straight chain answers a jerk along it by whipping sideways.
TEST_F(MechanicsInGameTest, AWinchRunsOutAgainWithoutThrashing) {
    constexpr float x = 208.5f;
    openLevel("0.1.0");
    placeHero({x, 0.2f});
    play(3);
    tap(engine::input::Key::Space);
    play(4.2f);
    ASSERT_GT(heroPosition().y, 7);
    // Taken while he still holds on, because the rope is watched after he has jumped off it.
    const NVRope& rope = *hero().climber->ropeClimber->CurrentRope();
    hold(engine::input::Key::D, 0.1f);
    tap(engine::input::Key::Space);
    hold(engine::input::Key::D, 0.4f);

    float widest = 0;
    for (int step = 0; step < 200; ++step) {
        runFrames();
        for (const NVRope::Piece& piece : rope.pieces) {
            widest = std::max(widest, std::abs(piece.rb->position().x - x));
        }
    }
    EXPECT_LT(widest, 1.5f);
    // The low end shows that the rope did run out; a rope that stayed wound up would also pass the
    // check on width.
    EXPECT_LT(rope.pieces.back().rb->position().y, 3.6f);
}

}  // namespace
}  // namespace quillon
