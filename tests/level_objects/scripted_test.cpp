/*
 * Drives scripted scenes and tutorials by sending inputs to their nodes, then lets time pass and
 * checks positions, speeds and the outputs that reach the probe. The delays are chosen to fall on
 * either side of a change, so each belongs to the check after it. play() and run() advance the
 * time, and heard() forgets what it has returned, so an empty string means nothing new. The
 * gesture tests switch to touch controls before the level is opened, because without them the
 * lesson is over at once.
 */
#include "animation/cutout/animation_interfaces.hpp"
#include "engine/physics/body.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/scripted/cinematic.hpp"
#include "level_objects/scripted/credits_spawner.hpp"
#include "level_objects/scripted/following_limit.hpp"
#include "level_objects/scripted/jump_node.hpp"
#include "level_objects/tutorials/gesture_tutorial.hpp"
#include "level_objects/tutorials/joypad_tutorial.hpp"
#include "level_objects/tutorials/progress_bar.hpp"
#include "support/game/wired_level_test.hpp"

namespace quillon {

namespace {

using engine::input::Key;
using ScriptedTest = testing_support::WiredLevelTest;

TEST_F(ScriptedTest, AJumpFollowsItsArcUnlessItIsStopped) {
    playWired(R"(
          - {id: frog, position: [10, 5], components: [Body: {kind: Kinematic}]}
          - components:
              - NVMapJump: {rbTarget: frog, gravityScale: 0.4, keepInstancesOffJumps: true, wires: [[0, probe, 0]]})");
    send(&find<NVMapJump>(), NVMapJump::In::JumpTo, Vec3(14, 5, 0));
    play(0.5f);
    // Half a second is the middle of the jump: the frog is halfway to x = 14 and 2.5 above its
    // start. It lands half a second later, and the output comes with the landing.
    EXPECT_THAT(bodyOf("frog").position(), IsNear(Vec2(12, 7.5f), 0.1f));
    play(1);
    EXPECT_THAT(bodyOf("frog").position(), IsNear(Vec2(14, 5), 0.25f));
    EXPECT_EQ(heard(), "0");

    send(&find<NVMapJump>(), NVMapJump::In::JumpTo, Vec3(10, 5, 0));
    // The stop arrives before a single step of the new jump has run, and a stopped jump must not
    // report an arrival.
    send(&find<NVMapJump>(), NVMapJump::In::StopAll);
    play(2);
    EXPECT_EQ(heard(), "");
}

TEST_F(ScriptedTest, AChaseCatchesUpAndCarriesItsRider) {
    writeContent("wave.yaml", "name: wave");
    playWired("- components: [KXMapFollowingLimit: {objectRes: /wave}]");
    KXCamera& camera = *KXCamera::Shared();
    camera.minBounds.x = -10;
    runFrames();
    // The limit advances by 0.15 + 0.06 = 0.21 in the frames run here, from -10 to -9.79, and the
    // rider has to sit exactly on it.
    EXPECT_NEAR(camera.minBounds.x, -10 + 0.15f + 3 * 0.02f, 1e-3f);
    EXPECT_EQ(engine::findObject("wave")->transform().position().x, camera.minBounds.x);
}

TEST_F(ScriptedTest, ARestartedCinematicGivesItsCuesAgainAndEndsOnce) {
    writeContent(
        "actor.yaml",
        "components: [TBAnimation: {_animData: /Quillon/Machines/lever_rig}, TBAnimOwner]");
    playWired(R"(
          - components:
              - KXMapObject
              - KXMapCinematicItem: {id: actor, animObject: /actor}
              - ClipPlayer: {clips: {scene: {length: 1, tracks: {nextAnimF: {0: -1.5, 0.2 step: 0, 0.6 step: 1}}}}}
              - KXMapCinematic:
                  anim: self
                  items: [actor]
                  predefinedAnims: [{item: actor, animIndex: 1, velocity: 0.25}, {item: actor, animIndex: 1, velocity: 0.75}]
                  wires: [[0, probe, 0]])");
    const auto actor = find<KXMapCinematicItem>().animRef();
    for (int take = 0; take < 2; ++take) {
        send(&find<KXMapCinematic>(), 0);
        play(0.4f);
        // The curve holds 0 from 0.2 seconds and 1 from 0.6, and its value picks the entry of
        // predefinedAnims. At 0.4 that is the first, with speed 0.25; at 0.8 the second, with
        // 0.75.
        EXPECT_EQ(actor->anim()->currentState()->speed, 0.25f);
        play(0.4f);
        EXPECT_EQ(actor->anim()->currentState()->speed, 0.75f);
    }
    // Each take was cut off at 0.8 of its one second, so no end has been reported. Only the second
    // take then runs out, which gives one report and hides the actor.
    EXPECT_EQ(heard(), "");
    play(2);
    EXPECT_EQ(heard(), "0");
    EXPECT_FALSE(actor->Tr()->object().isActive());
}

TEST_F(ScriptedTest, InTheCreditsTheHeroStrollsOnUnlessSteered) {
    playWired(
        "- components: [KXCreditsSpawner: {creditsUIRes: /Quillon/Menus/Overlays/credits_roll, "
        "walkAnimGroup: 1}]");
    play(1);
    EXPECT_NEAR(hero().velocity().x, 5, 0.2f);
    hold(Key::A, 0.5f);
    play(2.5f);
    // The hero stands still 2.5 seconds after the key is released and strolls again by 4 seconds,
    // so the pause before strolling resumes ends between the two.
    EXPECT_NEAR(hero().velocity().x, 0, 0.2f);
    play(1.5f);
    EXPECT_NEAR(hero().velocity().x, 5, 0.2f);

    send(&find<KXCreditsSpawner>(), KXCreditsSpawner::In::TakeOverCamera, -1);
    const float start = KXCamera::Shared()->position().x;
    play(1);
    // The value -1 gives the direction: the camera travels 5 units to the left in one second while
    // the hero stops.
    EXPECT_NEAR(KXCamera::Shared()->position().x, start - 5, 0.2f);
    EXPECT_NEAR(hero().velocity().x, 0, 0.2f);
}

TEST_F(ScriptedTest, AGestureTutorialLetsOnlyItsGestureThrough) {
    constexpr const char* level =
        "- components: [KXMapTutorial: {mode: Swipe, pos: [3, 0], secondPos: [3, 2], wires: [[0, "
        "probe, 0], [1, probe, 1]]}]";
    playWired(level);
    send(&find<KXMapTutorial>(), 0);
    // Without touch controls the lesson starts and ends on the same input, so both outputs are
    // heard without any time passing.
    EXPECT_EQ(heard(), "1 0");

    useTouchControls();
    playWired(level);
    send(&find<KXMapTutorial>(), 0);
    run(1);
    ControlFilter& filter = *context().GrowthManager()->controlFilter;
    EXPECT_FALSE(filter.shouldTouch({}, 1));
    run(3);
    EXPECT_TRUE(filter.shouldTouch({}, 1));
    // The first stroke starts in the right place but points straight up, and the second has the
    // exact direction (3, 2) but starts 3 units away. The third is off by 1 in place and 0.2 in
    // direction, which is still accepted.
    EXPECT_FALSE(filter.shouldPlantMushroom({3, 0}, {0, 1}));
    EXPECT_FALSE(filter.shouldPlantMushroom({6, 0}, {3, 2}));
    EXPECT_TRUE(filter.shouldPlantMushroom({4, 0}, {3, 2.2f}));
    filter.touchReleased(1);
    EXPECT_EQ(heard(), "1");
    run(0.7f);
    EXPECT_EQ(heard(), "0");
    EXPECT_FALSE(context().GrowthManager()->hasControlFilter());
}

TEST_F(ScriptedTest, AnAimedStrokeMustBeHeld) {
    useTouchControls();
    playWired(
        "- components: [KXMapTutorial: {mode: MushroomDirection, pos: [3, 0], middlePos: [0, 2], "
        "secondPos: [2, 2]}]");
    KXMapTutorial& tutorial = find<KXMapTutorial>();
    send(&tutorial, 0);
    run(3);
    ASSERT_TRUE(tutorial.shouldTouch({}, 1));
    // One move is not enough: it fills the bar to 1 and planting stays refused. Only after the
    // stroke has been held for 0.7 seconds does the same move bring it to 2 and let the mushroom
    // be planted.
    for (const int progress : {1, 2}) {
        tutorial.touchMoved({3, 0, 0}, {4, 1, 0}, 1, tstate::mushroom);
        EXPECT_EQ(find<NVProgressBarAnimation>().progress(), progress);
        EXPECT_EQ(tutorial.shouldPlantMushroom({3, 0}, {1, 1}), progress == 2);
        run(0.7f);
    }
    EXPECT_EQ(tutorial.state(), KXMapTutorial::State::Done);
}

TEST_F(ScriptedTest, AFrozenHeroFallsButDoesNotWalk) {
    playWired("");
    placeHero({0, 2});
    KXMapTutorial::freezeCharacter(hero(), 1);
    // The key is held for 0.9 seconds, within the 1 second of freezing. Falling goes on, so the
    // hero lands from a height of 2 with x unchanged.
    hold(Key::D, 0.9f);
    EXPECT_THAT(heroPosition(), IsNear(Vec2(0, 0), 0.15f));
}

TEST_F(ScriptedTest, AJoypadLessonCanBeCancelledButIsDoneOnlyOnce) {
    using enum KXJoypadTutorial::In;
    playWired("- components: [KXJoypadTutorial: {type: walk, wires: [[1, probe, 1]]}]");
    // The sequence covers a Done before any Start, a repeated Start, a new Start after Cancel and
    // one after completion. The last must not open the lesson again, so the display ends up
    // closed.
    for (const auto input : {Done, Start, Start, Cancel, Start, Done, Start}) {
        send(&find<KXJoypadTutorial>(), input);
        run(0.6f);
    }
    EXPECT_EQ(heard(), "1 1");
    EXPECT_EQ(KXJoypadTutorialUI::Shared()->internalState(),
              KXJoypadTutorialUI::InternalState::Closed);
}

}  // namespace

}  // namespace quillon
