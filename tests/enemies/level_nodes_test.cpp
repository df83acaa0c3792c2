/*
 * Runs nodes that a level places, such as hazards, breakables, spawners and boss parts, by sending
 * them numbered inputs as a level's wiring would. Each test loads a small YAML level, with
 * writeContent() first where the node needs a template of its own. Probes record the outputs, as
 * an index and often a value, and reading a probe clears it, so each check sees only what came
 * since the last. timeUntil() counts from its own call, so calls in a row measure phases in a row.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "enemies/bosses/falling_blocks.hpp"
#include "enemies/bosses/lanes.hpp"
#include "enemies/bosses/lobbed_body.hpp"
#include "enemies/breakable.hpp"
#include "enemies/hazards/danger_zone.hpp"
#include "enemies/hazards/dragon_gate.hpp"
#include "enemies/hazards/fire_flower.hpp"
#include "enemies/spawners/ambient_walker.hpp"
#include "enemies/spawners/puppeteer.hpp"
#include "enemies/spawners/wired_character.hpp"
#include "enemy_test.hpp"

namespace quillon {
namespace {

using engine::Body;

using LevelNodesTest = EnemyTest;

TEST_F(LevelNodesTest, ADangerZoneWaitsAndBurnsByTurnsOnceItIsStarted) {
    writeContent("vent.yaml", R"(
        include: /figure
        components: [KXDangerZoneBody: {dangerCol: flame, _anim: self, animIndexes: [0, 1, 2]}]
        children: [{id: flame, components: [BoxCollider: {trigger: true, size: [2, 3]}]}])");
    playLevel("  - components: [KXDangerZone: {bodyRes: /vent, mode: Manuel}]");
    const engine::Collider& flame = *find<KXDangerZoneBody>().dangerCol;
    // In this mode nothing may happen before Start. If the turns were already running, the 1.5 s
    // below would not come out.
    play(3);
    send(&find<KXDangerZone>(), KXDangerZone::In::Start);
    EXPECT_NEAR(timeUntil([&] { return flame.enabled(); }), 1.5f, 0.05f);
    // The hero stands in the flame's place. He is unhurt when it lights and has lost 1 by the end
    // of the second, so a whole burn costs him one hit.
    EXPECT_EQ(hero().health(), 3);
    EXPECT_NEAR(timeUntil([&] { return !flame.enabled(); }), 1, 0.05f);
    EXPECT_EQ(hero().health(), 2);
}

TEST_F(LevelNodesTest, AFireFlowerGoesRoundItsPeriods) {
    playLevel(R"(
  - components:
      - KXFireFlower:
          {pos: [20, 0], startDelay: 1, extraPeriods: [1, 2], period: 3, bulletVelocity: 5, flowerData: self}
      - KXFireFlowerData: {data: {animController: /figure, bulletRes: /bullet, fireAnimDelay: 0.2, bulletOffset: 1}})");
    // After the start come the extra periods 1 and 2, then the period 3, and then the round begins
    // again with 1.
    for (const float gap : {1.1f, 1.0f, 2.0f, 3.0f, 1.0f}) {
        EXPECT_NEAR(timeUntil([] { return !bullets().empty(); }), gap, 0.1f);
        EXPECT_EQ(bullets().at(0)->velocity(), Vec2(0, 5));
        // Removing the bullet at once lets the next wait begin with none in flight, so it measures
        // the gap to the next shot.
        bullets().at(0)->destroy();
    }
}

TEST_F(LevelNodesTest, AFireFlowerPlaysOneClipThroughARapidFireAndThenItsEnding) {
    // The third group gets a second state here: clip 2 is the firing and clip 3 its ending.
    writeContent("rapid.yaml", R"(
        include: /figure
        set: {groups: {stateGroups: [states: [index: 0], states: [index: 1], states: [index: 2, index: 3]]}})");
    // The shots follow 0.2 s apart, much faster than a clip of 1 s, and then the period of 9
    // leaves a long gap.
    playLevel(R"(
  - components:
      - KXFireFlower: {pos: [20, 0], startDelay: 2, extraPeriods: [0.2, 0.2], period: 9, bulletVelocity: 1, flowerData: self}
      - KXFireFlowerData: {data: {animController: /rapid, bulletRes: /bullet, fireAnimDelay: 0.3, bulletOffset: 1}})");
    const auto& flower = *find<KXFireFlower>().body;
    for (const auto& [shots, clip] : {std::pair{1u, 2}, {2u, 2}, {3u, 3}}) {
        // The bullets are left alive, so their number is the number of shots so far. Clip 2 holds
        // through the first two, and the third, the last of the burst, brings the ending.
        ASSERT_TRUE(runUntil([count = shots] { return bullets().size() == count; }));
        EXPECT_EQ(flower.currentAnimId(), clip);
    }
}

TEST_F(LevelNodesTest, ADragonGateIsOpenWhileTheHeroStandsOnItsTail) {
    playLevel(R"(
  - components: [KXDragonGateBody: {doorColliderTr: door, tailSprite: tail}]
    children:
      - id: door
      - {id: tail, position: [5, 0], components: [NVSprite: {sheet: /Quillon/Mechanics/wind/wind_sheet, frameName: vent}]})");
    auto& gate = find<KXDragonGateBody>();
    gate.init();
    placeHero({5, 1});
    play(1);
    // An inactive door object means that the gate is open. It closes again soon after the hero is
    // taken off the tail.
    EXPECT_FALSE(gate.doorColliderTr->object().isActive());
    placeHero({0, 0});
    play(0.2f);
    EXPECT_TRUE(gate.doorColliderTr->object().isActive());
}

TEST_F(LevelNodesTest, ABreakableBlocksUntilItIsBrokenAndThenFadesAway) {
    // Index 1 picks the second property group, the one with a collider and a breaking clip; the
    // first is left empty.
    writeContent("pot.yaml",
                 "{include: /figure, components: [KXBreakable: {anim: self, propertyGroups: [{}, "
                 "{collider: [-1, 0, 2, 2], breakeAnimGroup: 2}]}]}");
    playLevel(
        "  - components: [KXBreakableSpawner: {breakableRes: /pot, pos: [8, 0], "
        "propertyGroupIndex: 1}]");
    const Ref<Probe> heard = listenTo(&find<KXBreakableSpawner>(), {0});
    const Ref<KXBreakable> pot = find<KXBreakable>();
    EXPECT_EQ(engine::physics::overlapPoint({9.4f, 2.9f}, 1), pot->col.get());
    // Breaking takes effect within the call: the output sounds and the way is free before a step
    // has passed, while the picture stays to fade.
    pot->fireAnim();
    EXPECT_EQ(heard->heard(), "0");
    EXPECT_FALSE(engine::physics::overlapPoint({8, 1}, 1));
    // At 0.86 s a quarter of the opacity is left, and by 1.11 s the object is destroyed, which
    // empties the Ref.
    play(0.86f);
    EXPECT_NEAR(pot->anim->Color().a, 0.25f, 0.07f);
    play(0.25f);
    EXPECT_FALSE(pot);
}

TEST_F(LevelNodesTest, AnAmbientWalkerKeepsToItsRangeAndTakesAGroupAtRest) {
    playLevel(
        "  - components: [KXWalkingCharacter: {characterRes: /enemy, pos: [20, 0.02], walkSpeed: "
        "1}]");
    auto& node = find<KXWalkingCharacter>();
    send(&node, KXWalkingCharacter::In::WalkLeft);
    // The node switches itself off when the walk is over, here 2 to the left of its start at 20.
    ASSERT_TRUE(runUntil([&] { return !node.enabled(); }));
    EXPECT_NEAR(node.body->Tr().position().x, 18, 0.1f);
    // Inputs from STATIC_SLOT_COUNT on choose an animation group, so this one asks for group 2. At
    // rest it becomes the idle group.
    send(&node, KXWalkingCharacter::STATIC_SLOT_COUNT + 2);
    runFrames(2);
    EXPECT_EQ(node.body->animController->idleAnimIndex, 2);
}

TEST_F(LevelNodesTest, AnAmbientWalkerTakesAGroupOnTheWalkAsItWasAskedFor) {
    playLevel("  - {include: /Quillon/Enemies/snail}");
    auto& node = find<KXWalkingCharacter>();
    send(&node, KXWalkingCharacter::In::WalkLeft);
    runFrames();
    // Replaces the walk from the input by one at 0.4 of speed 0.5. A change of group on the walk
    // must keep both numbers and not go back to a full share.
    node.body->walkWithDirection(0.5f, -0.4f);
    send(&node, KXWalkingCharacter::STATIC_SLOT_COUNT + 2);
    runFrames(2);
    EXPECT_EQ(node.body->walkAnimGroup, 2);
    EXPECT_EQ(node.body->WalkDirection(), -0.4f);
    EXPECT_EQ(node.body->currentWalk().speed, 0.5f);
}

TEST_F(LevelNodesTest, AWiredCharacterTakesInputsAndAPuppeteerWalksAndHoldsIt) {
    // The boss has a single slot, wired to input 1 of its walker. The spawner passes its own input
    // 0 on to that slot, and its output 1 gives the body to the puppeteer.
    writeContent("boss.yaml",
                 "{include: /enemy, id: boss, components: [NVSlotfulCharacter: {rb: self, slots: "
                 "[{slotful: boss.walker, inputSlotIndex: 1}]}]}");
    playLevel(R"(
  - components:
      - NVSlotfulCharacterSpawner: {res: /boss, pos: [20, 0.02], wires: [[1, strings, 0]]}
      - KXBasicDynamicCharacterSlots: {id: strings})");
    using In = KXBasicDynamicCharacterSlots::In;
    auto& strings = find<KXBasicDynamicCharacterSlots>();
    send(&find<NVSlotfulCharacterSpawner>(), 0, 4);
    // Input 1 has no slot behind it, so the answer is empty.
    EXPECT_TRUE(send(&find<NVSlotfulCharacterSpawner>(), 1).isNone());

    // The answer is the time that the walk will take: 8 units at the speed of 4 sent through the
    // slot make 2 s. The puppeteer switches itself off on arrival.
    EXPECT_FLOAT_EQ(send(&strings, In::WalkTo, Vec2(28, 0)).asFloat(), 2);
    EXPECT_NEAR(timeUntil([&] { return !strings.enabled(); }), 2, 0.2f);

    EXPECT_FLOAT_EQ(send(&strings, In::PlayClip, 2).asFloat(), 2);
    // The character is still held by the first clip, so a second request answers 0 and does not
    // lengthen the hold.
    EXPECT_EQ(send(&strings, In::PlayClip, 2).asFloat(), 0);
    EXPECT_NEAR(timeUntil([&] { return strings.character->availableForActions(); }), 1.93f, 0.05f);
}

TEST_F(LevelNodesTest, LanesThrowNoMoreThanTheirPoolAndStopAllEndsThem) {
    playLevel(R"(
  - components:
      - KXRockBossAcceleratingObjects:
          {pos: [20, 2], bounds: [0, 0, 10, 4], laneCount: 2, spawnDelay: 0.2, movementCurve: [[0, 0], [1, 1]],
           _objectResources: [{rb: rock, cashCount: 2}]}
    children: [{id: rock, components: [Body: {kind: Kinematic}]}])");
    using In = KXRockBossAcceleratingObjects::In;
    auto& lanes = find<KXRockBossAcceleratingObjects>();
    const Ref<Probe> heard = listenTo(&lanes, {2, 3});
    // Three throws are asked of a pool of two.
    for (const int lane : {1, 0, 0}) {
        send(&lanes, In::ThrowOnLane, lane);
    }
    play(1.2f);
    EXPECT_EQ(heard->heard(), "2:0 2:0 2:0");
    // Two lanes share the height of 4, so lane 1 runs at 2 + 3 = 5. A second after the delay of
    // 0.2 s the rock has covered half of the width of 10, which puts it at x 25.
    EXPECT_THAT(lanes._objectResources[0].rb->position(), IsNear(Vec2(25, 5), 0.15f));

    send(&lanes, In::ThrowOnLane, 0);
    send(&lanes, In::StopAll);
    play(3);
    // Output 3 sounds twice, as often as the pool has bodies and not once for each throw asked
    // for.
    EXPECT_EQ(heard->heard(), "2:0 3:0 3:0");
    EXPECT_TRUE(lanes.componentsInChildren<Body>().empty());
}

TEST_F(LevelNodesTest, EachLaneGoesRoundTheDepthsByItself) {
    playLevel("  - components: [KXBossDescendingLanesZPicker: {zs: [1, 2], laneCount: 2}]");
    auto& picker = find<KXBossDescendingLanesZPicker>();
    const Ref<Probe> heard = listenTo(&picker, {0});
    // Lane 0 takes depth 1, then 2, then 1 again. Lane 1 starts at 1 for itself, and lane 7,
    // beyond laneCount, gives no output.
    for (const int lane : {0, 0, 1, 7, 0}) {
        send(&picker, 0, lane);
    }
    EXPECT_EQ(heard->heard(), "0:1 0:2 0:1 0:1");
}

TEST_F(LevelNodesTest, ALobbedBodyAlwaysLeavesTheSideOfWhatKnockedIt) {
    playLevel(R"(
  - components:
      - KXRockBossProjectile: {rb: rock, randomXvel: 0, wires: [[0, game, 18]]}
      - KXMapSlots: {id: game}
    children: [{id: rock, position: [10, 5], components: [Body]}])");
    auto& lob = find<KXRockBossProjectile>();
    send(&lob, KXRockBossProjectile::In::Throw, hero().rb());
    // The hero is to the left of the rock at 10, so it leaves to the right. With randomXvel at 0
    // the speed is exact.
    EXPECT_EQ(lob.rb->velocity().x, 3);
    play(1);
    EXPECT_NEAR(lob.rb->position().y, hero().rb().worldCenterOfMass().y, 0.3f);
}

TEST_F(LevelNodesTest, FallingBlocksFollowTheirScriptAndLandInPlaceAlsoAfterARestart) {
    playLevel(R"(
  - components:
      - KXRockBossTetrisAttack:
          bounds: [40, 10, 4, 2]
          pieces:
            - {rb: low, actions: [type: BringBlockDown, {type: UpdateGroundLevel, point: [0, 1]}, type: Pause]}
            - {rb: high, actions: [type: Jump, type: BringBlockDownSlow, {type: FireOutput, outputIndex: 128}]}
    children:
      - {id: low, position: [41, 10], components: [Body: {kind: Kinematic}]}
      - {id: high, position: [43, 11], components: [Body: {kind: Kinematic}]})");
    using In = KXRockBossTetrisAttack::In;
    auto& attack = find<KXRockBossTetrisAttack>();
    const Ref<Probe> heard = listenTo(&attack, {0, 1, 4, 5, 7, 8, 9, 128});
    const Ref<Probe> rises = listenTo(&attack, {6});
    heard->answer = 0.5f;
    send(&attack, In::Start, Vec2(10, 0));
    play(2);
    // Throws away the record of the first run, which the second Start cuts short, so that only the
    // restarted script is compared.
    heard->heard();

    send(&attack, In::Start, Vec2(20, 0));
    play(9);
    // The script stands at its Pause, and the time left in the 9 s adds nothing. Only NextStep
    // brings the second piece.
    EXPECT_EQ(heard->heard(), "1 4 8 4 7 8 9");
    EXPECT_NEAR(rises->inputs.at(0).second.asFloat(), 1, 1e-3f);
    send(&attack, In::NextStep);
    play(9);
    EXPECT_EQ(heard->heard(), "0 4 7 9 128 5");
    EXPECT_NEAR(rises->inputs.at(1).second.asFloat(), 1, 1e-3f);
    // The bounds span x 40 to 44 with the middle at 42, and that middle goes to the point given to
    // Start. The low piece at 41 lands at 20 - 1 = 19, the high one at 43 lands at 21 and keeps
    // its 1 of height.
    EXPECT_THAT(attack.pieces[0].rb->position(), IsNear(Vec2(19, 0), 1e-3f));
    EXPECT_THAT(attack.pieces[1].rb->position(), IsNear(Vec2(21, 1), 1e-3f));

    // Past the last piece there is no step to take, so nothing is sent.
    send(&attack, In::NextStep);
    EXPECT_EQ(heard->heard(), "");
}

}  // namespace
}  // namespace quillon
