/*
 * Works the machines of a level as a player would, by walking, holding keys or pressing the mouse,
 * and listens to what they send. Content wires a machine's outputs to another object or to a
 * probe; heard() returns the inputs the probe has received since the last call as text, so an
 * empty string means silence. Where the machine moves something, the body's position is compared
 * instead. Timing matters throughout, since the durations passed to play(), hold() and visit()
 * decide which stage of a machine is seen.
 */
#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/touch/button.hpp"
#include "level_objects/mechanisms/action_menus.hpp"
#include "level_objects/mechanisms/map_joints.hpp"
#include "level_objects/mechanisms/vibrating_web.hpp"
#include "level_objects/spawners/market.hpp"
#include "level_objects/spawners/object_spawner.hpp"
#include "level_objects/spawners/usable_spawner.hpp"
#include "support/game/wired_level_test.hpp"

namespace quillon {

namespace {

using engine::input::Key;
using MechanismsTest = testing_support::WiredLevelTest;

TEST_F(MechanismsTest, ALeverDrivesALiftBetweenItsLimits) {
    // A wire lists the output, the receiver and the receiver's input, so output 0 of the lever
    // goes to input 1 of the lift.
    playWired(R"(
          - {include: /Quillon/Machines/lift, id: lift, position: [10, 1]}
          - include: /Quillon/Machines/lever
            position: [4, 0]
            set: {KXMapManuelTrigger: {wires: [[0, lift, 1], [1, lift, 0], [2, lift, 2]]}})");
    visit({3.8f, 0}, 0.6f);
    hold(Key::E, 1);
    play(1);
    // One second of lifting takes it from 1 to 3, and it stays there while the key is up.
    EXPECT_THAT(bodyOf("lift").position(), IsNear(Vec2(10, 3), 0.1f));
    hold(Key::E, 3);
    // Three more seconds at that speed would lead to 9, so it is the upper limit that stops it at
    // 6; the way down likewise ends at 1.
    EXPECT_THAT(bodyOf("lift").position(), IsNear(Vec2(10, 6), 0.05f));
    runFrames();
    hold(Key::Q, 4);
    EXPECT_THAT(bodyOf("lift").position(), IsNear(Vec2(10, 1), 0.05f));
}

TEST_F(MechanismsTest, UnderTouchALeverFansOutButtonsAndLetsGoWhenItIsLeft) {
    useTouchControls();
    playWired(R"(
          - include: /Quillon/Machines/lever
            position: [4, 0]
            set: {KXMapManuelTrigger: {wires: [[0, probe, 0], [2, probe, 2], [3, probe, 3]]}})");
    visit({3.8f, 0}, 3);
    const auto left = find<KXActionMenu>().options().at(0);
    EXPECT_THAT(left->transform().position(), IsNear(Vec3(3.35f, 1.8f, 0), 0.01f));

    // The button stands in the world, so its place is converted to screen pixels before the mouse
    // can press it.
    engine::input::inject::mouseMove(
        engine::Camera::main()->worldToScreen(left->transform().position()));
    engine::input::inject::mouseButton(engine::input::MouseButton::Left, true);
    runFrames(2);
    EXPECT_EQ(heard(), "0");
    // The mouse button is still down as the hero leaves, so it is the leaving, not a click, that
    // has to end the press and fold the buttons away.
    visit({9, 0}, 0.1f);
    engine::input::inject::mouseButton(engine::input::MouseButton::Left, false);
    play(0.5f);
    EXPECT_EQ(heard(), "2 3");
    EXPECT_FALSE(left->object().isActive());
}

TEST_F(MechanismsTest, ABrakedHingeReportsZeroOnceAndKeepsANewSpeedForLater) {
    playWired(
        "- {include: /Quillon/Machines/wheel, position: [10, 3], set: {MapHingeJointWithOutputs: "
        "{wires: [[0, probe, 0]]}}}");
    auto& hinge = find<KXMapHingeJoint>();
    send(&hinge, KXMapHingeJoint::In::Brake);
    // The new speed arrives while the brake is on and must not set the wheel turning; it shows
    // later as -90 when the hinge is sent backward.
    send(&hinge, KXMapHingeJoint::In::SetSpeed, 90);
    play(0.2f);
    // Earlier reports may come before it, so the test looks at the end alone. The silence
    // afterwards shows that zero is not repeated.
    EXPECT_THAT(heard(), testing::EndsWith(" 0:0"));
    play(0.2f);
    EXPECT_EQ(heard(), "");
    send(&hinge, KXMapHingeJoint::In::Backward);
    play(0.2f);
    EXPECT_NEAR(find<Probe>().inputs.back().second.asFloat(), -90, 0.1f);
}

TEST_F(MechanismsTest, ASpringHangsFromItsOwnPlaceAndSnapsBack) {
    playWired(R"(
          - position: [10, 8]
            components: [KXMapSpringJoint: {obj1: weight, distance: 2, dampingRatio: 1, frequency: 5}]
            children: [{include: /Quillon/Machines/crate, id: weight, position: [0, -1]}])");
    play(2);
    // The joint is at y = 8 and its distance is 2, so the weight, which started at 7, comes to
    // rest at 6.
    EXPECT_THAT(bodyOf("weight").position(), IsNear(Vec2(10, 6), 0.1f));
    send(&find<KXMapSpringJoint>(), KXMapSpringJoint::In::Snap, 0);
    // A distance of 0 puts the weight on the joint itself. No frame is run in between, so the snap
    // must act at once.
    EXPECT_THAT(bodyOf("weight").position(), IsNear(Vec2(10, 8), 1e-4f));
}

TEST_F(MechanismsTest, ASpawnerKeepsToItsLimitAndReusesItsBlocks) {
    playWired(
        "- {include: /Quillon/Machines/chute, position: [10, 6], set: {KXObjectSpawner: {period: "
        "1, wires: [[0, probe, 0]]}}}");
    // The probe receives the spawned body as payload, which makes the index the order of spawning.
    const auto spawned = [](int index) {
        return find<Probe>().inputs.at(index).second.asObject<engine::Body>();
    };
    play(6);
    // Six seconds at a period of 1 would allow more than three blocks, so the limit is what holds
    // the number down.
    ASSERT_EQ(find<Probe>().inputs.size(), 3u);

    // Dropping the second block far below gives up its place, and the fourth spawn must be that
    // same block.
    spawned(1)->setPosition({10, -16});
    play(0.3f);
    EXPECT_EQ(spawned(3), spawned(1).get());

    send(&find<KXObjectSpawner>(), KXObjectSpawner::In::SpawnNow);
    // All three places are taken, so a forced spawn calls back the oldest block and the count
    // stays at 3.
    EXPECT_EQ(spawned(4), spawned(0).get());
    EXPECT_THAT(spawned(4)->position(), IsNear(Vec2(10, 6.6f), 0.01f));
    EXPECT_EQ(find<KXObjectSpawner>().count(), 3);
}

TEST_F(MechanismsTest, AUsableGoesDownOncePerArmingWhereThereIsRoom) {
    writeContent("usable.yaml",
                 "components: [KXCompoundObject: {wires: [[0, root, 0], [1, root, 1]]}]");
    playWired(R"(
          - {include: /Quillon/Machines/crate, position: [12, 0.5]}
          - components:
              - KXUsableSpawner:
                  compoundInstance: /usable
                  positionOffset: [2, 0]
                  availabilityCheck: {radius: 0.4, effectCash: /Quillon/Effect/pool, trailEffectIndex: 9, trailTime: 0.1}
                  indexSlotHideWithAnimation: 1
                  indexSlotHideImmediately: -1
                  indexSlotSetDirectionVector: -1
                  indexSlotSetCharacterGround: -1
                  wires: [[0, probe, 0], [1, probe, 1]])");
    const auto arm = [] { send(&find<KXUsableSpawner>(), KXUsableSpawner::In::Arm, hero()); };
    // The hero's attack event is raised directly, without a key, and 0.2 seconds are allowed for
    // the answer.
    const auto attack = [&] {
        hero().onAttack(hero());
        play(0.2f);
        return heard();
    };
    arm();
    // The first armed attack sets the usable down, output 0; the next armed one takes it away,
    // output 1.
    EXPECT_EQ(attack(), "0");
    arm();
    EXPECT_EQ(heard(), "");  // It is still appearing.
    play(0.25f);
    EXPECT_EQ(attack(), "1");  // And now still hiding.

    // An offset of 2 from x = 10 puts the check circle on the crate at 12.
    visit({10, 0}, 0.5f);
    EXPECT_EQ(attack(), "");  // The crate is in the way, and that attempt counts.
    visit({0, 0});
    // There is room here, but the blocked attempt has used up the arming, so nothing happens until
    // the next one.
    EXPECT_EQ(attack(), "");
    arm();
    EXPECT_EQ(attack(), "0");
}

TEST_F(MechanismsTest, AnAttackAtTheStallOpensTheMarketOnce) {
    playWired("- {include: /Quillon/Market/market, position: [6, 0]}");
    int openings = 0;
    find<KXMarket>().open.add([&] { ++openings; });
    // This attack is made before the hero has gone to the stall and must not count as an opening.
    tap(Key::J);
    visit({6, 0}, 1);
    visit({0, 0}, 0.06f);
    visit({6, 0}, 1);
    EXPECT_EQ(find<KXMarket>().tutorialState(), KXMarket::TutorialState::open);

    tap(Key::J);
    runFrames(2);
    // The market is already open, so this second attack must not open it again.
    tap(Key::J);
    run(1);
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(hud().Paused());
}

TEST_F(MechanismsTest, AWebQuiversRoundTheHeroAndThenSettles) {
    playWired(
        "- {include: /Quillon/Machines/web, position: [4, 2], set: {KXVibratingTrigger: {wires: "
        "[[0, probe, 0], [1, probe, 1], [2, probe, 2]]}}}");
    const auto mesh = find<KXVibratingTrigger>().mesh();
    const auto resting = mesh->vertices();
    hold(Key::D, 1.5f);
    // Walking through sends each of the three outputs once and in order.
    EXPECT_EQ(heard(), "0 1 2");
    EXPECT_NE(mesh->vertices(), resting);
    play(4);
    // Two moments after the quiver are compared with each other rather than with the resting
    // shape, so what is tested is that the web has stopped moving.
    const auto settled = mesh->vertices();
    play(0.1f);
    EXPECT_EQ(mesh->vertices(), settled);
}

TEST_F(MechanismsTest, ARockIsHeardLandingAndRolling) {
    playWired("- {include: /Quillon/Machines/boulder, id: rock, position: [3, 4]}");
    play(1);
    // One landing must give one hit, however the rock settles in the rest of that second.
    EXPECT_EQ(engine::audio::postCount("Rock_Hit"), 1);
    bodyOf("rock").setVelocity({15, 0});
    play(0.5f);
    EXPECT_EQ(engine::audio::postCount("Rock_Roll_Start"), 1);
    // The rock is still rolling half a second later; a stop this early would mean that the sound
    // flickers. Three seconds on, it has to have stopped exactly once.
    EXPECT_EQ(engine::audio::postCount("Rock_Roll_Stop"), 0);
    play(3);
    EXPECT_EQ(engine::audio::postCount("Rock_Roll_Stop"), 1);
}

}  // namespace

}  // namespace quillon
