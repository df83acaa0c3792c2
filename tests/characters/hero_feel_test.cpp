/*
 * Plays the hero with simulated keys on small floors, slopes and walls, and pins down how his
 * movement feels: speeds, heights, distances and the leeway in timing. Each test calls enter to
 * build its ground, then mixes press, release and tap with play for seconds or runFrames for
 * single steps. A pressed key stays down until it is released, so the order of these calls is part
 * of what is tested. Heights from apex are measured from the world's zero, not from where he took
 * off.
 */
#include "animation/controllers/animation_controller.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/wall_slide.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "support/game/hero_test.hpp"

namespace quillon {

namespace {

class HeroFeelTest : public HeroTest {
protected:
    static std::string clip() { return hero().animController().currentAnimName(); }

    /// Holds `key` until he has come to `x`, and fails if he slows, hops or stumbles on the way.
    void expectSmoothWalk(Key key, float x, float leastSpeed) {
        // Multiplying both sides by the sign lets one comparison serve both directions. Going left
        // from 30 to 0, it compares -30 with 0 and stops once he has passed 0.
        const float side = key == Key::Right ? 1 : -1;
        press(key);
        // Gives him time to reach walking speed before the speed is checked on each step.
        play(0.3f);
        for (int step = 0; position().x * side < x * side; ++step) {
            runFrames();
            // Ends the loop if he gets stuck and would never reach x.
            ASSERT_LT(step, 1000);
            ASSERT_GT(glm::length(hero().velocity()), leastSpeed) << "at " << position().x;
            ASSERT_EQ(clip(), "walk") << "at " << position().x;
        }
        release(key);
        // Lets him come to rest, so that the next walk or position check starts from standing.
        play(0.5f);
    }
};

TEST_F(HeroFeelTest, AKeyMovesHimWithinTwoStepsAndHeStopsDead) {
    enter({floor()});
    // While he stands, his walk action comes and goes on alternate steps.
    for (const Key key : {Key::Right, Key::Left, Key::D}) {
        const float start = position().x;
        press(key);
        runFrames(3);  // The first only reads the key.
        EXPECT_GT(std::abs(position().x - start), 0.01f);
        play(0.24f);
        EXPECT_NEAR(std::abs(hero().velocity().x), 6, 0.1f);

        release(key);
        runFrames();
        const float released = position().x;
        // One step reads the release; over the next twenty he may drift by no more than 0.01.
        runFrames(20);
        EXPECT_NEAR(position().x, released, 0.01f);
    }
}

TEST_F(HeroFeelTest, HeCrossesSeamsHillsAndSmallStepsWithoutSnagging) {
    // The floors meet at x = 4 and 7 without a gap, the hill rises 2 over 4 units and falls again,
    // and the last piece lies 0.04 higher. Walking back takes that step downwards and the hill
    // from its other side.
    enter({floor(-10, 4), floor(4, 7),
           ground("[[7, 0], [10, 0], [14, 2], [17, 2], [21, 0], [24, 0], [24, -4], [7, -4]]"),
           ground("[[24, 0.04], [40, 0.04], [40, -4], [24, -4]]")});
    expectSmoothWalk(Key::Right, 30, 4.3f);
    expectSmoothWalk(Key::Left, 0, 4.3f);
}

TEST_F(HeroFeelTest, HeAndTheCameraGlideAndHeJumpsAlikeAtAnyDisplayRate) {
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        // Set before enter, so that the whole run, its settling included, uses this display rate.
        frameTime = 1 / rate;
        enter({floor(), ground("[[6, 0], [16, 3], [40, 3], [40, 0]]")});
        press(Key::Right);
        play(0.5f);
        // Packs two horizontal positions into one vector: x is the hero's and y the camera's, so
        // the two speeds below have nothing to do with height.
        const auto shown = [] {
            return Vec2(heroPosition().x, engine::Camera::main()->transform().position().x);
        };
        Vec2 last = shown();
        // The first lap has no earlier speed to compare with. The checks ask whether a change is
        // greater than the limit and expect false, which lets the unset value pass.
        Vec2 lastSpeed(engine::notSet);
        while (position().x < 20) {
            runFrames();
            // Dividing by the time of the frame gives units per second, so the same limits hold at
            // 30, 60 and 144 frames.
            const Vec2 speed = (shown() - last) / engine::time::delta();
            ASSERT_FALSE(std::abs(speed.x - lastSpeed.x) > 1.2f) << "hero at " << last.x;
            ASSERT_FALSE(std::abs(speed.y - lastSpeed.y) > 0.5f) << "camera at " << last.x;
            last = shown();
            lastSpeed = speed;
        }

        release(Key::Right);
        play(0.3f);
        tap(Key::Space);
        play(0.1f);
        // He stands on the plateau at 3, so this is a jump of about 5.3.
        EXPECT_NEAR(apex(), 8.3f, 0.1f);
        EXPECT_EQ(mushrooms().size(), 1u);
    }
}

TEST_F(HeroFeelTest, HeFollowsASlopingBoughUpAndDown) {
    // The bough is only 0.2 thick and climbs 1.6 between x = 3 and 9. The walk back ends near 6,
    // halfway down that slope, so the rest that follows also shows that he does not creep.
    enter(
        {ground("[[-3, 0], [3, 0], [9, 1.6], [13, 1.6], [19, 0], [25, 0], [25, -0.2], [19, -0.2], "
                "[13, 1.4], [9, 1.4], [3, -0.2], [-3, -0.2]]",
                "thinGround")});
    expectSmoothWalk(Key::Right, 21, 4.5f);
    expectSmoothWalk(Key::Left, 6, 4.5f);
    const Vec2 rest = position();
    play(2);
    EXPECT_THAT(position(), IsNear(rest, 0.03f));
}

TEST_F(HeroFeelTest, HeHardlySlipsOrHopsWhenHeStopsOnAHillside) {
    enter({floor(), ground("[[2, 0], [22, 9], [30, 9], [30, 0]]")});
    for (const auto& [key, seconds] : {std::pair(Key::Right, 2.5f), std::pair(Key::Left, 0.8f)}) {
        hold(key, seconds);
        // The step that reads the release still moves him, so the position is taken after it.
        runFrames();
        const Vec2 released = position();
        for (int step = 0; step < 40; ++step) {
            runFrames();
            ASSERT_THAT(position(), IsNear(released, 0.2f));
            ASSERT_TRUE(hero().onGround());
        }
    }
}

TEST_F(HeroFeelTest, HeStandsStillOnASlopeAndCanClimbASteepOne) {
    // The slope rises 9 over 10 units, about 42 degrees. He stops partway up, must not slide, and
    // must then start from standing and get past the top at x = 12.
    enter({floor(), ground("[[2, 0], [12, 9], [20, 9], [20, 0]]")});
    press(Key::Right);
    ASSERT_TRUE(runUntil([] { return position().x > 6; }, 2));
    release(Key::Right);
    play(0.7f);
    const Vec2 rest = position();
    play(2);
    EXPECT_THAT(position(), IsNear(rest, 0.03f));
    press(Key::Right);
    EXPECT_TRUE(runUntil([] { return position().x > 13; }, 3));
}

TEST_F(HeroFeelTest, HeRidesALiftWithoutSliding) {
    enter(
        {"{id: lift, position: [0, -0.5], components: [Body: {kind: Kinematic}, BoxCollider: "
         "{size: [4, 1]}]}"});
    const auto lift = engine::findObject("lift")->component<engine::Body>();
    // The lift goes up to the right, back down to the left, then stops. Its box is 1 high, so feet
    // that keep their place stay 0.5 above its centre.
    for (const Vec2& velocity : {Vec2(2, 2), Vec2(-2, -2), Vec2(0, 0)}) {
        lift->setVelocity(velocity);
        play(2);
        EXPECT_THAT(position() - lift->position(), IsNear(Vec2(0, 0.5f), 0.35f));
    }
}

TEST_F(HeroFeelTest, AJumpGrowsOneMushroomThatThrowsHimAndIsUsedAgain) {
    enter({floor()});
    press(Key::Space);
    runFrames(2);
    ASSERT_EQ(mushrooms().size(), 1u);
    // The reference is kept so that the last check can tell this very mushroom from a new one in
    // the same place.
    const Ref<KXMushroom2> mushroom = mushrooms()[0];
    EXPECT_THAT(hero().velocity(), IsNear(Vec2(0, 16.5f), 0.05f));
    EXPECT_NEAR(apex(), 5.45f, 0.2f);
    ASSERT_TRUE(runUntil([&] { return mushroom->age() > 1.66f; }));
    // The wait ends on the first step past 1.66, so an age that advances evenly is still below 1.7
    // here.
    EXPECT_LT(mushroom->age(), 1.7f);
    play(0.5f);
    EXPECT_TRUE(mushrooms().empty());
    // Space has been held since the start, through the landing and beyond, and must still give one
    // jump only.
    for (const char* sound : {"Mushroom_Grow", "Mushroom_Bounce", "Hero_Land"}) {
        EXPECT_EQ(engine::audio::postCount(sound), 1) << sound;
    }

    // Without the release, the tap would not be a new press.
    release(Key::Space);
    tap(Key::Space);
    EXPECT_THAT(mushrooms(), testing::ElementsAre(mushroom));
}

TEST_F(HeroFeelTest, ARunningJumpKeepsItsSpeedAndCanBeSteeredBack) {
    enter({floor()});
    press(Key::Right);
    play(0.5f);
    float start = position().x;
    tap(Key::Space);
    EXPECT_GT(apex(), 5);
    ASSERT_TRUE(runUntil([] { return hero().onGround(); }));
    // The distance is measured from where he stood when the key was tapped, at full running speed.
    EXPECT_NEAR(position().x - start, 9, 0.6f);

    play(0.3f);
    start = position().x;
    tap(Key::Space);
    play(0.3f);
    // Turning 0.3 seconds into the jump leaves enough time in the air to come down behind the
    // place where he took off.
    release(Key::Right);
    press(Key::Left);
    ASSERT_TRUE(runUntil([] { return hero().onGround(); }));
    EXPECT_LT(position().x, start);
}

TEST_F(HeroFeelTest, ThereIsOneAirJumpWhereTheLevelAllowsIt) {
    enter({floor()}, "doubleJumpEnabled: true");
    tap(Key::Space);
    // Waits for the top of the first jump, so the second push starts from there and adds roughly
    // 2.5 to its height.
    apex();
    tap(Key::Space);
    EXPECT_NEAR(hero().velocity().y, 11.67f, 0.01f);
    EXPECT_NEAR(apex(), 8, 0.3f);
    // The third tap must change nothing: he keeps falling. The single mushroom is the one from the
    // ground, as the air jump grows none.
    tap(Key::Space);
    play(0.1f);
    EXPECT_LT(hero().velocity().y, 0);
    EXPECT_EQ(mushrooms().size(), 1u);
}

TEST_F(HeroFeelTest, AJumpMayComeALittleEarlyOrALittleLate) {
    enter({floor(-10, 10)});
    place({0, 6});
    ASSERT_TRUE(runUntil([] { return position().y < 3.8f; }));
    // He is still falling, so the press has to be remembered. No mushroom may grow yet, and the
    // jump must follow by itself once he lands.
    tap(Key::Space);
    EXPECT_TRUE(mushrooms().empty());
    EXPECT_TRUE(runUntil([] { return hero().velocity().y > 10; }, 0.35f));
    ASSERT_TRUE(land());

    for (const int lateSteps : {0, 4, 7}) {
        // The slightly shifted starts change how far past the edge at x = 10 he is when a step
        // first finds him in the air, so the leeway does not hang on one lucky alignment.
        for (const float start : {7.0f, 7.04f, 7.08f}) {
            place({start, 0.01f});
            press(Key::Right);
            play(0.2f);
            ASSERT_TRUE(runUntil([] { return !hero().onGround(); }));
            runFrames(lateSteps);
            tap(Key::Space);
            runFrames();
            EXPECT_GT(hero().velocity().y, 15) << lateSteps << " steps late from " << start;
            release(Key::Right);
            play(0.3f);
        }
    }
}

TEST_F(HeroFeelTest, HeSlidesDownAWallAndJumpsOffIt) {
    enter({floor(), ground("[[2, 0], [2, 40], [6, 40], [6, 0]]")});
    place({1.6f, 20});
    ASSERT_TRUE(runUntil([] { return hero().wallSlider->activeAction(); }, 0.2f));
    // Each step adds half a unit a second of gravity after the slide has set the speed.
    play(0.5f);
    // The slide begins at a quarter of its final speed, 1.425 of 5.7, and has reached the full
    // speed 0.6 seconds later.
    EXPECT_NEAR(hero().velocity().y + 0.5f, -1.425f, 0.15f);
    play(0.6f);
    EXPECT_NEAR(hero().velocity().y + 0.5f, -5.7f, 0.01f);

    // He is steering into the wall when he jumps, yet must be thrown away from it. The mushroom
    // grows on the wall's face at x = 2.
    press(Key::Right);
    runFrames(2);
    tap(Key::Space);
    runFrames(2);
    ASSERT_EQ(mushrooms().size(), 1u);
    EXPECT_NEAR(mushrooms()[0]->position().x, 2, 0.05f);
    EXPECT_LT(hero().velocity().x, -6);
    EXPECT_GT(hero().velocity().y, 12);
}

TEST_F(HeroFeelTest, HeClimbsAShaftFromWallToWall) {
    enter({floor(), ground("[[2, 0], [2, 14], [9, 14], [9, 0]]"),
           ground("[[-2, 0], [-2, 14], [-9, 14], [-9, 0]]")});
    Key toward = Key::Right;
    press(toward);
    tap(Key::Space);
    // Being above 14 also ends the wait, since out of the shaft there is no wall left to slide on.
    const auto slidesOrIsOut = [] {
        return hero().wallSlider->activeAction() || position().y > 14;
    };
    for (int jumps = 0; runUntil(slidesOrIsOut, 2) && position().y < 14 && jumps < 5; ++jumps) {
        // The jump comes first, while he still presses against this wall; only then do the keys
        // change over to the opposite one. The 0.1 seconds let him get away before the next wait
        // looks for a slide.
        tap(Key::Space);
        release(toward);
        toward = toward == Key::Right ? Key::Left : Key::Right;
        press(toward);
        play(0.1f);
    }
    EXPECT_GT(position().y, 14);
}

TEST_F(HeroFeelTest, PressingAgainstAWallHeStillJumpsUpOntoIt) {
    enter({floor(), ground("[[2, 0], [2, 4], [20, 4], [20, 0]]")});
    press(Key::Right);
    play(1);
    // The wall is 4 high and a jump reaches more than 5, so he must clear its edge with Right held
    // and not be thrown back.
    tap(Key::Space);
    play(1.5f);
    EXPECT_NEAR(position().y, 4, 0.05f);
    EXPECT_GT(position().x, 4);
}

TEST_F(HeroFeelTest, HeJumpsUpThroughThinGroundWalksOnItAndDropsThroughIt) {
    enter({floor(), ground("[[-9, 3], [9, 3], [9, 2.8], [-9, 2.8]]", "thinGround")});
    tap(Key::Space);
    apex();
    // The thin ground lies at 3, well below the top of his jump, so he passes it on the way up and
    // lands on it coming down.
    ASSERT_TRUE(land());
    EXPECT_NEAR(position().y, 3, 0.02f);
    expectSmoothWalk(Key::Right, 5, 5.5f);
    EXPECT_NEAR(position().y, 3, 0.02f);

    tap(Key::Space);
    // This is 3 for the ground he stands on plus the usual 5.45.
    EXPECT_NEAR(apex(), 8.45f, 0.2f);
    ASSERT_TRUE(land());
    tap(Key::K);
    play(0.8f);
    EXPECT_NEAR(position().y, 0, 0.05f);
}

TEST_F(HeroFeelTest, HeCanDoWithoutHisDust) {
    enter({floor()});
    // The tilde is YAML's null, so this twin has no dust effect and must walk without one.
    const auto twin = spawn<KXCharacter2>(
        "{include: /Quillon/Characters/The Holdrin, position: [5, 0], set: {KXCharacter2: "
        "{walkDust: ~}}}");
    twin->walkToTarget(WalkArgs::construct({1, 0}, false, walkType::direction));
    play(1);
    EXPECT_GT(twin->location().x, 8);
}

}  // namespace

}  // namespace quillon
