/*
 * Builds small levels out of machines, triggers, terrain and compounds, wires them to a probe, and
 * checks them through the hero's visits or through inputs sent directly. A wire reads as output,
 * target and input, so with distinct probe inputs heard() tells which node reported and in what
 * order. It returns each report once, which lets later checks look only at what came since. Tests
 * that restart the level wait for the reload and then look the nodes up again, as the old ones are
 * gone.
 */
#include "animation/controllers/animation_controller.hpp"
#include "animation/cutout/animation_interfaces.hpp"
#include "characters/damage/damagable.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "level_objects/coins/coin_group.hpp"
#include "logic/blocks/layer_component.hpp"
#include "logic/graph/compound.hpp"
#include "logic/graph/map_object.hpp"
#include "logic/level/label.hpp"
#include "logic/level/map_slots.hpp"
#include "logic/triggers/trigger_area.hpp"
#include "logic/values/vector_nodes.hpp"
#include "support/game/wired_level_test.hpp"
#include "terrain/polygon/layer.hpp"

namespace quillon {

namespace {

using engine::input::Key;
using LevelNodesTest = testing_support::WiredLevelTest;

TEST_F(LevelNodesTest, APlateOpensAGateUntilTheThirdStepAfterItIsLeft) {
    playWired(R"(
          - {include: /Quillon/Machines/gate, id: gate, position: [12, 0]}
          - include: /Quillon/Machines/plate
            position: [5, 0]
            set: {KXPressurePlate: {wires: [[0, gate, 5], [1, gate, 4], [0, probe, 0], [1, probe, 1]]}})");
    const auto mushroom = spawn(
        "{layer: mushrooms, position: [5, 0.3], components: [Body, CircleCollider: {radius: "
        "0.3}]}");
    // The mushroom lies on the plate for half a second and must not press it. It is removed before
    // the hero comes, so the press heard later can only be his.
    play(0.5f);
    EXPECT_EQ(heard(), "");
    engine::destroy(mushroom);

    visit({5, 0}, 2);
    EXPECT_TRUE(hero().onGround());
    // Output 0 of the plate opens the gate by sinking it 3.1 units, and output 1 brings it back to
    // its starting height.
    EXPECT_THAT(bodyOf("gate").position(), IsNear(Vec2(12, -3.1f), 0.02f));
    placeHero({0, 0});
    // The release is held back: two steps after the hero has gone only the earlier press has been
    // heard, and the third step brings the release.
    runFrames(2);
    EXPECT_EQ(heard(), "0");
    runFrames();
    EXPECT_EQ(heard(), "1");
    play(2);
    EXPECT_THAT(bodyOf("gate").position(), IsNear(Vec2(12, 0), 0.02f));
}

TEST_F(LevelNodesTest, ALeverSendsALiftWithItsCrateAlongAPath) {
    playWired(R"(
          - include: /Quillon/Machines/path_lift
            id: lift
            position: [10, 1]
            set: {SplineTracker2: {wires: [[1, probe, 11], [0, probe, 10]]}}
          - {include: /Quillon/Machines/crate, id: crate, position: [10, 1.75]}
          - include: /Quillon/Machines/lever
            position: [4, 0]
            set: {KXMapManuelTrigger: {wires: [[1, lift, 1], [1, probe, 1], [2, probe, 2], [4, probe, 4]]}})");
    // A group can hold several states; this compares the hero's current one with the first state
    // of the group, so it is true only for that pose.
    const auto posesAs = [](int group) {
        return hero().anim().currentStateId() ==
               hero().animController().stateGroups().at(group).states.at(0).index;
    };
    visit({3.8f, 0}, 0.6f);
    // The key is pressed directly and left down, because the lever has to be checked while it is
    // still being held.
    engine::input::inject::key(Key::E, true);
    play(4.3f);
    EXPECT_TRUE(posesAs(85));
    EXPECT_EQ(engine::audio::postCount("Lever_Pull"), 1);
    EXPECT_EQ(engine::audio::postCount("Lift_Stop"), 1);
    // The lever reports the pull on 1, the lift its start on 11 and its arrival on 10, so the
    // order also shows that the lift set off after the pull.
    EXPECT_EQ(heard(), "1 11 10");
    // The crate has no wire to the lift. It began at (10, 1.75), resting on it, so ending 6 units
    // to the right and about 4 higher means that it was carried.
    EXPECT_THAT(bodyOf("crate").position(), IsNear(Vec2(16, 5.72f), 0.2f));

    engine::input::inject::key(Key::E, false);
    play(0.3f);
    EXPECT_EQ(heard(), "2 4");
    EXPECT_TRUE(posesAs(83));

    // After the release the hero still holds the pose of group 83, and walking away has to end it.
    hold(Key::A, 0.6f);
    EXPECT_LT(heroPosition().x, 2);
    EXPECT_FALSE(posesAs(83));
}

TEST_F(LevelNodesTest, ThreePassesThroughATriggerFinishTheLevel) {
    playWired(R"(
          - include: /Quillon/Machines/trigger
            position: [5, 0]
            set: {KXMapTrigger: {wires: [[0, counter, 0]]}}
          - {include: /Quillon/Machines/label, id: label, set: {NVMapLabel: {format: "pass {0}"}}}
          - components:
              - KXTiggerCounter: {id: counter, targetCount: 3, wires: [[0, label, 0], [1, label, 0], [0, delay, 0]]}
              - NVMapDelay: {id: delay, wires: [[0, slots, 15]]}
              - KXMapSlots: {id: slots}
              - KXMapTriggers: {wires: [[0, probe, 0], [1, probe, 1], [2, probe, 2], [3, probe, 3], [4, probe, 4]]})");
    // These are the reports from opening the level, read here so that the final wait hears only
    // what comes later.
    EXPECT_EQ(heard(), "0 1:0 3");
    for (int pass = 1; pass <= 3; ++pass) {
        // The hero has to leave the trigger before each pass, since staying inside would not count
        // as another entry.
        visit({0, 0});
        visit({5, 0});
        // The counter uses output 1 below its target and output 0 on reaching it. Both are wired
        // to the label, so the third pass is shown as well, while only output 0 starts the delay.
        EXPECT_EQ(find<NVMapLabel>().runtimeText()->text, fmt::format("pass {}", pass));
    }
    // The third pass only starts the delay, so the level is still being played at this point and
    // is completed within the next 0.4 seconds.
    EXPECT_TRUE(map().isOnPlayMode());
    play(0.4f);
    EXPECT_EQ(map().playerState(), KXMap::PlayerState::completed);
    // Each poll empties what was heard, so this ends only when 4 is the sole report since the poll
    // before.
    EXPECT_TRUE(runUntil([] { return heard() == "4"; }));
}

TEST_F(LevelNodesTest, TriggerModesReportAsTheyShould) {
    // Two bodies enter one after the other and then leave in the same order. Standart reports both
    // entries and both exits, while the other two modes give a single entry and a single exit for
    // the pair.
    const std::pair<const char*, const char*> modes[] = {
        {"Standart", "0 2 0 2 1 1"}, {"OneTime", "0 2 1"}, {"CumulativeExit", "0 2 1"}};
    for (const auto& [mode, reports] : modes) {
        // The doubled braces come out of fmt::format as single ones, and the lone {} takes the
        // mode.
        playWired(fmt::format(R"(
          - include: /Quillon/Machines/trigger
            position: [5, 5]
            set: {{KXMapTrigger: {{mode: {}, layer: 4, wires: [[0, probe, 0], [1, probe, 1], [2, probe, 2]]}}}})",
                              mode));
        std::vector<Ref<engine::Body>> bodies;
        // The bodies sit 3 units apart, so they do not push each other while both are inside.
        for (const float y : {6.0f, 9.0f}) {
            bodies.push_back(
                spawn<engine::Body>("components: [Body: {gravityScale: 0}, CircleCollider]"));
            bodies.back()->setPosition({5, y});
            play(0.1f);
        }
        for (const auto& body : bodies) {
            body->setPosition(body->position() + Vec2(9, 0));
            play(0.1f);
        }
        EXPECT_EQ(heard(), reports) << mode;
    }
}

TEST_F(LevelNodesTest, HazardsHurtAndWiringKills) {
    playWired(R"(
          - {include: /Quillon/Machines/spikes, position: [5, 0]}
          - include: /Quillon/Machines/deadly_area
            position: [20, 0]
            set: {KXMapTriggerDeadly: {wires: [[0, probe, 0]]}}
          - components: [KXMapSlots])");
    const int health = hero().health();
    visit({5, 0});
    EXPECT_EQ(hero().health(), health - 1);
    // Four seconds at a harmless spot separate the damage of the spikes from the visit to the
    // deadly area.
    visit({10, 0}, 4);
    visit({20, 0});
    ASSERT_EQ(find<Probe>().inputs.size(), 1u);
    // The deadly area passes on the body that entered it, so wiring can act on that body; here it
    // has to be the hero's own.
    EXPECT_EQ(find<Probe>().inputs[0].second.asObject<engine::Body>(), &hero().rb());

    const auto victim = spawn<KXDamagableWithCallback>("components: [KXDamagableWithCallback]");
    Ref<KXSided> killer;
    victim->onTakeDamage.add([&](engine::Collider*, KXSided* weapon) { killer = weapon; });
    send(&find<KXMapSlots>(), KXMapSlots::In::Kill, victim);
    // No frame is run between the input and this check, so Kill must call the damage callback
    // before send() returns. The callback stores the weapon, which carries a side of its own and a
    // damage of 10000.
    EXPECT_EQ(killer->Side(), sides::wiredKill);
    EXPECT_EQ(killer->damage(), 10000);
}

TEST_F(LevelNodesTest, ACollisionFilterTellsHowHardItWasHit) {
    playWired(R"(
          - components:
              - KXMapCollisionFilter:
                  points: [[5, 4], [5, 5], [25, 5], [25, 4]]
                  filters: [{minVelocitySquare: 20}, {minVelocitySquare: 5}]
                  wires: [[0, probe, 0], [1, probe, 1]])");
    // The values are squares of the downward speed, to be compared with the limits 20 and 5. A
    // value of 3 passes neither and 10 only the second, which gives output 1. Since 25 passes both
    // yet gives output 0 alone, the first matching filter wins.
    for (const auto& [impact, output] : {std::pair{3.0f, ""}, {10.0f, "1"}, {25.0f, "0"}}) {
        const auto ball = spawn<engine::Body>(
            "{position: [10, 5.7], components: [Body: {gravityScale: 0}, CircleCollider]}");
        // The sideways speed of 1 adds just 1 to the squared total, which leaves every case on the
        // same side of both limits.
        ball->setVelocity({1, -std::sqrt(impact)});
        play(0.5f);
        EXPECT_EQ(heard(), output) << impact;
        // The ball is gone before the next one appears at the same spot, so they cannot collide or
        // add to each other's reports.
        engine::destroy(ball->object());
        runFrames();
    }
}

TEST_F(LevelNodesTest, WhatIsMovedToTheTopOfTheSceneStillEndsWithItsLevel) {
    playWired(R"(
          - {include: /Quillon/Machines/crate, id: crate, position: [10, 1]}
          - {include: /Quillon/Machines/trigger, position: [20, 0]})");
    const auto block = bodyOf("crate").component<KXMapObject>();
    const auto area = find<KXMapTrigger>().trigger();
    // Sent without a value, SetParent takes the object out of the level's hierarchy to the top of
    // the scene, where destroying the level's root alone would not reach it.
    send(block, KXMapObject::In::SetParent);
    send(&find<KXMapTrigger>(), KXMapTrigger::In::SetParent);
    EXPECT_FALSE(block->tr().parent());

    context().restartLevel(OpeningReason::RestartFromPauseMenu, true);
    ASSERT_TRUE(runUntilReloaded());
    // References turn null when their object is destroyed, so these checks show that the reload
    // removed the detached objects too.
    EXPECT_FALSE(block);
    EXPECT_FALSE(area);
}

TEST_F(LevelNodesTest, TerrainFadesThroughItsTransparentShader) {
    playWired(R"(
          - include: /Quillon/Terrain/rock
            set: {KXLayer: {points: [[10, 8], [16, 8], [16, 4], [10, 4]]}})");
    const auto terrain = find<KXLayerComponent>().layer;
    const auto solid = terrain->MRC()->sharedMaterial()->shader;
    const auto seeThrough = find<KXLayerComponent>().midShader;
    // If both shaders were the same, the comparisons in the loop would pass without proving
    // anything.
    ASSERT_NE(solid, seeThrough.get());
    // The two values probe the edges of the fade: 0.01 is already visible and uses the transparent
    // shader, and 0.995 already counts as solid.
    for (const auto& [alpha, shader] : {std::pair{0.01f, seeThrough}, {0.995f, solid}}) {
        // Going back to 0.009 first hides the terrain, so each round also checks that a visible
        // alpha switches it on again.
        send(&find<KXLayerComponent>(), KXLayerComponent::In::SetAlpha, 0.009f);
        EXPECT_FALSE(terrain->object().isActive());
        send(&find<KXLayerComponent>(), KXLayerComponent::In::SetAlpha, alpha);
        EXPECT_TRUE(terrain->object().isActive());
        EXPECT_EQ(terrain->color.a, alpha);
        EXPECT_EQ(terrain->MRC()->sharedMaterial()->shader, shader.get());
    }
}

TEST_F(LevelNodesTest, TerrainThatStartsHiddenFadesIn) {
    playWired(R"(
          - include: /Quillon/Terrain/rock
            active: false
            set: {KXLayer: {points: [[10, 8], [16, 8], [16, 4], [10, 4]]}})");
    KXLayerComponent& fader = find<KXLayerComponent>();
    // The object is inactive from the start, yet the input has to reach its node, switch it on and
    // give it the transparent shader in one go.
    send(&fader, KXLayerComponent::In::SetAlpha, 0.5f);
    ASSERT_TRUE(fader.object().isActive());
    EXPECT_EQ(fader.layer->MRC()->sharedMaterial()->shader, fader.midShader.get());
    send(&fader, KXLayerComponent::In::SetAlpha, 1);
    EXPECT_NE(fader.layer->MRC()->sharedMaterial()->shader, fader.midShader.get());
}

TEST_F(LevelNodesTest, ABlockFallsThroughOneThatItIgnores) {
    playWired(R"(
          - include: /Quillon/Terrain/rock
            id: ledge
            set: {KXLayer: {points: [[10, 5], [16, 5], [16, 3], [10, 3]]}}
          - {include: /Quillon/Machines/crate, id: ghost, position: [11, 6], components: [KXLayerComponent]}
          - {include: /Quillon/Machines/crate, id: solid, position: [14, 6]}
          - components: [KXMapIgnoreCollision: {objs: [ledge, ghost]}])");
    play(2);
    // Both crates start at the same height above a ledge whose top is at y = 5. The ignored pair
    // lets ghost drop past it to below 1, and solid is the control that shows the ledge does stop
    // a crate.
    EXPECT_LT(bodyOf("ghost").position().y, 1);
    EXPECT_GT(bodyOf("solid").position().y, 5);
}

TEST_F(LevelNodesTest, TemplatesArePlacedOnTheirBlock) {
    writeContent("ornament.yaml",
                 "{name: ornament, position: [9, 9], scale: 2, components: [KXBasicItem]}");
    writeContent("lamp.yaml", "{name: lamp, scale: 2}");
    playWired(R"(
          - position: [10, 3]
            rotation: 90
            layer: creatures
            components:
              - KXMapObject
              - KXMapCustomComponent: {objectRes: /ornament, overrideLayer: true}
              - KXMapTemplateSpawner: {objectRes: /lamp, parent: self, pos: [1, 0], z: 2, scale: 3})");
    const auto ornament = engine::findObject("ornament");
    // The template's own position (9, 9) is dropped in favour of the block's, and overrideLayer
    // gives it the block's layer.
    EXPECT_EQ(ornament->transform().position(), Vec3(10, 3, 0));
    EXPECT_EQ(ornament->layer(), layers::creatures);
    const engine::Transform& lamp = engine::findObject("lamp")->transform();
    // The offset (1, 0) is turned by the block's 90 degrees into (0, 1), which puts the lamp at
    // (10, 4) with the given z of 2. Its scale multiplies the template's own, 3 * 2 = 6.
    EXPECT_THAT(lamp.position(), IsNear(Vec3(10, 4, 2), 1e-4f));
    EXPECT_EQ(lamp.localScale(), Vec3(6));
}

// Supplies a compound whose inputs take different routes: 1 and 3 go straight back out under the
// same number, 0 passes through the stored number first, and 5 asks a point for its position. It
// also holds two coins, so that state and coin counts can be checked through the compound.
class CompoundTest : public LevelNodesTest {
protected:
    void SetUp() override {
        LevelNodesTest::SetUp();
        writeContent("piece.yaml", R"(
components:
  - KXCompoundObject: {wires: [[0, memory, 1], [1, root, 1], [3, root, 3], [5, point, 1]]}
  - NVMapPersistentFloat: {id: memory, wires: [[1, root, 0]]}
  - NVMapPos: {id: point, pos: [1, 0]}
  - KXMapCoins: {points: [[0, 0], [3, 0]]})");
    }
};

TEST_F(CompoundTest, KeepsInputsUntilItIsSpawnedInItsPlace) {
    playWired(R"(
          - components:
              - NVCompoundInstance: {res: /piece, pos: [2, 3], autoSpawn: false, wires: [[1, probe, 1], [3, probe, 3]]}
              - NVCompoundInstance)");
    NVCompoundInstance& compound = find<NVCompoundInstance>();
    // Inputs sent before the piece exists are held until the last input spawns it. A repeated
    // input keeps its first place in the order but takes its latest value, so 3:c comes before 1:b
    // and the "a" is lost.
    send(&compound, 3, "a");
    send(&compound, 1, "b");
    send(&compound, 3, "c");
    send(&compound, NVCompoundInstance::SELF_SLOT_START_INDEX);
    EXPECT_EQ(heard(), "3:c 1:b");
    // The point at (1, 0) inside the piece is answered in level coordinates, shifted by the
    // instance's position (2, 3).
    EXPECT_EQ(send(&compound, 5).asVector(), Vec3(3, 3, 0));

    // The map counts no coins although the spawned piece holds two, and its state is a list of two
    // blank entries.
    EXPECT_EQ(map().statefulSource().CoinCount(), 0);
    EXPECT_EQ(map().statefulSource().State(), SavedState::List(2));
}

TEST_F(CompoundTest, ItsStateAndCoinsOutliveALostLife) {
    playWired(R"(
          - components:
              - NVCompoundInstance: {res: /piece, pos: [5, 0.7], wires: [[0, probe, 0]]}
              - KXMapSlots)");
    send(&find<NVCompoundInstance>(), 0, 42);
    visit({5, 0});
    visit({0, 0}, 5);
    // The save is made after the number was stored and the first coin taken, and away from the
    // second coin at x = 8, so the respawned hero touches neither.
    send(&find<KXMapSlots>(), KXMapSlots::In::SaveHere);
    send(&find<KXMapSlots>(), KXMapSlots::In::FallFromScreen);
    ASSERT_TRUE(runUntilReloaded());

    // The probe was reloaded with the level, so this 42 comes from the restored number and not
    // from the input sent above.
    EXPECT_EQ(heard(), "0:42");
    EXPECT_EQ(find<KXMapCoins>().State(), (SavedState{std::vector{true, false}}));
}

TEST_F(LevelNodesTest, AnAutoRunnerOverridesThePlayerAndAFilterWaitsForTheLanding) {
    playWired(R"(
          - include: /Quillon/Machines/trigger
            position: [-5, 0]
            set: {KXMapTrigger: {points: [[-3, 0], [-3, 9], [3, 9], [3, 0]], wires: [[0, filter, 0], [1, filter, 1]]}}
          - components:
              - NVMapGameCharacterFilter: {id: filter, filters: OnGround, wires: [[0, probe, 0], [0, runner, 3], [1, probe, 1]]}
              - KXModeAutoRunner: {id: runner, startCommand: Left, enabled: false})");
    // The trigger covers x from -8 to -2 up to a height of 9, so the hero starts beside it and is
    // then placed inside it in mid-air. The trigger fires at once, but the filter stays silent
    // until he lands.
    visit({0, 8}, 0.3f);
    visit({-5, 5}, 0.4f);
    EXPECT_EQ(heard(), "");
    play(0.4f);
    // The runner was switched on by the filter, so holding the key for right does not stop the run
    // to the left. He leaves the trigger on the way, which gives the 1.
    hold(Key::D, 1.5f);
    EXPECT_EQ(heard(), "0 1");
    EXPECT_LT(heroPosition().x, -10);

    // His walking is the runner's, but a jump is still the player's.
    tap(Key::Space);
    play(0.3f);
    EXPECT_GT(heroPosition().y, 2);
}

}  // namespace

}  // namespace quillon
