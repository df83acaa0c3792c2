/*
 * Plays levels that contain effect nodes and checks what those do to the world around them: where
 * an effect stands, how it stretches, what it throws, freezes, pushes or sticks to the screen.
 * Some effects are written into the level, others are spawned once it is running. After frames
 * have passed or the hero has tried to walk, positions, velocities and visibility are compared
 * with the authored numbers. effectsNamed() finds the effects that currently sit under the map.
 */
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/map_effect.hpp"
#include "level_objects/effects/stretch_effect.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

class LevelEffectsTest : public GameTest {
protected:
    static std::vector<Ref<NVFullEffect>> effectsNamed(std::string_view name) {
        auto found = map().componentsInChildren<NVFullEffect>();
        // An effect that has been handed back no longer sits under the map and drops out of the
        // count.
        std::erase_if(found, [name](const auto& effect) { return effect->name() != name; });
        return found;
    }
};

TEST_F(LevelEffectsTest, ANodeRestartsItsEffectInPlaceUntilItHasGoneBack) {
    playLevel(
        "  - components: [KXMapEffect: {effect: dust, pos: [5, 2], scale: 2, autoPlay: true}]");
    const auto send = [](KXMapEffect::In input, Value payload = {}) {
        find<KXMapEffect>().handleInput(static_cast<int>(input), payload);
    };
    send(KXMapEffect::In::PlayAt, Vec2(9, 9));
    ASSERT_EQ(effectsNamed("dust").size(), 1u);
    // autoPlay has already started the effect, so PlayAt restarts that one and the new position is
    // ignored.
    EXPECT_EQ(effectsNamed("dust")[0]->tr->position(), Vec3(5, 2, 0));

    send(KXMapEffect::In::HandBack);
    EXPECT_TRUE(effectsNamed("dust").empty());
    // With the effect handed back, the same input takes a new one, and now the position counts.
    // The node's scale of 2 applies as well.
    send(KXMapEffect::In::PlayAt, Vec2(9, 9));
    EXPECT_EQ(effectsNamed("dust").at(0)->tr->position(), Vec3(9, 9, 0));
    EXPECT_EQ(effectsNamed("dust").at(0)->tr->localScale(), Vec3(2));
}

TEST_F(LevelEffectsTest, AStretchedObjectGrowsLongerAndThinnerWithItsAnchors) {
    playLevel(R"(
  - {id: left, position: [0, 5]}
  - {id: right, position: [4, 5]}
  - {id: band, position: [2, 5]}
  - components:
      - KXMapTransformStretchEffect: {anchors: [left, right], trToStretch: band, modes: [BalanceScale]}
)");
    map().tr->find("right")->setPosition({8, 5, 0});
    runFrames();
    // The anchors move from 4 to 8 apart, so the band doubles in length, halves in thickness and
    // centres on x = 4. The local point (2, 1) lands at 4 + 2 * 2 = 8 and 5 + 1 * 0.5 = 5.5.
    EXPECT_THAT(engine::findObject("band")->transform().transformPoint({2, 1, 0}),
                IsNear(Vec3(8, 5.5f, 0), 0.001f));
}

TEST_F(LevelEffectsTest, SpreadBulletsFanOutEvenlyAndASingleOneFliesAtTheFirstAngle) {
    writeContent("Tests/seed.yaml",
                 "components: [Body: {gravityScale: 0}, KXBasicBullet: {rb: self, life: 5}]");
    // The braces make lists of three values and of one value; std::vector{60} holds the single
    // number 60, not sixty elements. The size doubles as the bullet count.
    for (const std::vector<int>& angles : {std::vector{60, 90, 120}, std::vector{60}}) {
        playLevel(
            fmt::format("  - {{position: [9, 5], components: [NVFullEffect, "
                        "NVFESpreadBullets: {{bulletRes: /Tests/seed, count: {}}}]}}",
                        angles.size()));
        std::vector<int> thrown;
        for (const Ref<KXBasicBullet>& bullet : engine::findComponents<KXBasicBullet>()) {
            const Vec2 velocity = bullet->component<engine::Body>()->velocity();
            // Angles are measured from the x axis, so 90 is straight up. Rounding absorbs small
            // float errors before the exact comparison.
            thrown.push_back(engine::roundToInt(engine::signedAngle({1, 0}, velocity)));
        }
        EXPECT_EQ(thrown, angles);
    }
}

TEST_F(LevelEffectsTest, AFreezingBlastHoldsWhomItCatchesForAWhile) {
    playLevel();
    spawn(R"(
        layer: triggers
        components:
          - CircleCollider: {trigger: true, radius: 3}
          - NVWCFreezeMultipleCharacter: {side: 1, duration: 1}
          - NVFECharacterFreezerBomb: {trigger: self, freezer: self, buffEffect: frost}
          - NVFullEffect
    )",
          map().tr);
    // The blast has its centre at the map's origin, where the hero stands, and reaches 3.
    play(0.2f);
    EXPECT_EQ(effectsNamed("frost").size(), 1u);
    hold(engine::input::Key::D, 0.6f);
    // By now 0.8 of the freeze of 1 has passed, and holding the key has moved nobody. The next
    // hold runs past its end, which leaves time to walk.
    EXPECT_NEAR(heroPosition().x, 0.0f, 0.1f);
    hold(engine::input::Key::D, 1.0f);
    EXPECT_GT(heroPosition().x, 1.0f);
}

TEST_F(LevelEffectsTest, APusherTakesHoldOnlyOfGroundWithinReach) {
    playLevel();
    for (const auto& [height, holds] : {std::pair(0.3f, true), std::pair(3.0f, false)}) {
        const auto effect = spawn<NVFullEffect>(fmt::format(R"(
            position: [20, {}]
            components:
              - KXGroundPusherEffect: {{duration: 1, bodies: [{{rb: ram, sj: ram, rotation: 90}}]}}
              - NVFullEffect
            children: [{{id: ram, components: [Body, SliderJoint]}}]
        )",
                                                            height));
        runFrames(2);
        // Ground is within reach from a height of 0.3 but not from 3. Without ground the joint
        // stays unconnected and the effect does not count as visible.
        EXPECT_EQ(effect->findIsVisible(), holds);
        EXPECT_EQ(effect->componentInChildren<engine::SliderJoint>()->connectedBody() != nullptr,
                  holds);
    }
}

TEST_F(LevelEffectsTest, ASplashSticksToTheScreenAndThenGoesHome) {
    playLevel();
    const auto effect = spawn<NVFullEffect>(R"(
        position: [3, 1]
        components:
          - TBAnimation: {_animData: /Quillon/Goals/flag_rig}
          - TBAnimationController
          - KXScreenSplash: {animController: self, cameraOffset: 2}
          - NVFullEffect
    )");
    hold(engine::input::Key::D, 1.0f);
    // The hero has run for a second, so the splash must have followed the camera, two units in
    // front of it.
    EXPECT_THAT(effect->tr->position(),
                IsNear(KXCamera::Shared()->position() + Vec3(0, 0, 2), 0.001f));
    play(1.6f);
    // After 2.6 seconds in all the splash is hidden and back at its authored place, not left where
    // the camera carried it.
    EXPECT_FALSE(effect->findIsVisible());
    EXPECT_EQ(effect->tr->position(), Vec3(3, 1, 0));
}

}  // namespace
}  // namespace quillon
