/*
 * Puts single character actions through short simulated runs and checks the motion, animation
 * group and flags that result. A test usually builds its action from a component string with
 * equip, feeds it input directly, then lets simulated time pass with run or runUntil before
 * reading the body, controller or animation state. Checks within a test build on one another,
 * because a later input starts from where the earlier run left the character. Many run lengths are
 * picked to land between two timed events, so changing a duration in a component string usually
 * means changing the waits too.
 */
#include "characters/actions/float_action.hpp"
#include "characters/actions/freezer.hpp"
#include "characters/actions/held_animation.hpp"
#include "characters/actions/jump_action.hpp"
#include "characters/actions/jumper_action.hpp"
#include "characters/actions/kinematic_jump.hpp"
#include "characters/actions/kinematic_walk.hpp"
#include "characters/actions/multi_jump.hpp"
#include "characters/actions/push_action.hpp"
#include "characters/actions/scripted_animation.hpp"
#include "characters/actions/trampoline_handler.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/actions/wall_hold.hpp"
#include "characters/feet_extras.hpp"
#include "characters/mounts/mount.hpp"
#include "characters/player/parachute.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "walker_test.hpp"

namespace quillon {

namespace {

using ActionsTest = WalkerTest;

TEST_F(ActionsTest, WalksToAPointAndStopsThere) {
    auto& walk = equip<NVWalkAction>("NVWalkAction: {id: walk, character: self}", "walk");
    // The result is the travel time: 3 units at the full speed of 4 take 0.75 s. The same speed
    // shows below, where an input of -0.5 settles at -2.
    EXPECT_FLOAT_EQ(walk.handleInput(1, Vec3(3, 0, 0)).asFloat(), 0.75f);
    ASSERT_TRUE(runUntil([&] { return !walk.hasTarget(); }, 3));
    EXPECT_NEAR(body().position().x, 3, 0.1f);
    EXPECT_NEAR(body().velocity().x, 0, 0.01f);

    walk.handleInput(0, -0.5f);
    run(1);
    EXPECT_NEAR(body().velocity().x, -2, 0.05f);
    // No time passes between this input and the check, so the stop has to be immediate, not a
    // slowdown over frames.
    walk.handleInput(3, {});
    EXPECT_EQ(body().velocity().x, 0);
}

TEST_F(ActionsTest, PushesWhatCanBeMovedInItsOwnGroup) {
    auto& walk =
        equip<NVWalkAction>("NVWalkAction: {id: walk, character: self, pushAnimGroup: 2}", "walk");
    spawn("{position: [2, 0.5], components: [Body, BoxCollider]}");
    walk.setWalkInput(1);
    run(1.5f);
    EXPECT_EQ(group(), 2);
    // The input was 1, but while the box is being pushed the controller is left with a direction
    // of 0.9.
    EXPECT_FLOAT_EQ(walker->controller->WalkDirection(), 0.9f);
}

TEST_F(ActionsTest, TheKinematicWalkBearsASpeedOfZero) {
    auto& walk =
        equip<NVKinematicWalkAction>("NVKinematicWalkAction: {id: walk, character: self}", "walk");
    walk.setWalkInput(1);
    run(1);
    const float reached = body().position().x;
    EXPECT_NEAR(reached, 3.6f, 0.3f);
    // The zero goes in through the walker, not the action. The position must then stay exactly as
    // it was; a NaN from dividing by the speed would fail this comparison as well.
    walker->handleInput(1, 0.0f);
    run(0.2f);
    EXPECT_FLOAT_EQ(body().position().x, reached);
}

TEST_F(ActionsTest, JumpsToAPointAndReportsTakeOffAndLanding) {
    auto& air = equip<NVJumpAction>(
        "NVWalkAction: {character: self}, NVJumpAction: {id: air, character: self, walkAction: "
        "self, airWalkVelocity: 6, defaultJumpAnimGroup: 3}",
        "air");
    std::vector<NVJumpAction::ActionType> changes;
    air.stateChanged = [&](NVJumpAction::ActionType change) { changes.push_back(change); };

    // 6 units at an airWalkVelocity of 6 give a flight of 1 s. The jump clip is fitted to that
    // time, which is why its progress is about 0.5 halfway through.
    EXPECT_FLOAT_EQ(air.handleInput(1, walker->bottom() + Vec3(6, 0, 0)).asFloat(), 1);
    run(0.5f);
    EXPECT_NEAR(walker->animController().currentAnimProgress(), 0.5f, 0.05f);
    ASSERT_TRUE(runUntil([&] { return changes.size() == 2; }, 1));
    EXPECT_EQ(changes.back(), NVJumpAction::ActionType::Landed);
    EXPECT_NEAR(body().position().x, 6, 0.3f);

    // A jump to the spot where the character already stands takes no time and must leave the
    // velocity untouched.
    EXPECT_EQ(NVWalkAction::JumpToTarget(*walker, walker->bottom(), 6), 0);
    EXPECT_EQ(body().velocity(), Vec2());
}

TEST_F(ActionsTest, FloatsAlongItsDirection) {
    auto& floating = equip<NVFloatAction>(
        "NVFloatingMover: {id: fins}, NVFloatAction: {id: float, character: self}", "float");
    const auto fins = walker->components<NVBaseMover>().back();
    // The controller has to use the newly added mover as its feet, and gravity is switched off so
    // that the vertical speed comes from the action alone.
    walker->controller->feet = fins;
    body().setGravityScale(0);
    floating.handleInput(0, Vec3(-0.6f, 0.8f, 0));
    run(1);
    // The direction has length 1, so the speed is 4: -0.6 * 4 = -2.4 and 0.8 * 4 = 3.2.
    EXPECT_THAT(body().velocity(), IsNear(Vec2(-2.4f, 3.2f), 0.05f));
    EXPECT_FALSE(walker->facingRight());
}

TEST_F(ActionsTest, AJumperHasItsAirJumpsBackAfterTouchingGround) {
    auto& jumper = equip<NVJumperAction>(
        "NVJumperAction: {character: self, priority: 1, maxAirJumpLimit: 1, jumpVelocity: 10}");
    // The second round proves the refill: one ground jump, one air jump, a refusal, then enough
    // time to land. Without the reset on landing, the air jump of round two would be refused.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(jumper.handleAction());
        run(0.6f);
        EXPECT_TRUE(jumper.handleAction());
        EXPECT_FLOAT_EQ(body().velocity().y, 10);
        run(0.3f);
        EXPECT_FALSE(jumper.handleAction());
        run(1.5f);
    }
}

TEST_F(ActionsTest, AMultiJumpTakesEachStyleOnceAndNeverOneThatItLacks) {
    auto& jumps = equip<KXWCMultyJumpAction>(
        "KXWCMultyJumpAction: {id: jumps, character: self, jumpStyles: [jumpVelocity: 12, "
        "{jumpVelocity: 8, gravityScaleMultipayer: 0.5}]}",
        "jumps");
    for (const float speed : {12.0f, 8.0f}) {
        ASSERT_TRUE(jumps.handleAction());
        EXPECT_EQ(body().velocity().y, speed);
        run(0.3f);
    }
    // Both styles are spent, so a third jump is refused. The halved gravity of the second style
    // lasts through the air and returns to 1 only after the landing.
    EXPECT_FALSE(jumps.handleAction());
    EXPECT_EQ(body().gravityScale(), 0.5f);
    run(3);
    EXPECT_EQ(body().gravityScale(), 1);

    jumps.jumpStyles.pop_back();
    lift();
    // Starts at 0, a valid index, so that the -1 below can only have been written by canJump.
    int style = 0;
    EXPECT_FALSE(jumps.canJump(style));
    EXPECT_EQ(style, -1);
}

TEST_F(ActionsTest, AKinematicJumpWaitsFliesThroughWallsAndSettles) {
    auto& jump = equip<NVKinematicJump>(
        "NVKinematicJump: {character: self, priority: 1, setups: [{animationGroup: 5, delay: 0.2, "
        "endDelay: 0.1, stopVelocity: true}, {}]}");
    block({2, 5}, {1, 10});
    // The total covers the whole action: 0.2 delay, 1 s of flight and 0.1 endDelay.
    EXPECT_FLOAT_EQ(jump.jumpWithSetup(walker->bottom() + Vec3(4, 0, 0)), 1.3f);
    EXPECT_NEAR(walker->animController().getCurrentAnimsPlayTime(), 1.3f, 0.01f);
    // A jump asked for while another is running is refused with -1, which differs from the 0 of an
    // accepted jump that takes no time.
    EXPECT_EQ(jump.jumpWithSetup({}), -1);
    run(1.4f);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_NEAR(body().position().x, 4, 0.6f);

    // Selects the second, empty setup, which has no delays to add. Even a jump of zero length has
    // to finish and free the character for other actions.
    jump.handleInput(1, 1.0f);
    EXPECT_EQ(jump.jumpWithSetup(walker->bottom()), 0);
    run(0.2f);
    EXPECT_TRUE(walker->availableForActions());
}

TEST_F(ActionsTest, ASequenceTakesItsStepsAndRestoresTheWallFlag) {
    auto& script = equip<NVWalkingCharacterAnim>(
        "NVWalkingCharacterAnim: {character: self, actions: [{time: 1, type: [Walk], walkSpeed: "
        "-3}, {time: 0.5, type: [DisablePhysics, PlayGroupAnim], animIndex: 13}]}");
    EXPECT_TRUE(script.handleInput(0, {}).asBool());
    // The samples at 0.9, 1.2 and 1.7 s fall inside the first step, inside the second, and after
    // the end at 1.5 s.
    run(0.9f);
    EXPECT_NEAR(body().velocity().x, -3, 0.05f);
    EXPECT_TRUE(walker->controller->containsWalkFlag(TBCharacterControllerBase::ReturnOnWall));
    run(0.3f);
    EXPECT_FALSE(body().simulated());
    EXPECT_EQ(group(), 13);
    run(0.5f);
    EXPECT_TRUE(body().simulated());
    EXPECT_FALSE(walker->controller->containsWalkFlag(TBCharacterControllerBase::ReturnOnWall));
}

TEST_F(ActionsTest, AHeldPoseEndsWithItsClipUnlessItIsForEver) {
    auto& poses =
        equip<NVWalkingCharacterPlayAnim>("NVWalkingCharacterPlayAnim: {character: self}");
    ASSERT_TRUE(poses.playAnimGroup(5, 3, false));
    run(0.6f);
    EXPECT_EQ(group(), anim_groups::idle);
    // Only the last argument differs from the call above, whose clip was over within 0.6 s; this
    // pose must still be held after 2 s.
    ASSERT_TRUE(poses.playAnimGroup(5, 3, true));
    run(2);
    EXPECT_TRUE(poses.activeAction());
}

TEST_F(ActionsTest, APushFollowsItsArcAndReportsItsEndLate) {
    auto& push = equip<KXWCPushAction>(
        "KXWCPushAction: {character: self, effectTime: 0.3, pushVelocity: [2, 10], "
        "disableEventDelay: 0.5}");
    bool pushed = false;
    push.onStateChange.add([&](bool state) { pushed = state; });
    lift();
    push.handleAction();
    run(0.6f);
    EXPECT_THAT(body().velocity(), IsNear(Vec2(2, -5), 0.6f));
    // The end is reported at 0.3 + 0.5 = 0.8 s, because the delay counts from the end of the
    // effect. At 0.6 s the state is therefore still true, and at 0.9 s it is false.
    EXPECT_TRUE(pushed);
    run(0.3f);
    EXPECT_FALSE(pushed);
}

TEST_F(ActionsTest, HoldsAWallUntilToldToLeave) {
    auto& hold = equip<KXWCWallHoldAction>(
        "NVWalkAction: {character: self}, KXWCWallHoldAction: {character: self, priority: 1, "
        "walkAction: self, holdAnimGroup: 7}");
    block({1.5f, 20}, {2, 30});
    lift();
    run(1);
    EXPECT_TRUE(hold.activeAction());
    EXPECT_NEAR(body().velocity().y, -5, 0.1f);
    // The wall is on the positive side, so this input points away from it and ends the hold.
    hold.walkAction->setWalkInput(-1);
    runFrames();
    EXPECT_FALSE(hold.activeAction());
    EXPECT_NEAR(body().velocity().x, -5, 0.1f);
}

TEST_F(ActionsTest, AParachuteSlowsTheFallAndRidesTheWind) {
    equip<KXParachuteAction>(
        "NVWalkAction: {character: self}, Trigger2DNotifier, KXParachuteAction: {id: glide, "
        "character: self, walkAction: self, windAreaNotifier: self, maxUpForce: 80, "
        "minDownVelocityForInput: [[0, -2]]}",
        "glide");
    lift();
    run(1);
    // With no input given, the curve point [0, -2] limits the fall to 2 units per second.
    EXPECT_NEAR(body().velocity().y, -2, 0.1f);
    // The effector is spawned disabled, yet the glide must still pick up its wind velocity and
    // turn the fall into a rise.
    spawn(
        "{layer: areas, components: [BoxCollider: {trigger: true, size: [9, 90]}, NVWindEffector: "
        "{enabled: false, windVelocity: [0, 5]}]}");
    run(0.5f);
    EXPECT_GT(body().velocity().y, 2.5f);
}

TEST_F(ActionsTest, AFreezeStopsEachVictimOnceAndThenLetsItWalkOn) {
    const auto freezer = spawn<NVWCFreezeMultipleCharacter>(
        "components: [NVWCFreezeMultipleCharacter: {side: 4, duration: 1}]");
    // A walk at a share of its speed goes on at that share.
    for (const auto& [speed, share] : {std::pair(-3.0f, 1.0f), std::pair(4.0f, 0.3f)}) {
        SCOPED_TRACE(share);
        walker->controller->walkWithDirection(std::abs(speed), engine::sign(speed) * share);
        run(0.3f);
        // Starts a new freeze, so the walker can be taken again in the second round; within one
        // freeze a second attempt returns false.
        freezer->initializeFreeze();
        EXPECT_TRUE(freezer->tryAddCharacter(*walker));
        EXPECT_FALSE(freezer->tryAddCharacter(*walker));
        // 0.8 s is still inside the freeze of 1 s, and the further 0.4 s goes past its end.
        run(0.8f);
        EXPECT_EQ(walker->animController().currentAnimSpeed(), 0);
        EXPECT_FALSE(walker->controller->walking());
        run(0.4f);
        EXPECT_TRUE(walker->availableForActions());
        // In the second round this is 4 * 0.3 = 1.2; restoring the full speed without the share
        // would give 4.
        EXPECT_EQ(walker->controller->currentWalkSpeed(), speed * share);
        EXPECT_EQ(walker->controller->WalkDirection(), engine::sign(speed) * share);
        EXPECT_NEAR(body().velocity().x, speed * share, 0.01f);
    }
}

TEST_F(ActionsTest, ATrampolineKeepsACharacterBusyAndItsShadowIsGoneInTheAir) {
    auto& thrown = equip<KXWCTrampolineHandler>(
        "KXWCTrampolineHandler: {character: self, activeTime: 0.4, animGroup: 7}, NVShadow: {feet: "
        "self, shadow: shade}",
        "", "{id: shade, components: [SpriteRenderer]}");
    const auto shadow = walker->component<NVShadow>()->shadow;
    EXPECT_TRUE(shadow->enabled());

    spawn("{include: /Quillon/Mechanics/trampoline/drum_flower, position: [20, 0]}");
    // Placed above the trampoline so that the character falls onto it.
    walker->tr().setPosition({20, 3, 0});
    ASSERT_TRUE(runUntil([&] { return thrown.activeAction(); }, 1));
    EXPECT_EQ(group(), 7);
    // Longer than the activeTime of 0.4 but short enough that the character is still in the air,
    // where the shadow must be off.
    run(0.5f);
    EXPECT_FALSE(thrown.activeAction());
    EXPECT_GT(body().position().y, 2);
    EXPECT_FALSE(shadow->enabled());
}

TEST_F(ActionsTest, AnAlterableMountReshapesEachInputThatItUses) {
    auto& mount = equip<NVWCAlterableMount>(
        "NVWCAlterableMount: {character: self, moveFlags: [UseInputX], analogInputModifiers: [[[0, "
        "0], [0.5, 1]], [[0, 0], [1, 1]]]}");
    mount.setAnalogInput(INVMountable::walkInput, 0.5f);
    mount.setAnalogInput(INVMountable::verticalInput, 1);
    // The first curve maps 0.5 to 1. The second would pass 1 through unchanged, so the 0 shows
    // that an axis without its move flag is ignored.
    EXPECT_EQ(mount.input, Vec2(1, 0));
}

}  // namespace

}  // namespace quillon
