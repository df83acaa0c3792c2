/*
 * Builds the content that the enemy tests share and the helpers that put an enemy into a level and
 * strike it. SetUp writes templates that include one another: a figure with blank clips, an enemy
 * on top of it, and a bullet. meet() then layers a test's own components and actions over the
 * enemy as /foe and spawns it through a KXGameCharacter. The ids in these templates are the
 * contract with the tests, which use them to refer to parts of the enemy.
 */
#include "enemy_test.hpp"

#include "animation/cutout/data/animation_file.hpp"
#include "enemies/spawners/game_character.hpp"
#include "engine/runtime/files.hpp"

namespace quillon {

void EnemyTest::SetUp() {
    GameTest::SetUp();
    // Groups 0 and 1 loop the first clip through the same anchor. Groups 2 and 3 are the ones that
    // the enemy below uses for taking damage and dying.
    writeContent("figure.yaml", R"(
        components:
          - TBAnimation: {id: clips, _animData: /blank, bounds: {size: [200, 200, 1]}}
          - TBAnimationController:
              id: groups
              stateGroups:
                - &loop {playMode: FullRandomOnce, states: [index: 0]}
                - *loop
                - {playMode: Ordered, states: [index: 2]}
                - {playMode: Ordered, states: [index: 2, index: 3]})");
    AnimationFile blank{.sheet = "/Quillon/Mechanics/ropes/rope_sheet"};
    blank.info.frameCount = 60;
    // The states above use clip indices up to 3, so four are needed. Frames count from 0, which
    // makes 59 the last of 60.
    blank.info.animations.resize(4);
    for (CutoutClip& clip : blank.info.animations) {
        clip.endFrame = 59;
        clip.speed = 1;
    }
    // Written as serialized bytes straight into the content folder, where the figure finds it as
    // /blank.
    engine::files::writeAtomically(folder / "content/blank.cutout", blank.serialize());

    writeContent("bullet.yaml", R"(
        layer: damage
        components:
          - Body: {gravityScale: 0}
          - CircleCollider: {trigger: true, radius: 0.1}
          - KXBasicBullet: {rb: self, side: 1, life: 5})");
    // The claw's collider starts disabled, so it hurts nobody until something enables it. Its side
    // is 1, like the walker's.
    writeContent("enemy.yaml", R"(
        include: /figure
        id: look
        layer: enemies
        components:
          - Body
          - CircleCollider: {offset: [0, 0.5], material: {friction: 0}}
          - NVFeet: {id: feet, groundCollider: grip, feetPosition: [0, 0.3], checkDistance: 0.45, minGroundNormalY: 0.6}
          - NVWalkingGameCharacter:
              {id: walker, controller: controller, health: 3, side: 1, height: 1, walkSpeed: 2, minWalkDistance: -1}
          - TBCharacterController: {id: controller, feet: feet, animController: self, walkForce: 40}
          - NVWalkingCharacterAnim: {character: walker}
          - KXEnemyCharacterDetector: {id: sense, character: walker, enemyDetectRadius: 5, enemyLieveRadius: 8}
          - KXWalkingCharacterSqueezeDetector: {id: hurt, character: walker, takeDamageAnimGroup: 2, dieAnimGroup: 3}
        children:
          - {id: grip, layer: heroBoots, components: [CircleCollider: {offset: [0, 0.49], material: {friction: 2}}]}
          - id: claw
            layer: damage
            components:
              - BoxCollider: {trigger: true, size: [2, 1], offset: [1, 0.5], enabled: false}
              - KXSided: {side: 1})");
}

// The detector comes first in the list of actions, ahead of the test's own. With no actions the
// list reads "[foe.sense, ]", which YAML accepts. The scenery is appended to the level's list as
// it is, so it must bring its own indentation and dash.
NVWalkingGameCharacter& EnemyTest::meet(float x, std::string_view components,
                                        std::string_view actions, std::string_view scenery) {
    writeContent("foe.yaml", fmt::format("include: /enemy\nid: foe\ncomponents: [{}]\nset: "
                                         "{{walker: {{actions: [foe.sense, {}]}}}}",
                                         components, actions));
    playLevel(
        fmt::format("  - components: [KXGameCharacter: {{chrRes: /foe, pos: [{}, 0.02], autoStart: "
                    "[autoStart, noHealth]}}]\n{}",
                    x, scenery));
    return *find<KXGameCharacter>().chr->character;
}

// The weapon gets one frame on top of the victim and is then destroyed, so that it does not go on
// hitting. Its side 4 differs from the enemy's 1.
void EnemyTest::strike(const engine::Component& victim) {
    const auto weapon =
        spawn("{layer: damage, components: [CircleCollider: {trigger: true}, KXSided: {side: 4}]}");
    weapon->transform().setPosition(victim.transform().position());
    runFrames();
    engine::destroy(weapon);
}

// Measures in the engine's time. If the condition is not met within 30 s the test is marked as
// failed but runs on with the time that has passed.
float EnemyTest::timeUntil(engine::FunctionRef<bool()> done) {
    const float start = engine::time::now();
    EXPECT_TRUE(runUntil(done, 30));
    return engine::time::now() - start;
}

std::vector<Ref<KXBasicBullet>> EnemyTest::bullets() {
    return engine::findComponents<KXBasicBullet>();
}

}  // namespace quillon
