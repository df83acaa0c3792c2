/*
 * Tries the small effect helpers one at a time on bare objects, without a level or an effect pool.
 * Each test builds its object, in most cases from a few lines of content, lets a chosen time pass
 * and compares colour, particles, trail length or visibility with values worked out from the
 * settings. The checks sit just before and just after the moment at which something should change,
 * so the durations passed to run() belong together.
 */
#include "animation/props/animatable_color.hpp"
#include "engine/render/line_renderer.hpp"
#include "level_objects/effects/fade_in_when_seen.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/motion_effects.hpp"
#include "level_objects/effects/multy_effect.hpp"
#include "level_objects/effects/particle_ring.hpp"
#include "level_objects/effects/swipe_effect.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using EffectHelpersTest = ContentTest;

TEST_F(EffectHelpersTest, AShortRequestDoesNotCutALongOneShort) {
    const auto groups = spawn<NVMultyEffect>(
        "components: [TrailRenderer, NVMultyEffect: {extras: [effects: [self.TrailRenderer]]}]");
    const auto glow = groups->component<engine::TrailRenderer>();
    EXPECT_FALSE(glow->enabled());
    groups->enableEffect(0, 5);
    run(2.0f);
    // At 2.0 a request for one second would end at 3.0, but the first one lasts until 5.0. The
    // checks fall at 4.9 and 5.1.
    groups->enableEffect(0, 1);
    run(2.9f);
    EXPECT_TRUE(glow->enabled());
    run(0.2f);
    EXPECT_FALSE(glow->enabled());
}

TEST_F(EffectHelpersTest, FadesInOnComingIntoViewAndOutAgainLater) {
    spawn("{position: [0, 0, -10], components: [Camera]}");
    const auto tint = spawn<NVAnimatableColor>(R"(
        components:
          - LineRenderer: {points: [[0, 0], [1, 1]]}
          - NVAnimatableColor: {color: [1, 1, 1, 0.8]}
          - KXFadeinOnBecomeVisible: {colorChange: self, fadeTime: 1, fadeOutStartTime: 2}
    )");
    // One sample per half second: up to the authored 0.8 within one second, held until 2.0, then
    // down again over one second. Half way through either fade the alpha is 0.4.
    for (const float alpha : {0.4f, 0.8f, 0.8f, 0.8f, 0.4f, 0.0f}) {
        run(0.5f);
        EXPECT_NEAR(tint->Alpha(), alpha, 0.06f);
    }
}

TEST_F(EffectHelpersTest, ARingFliesOutwardAtEvenAngles) {
    const auto system = spawn<engine::ParticleSystem>(R"(
        components:
          - ParticleSystem: {startLifetime: 5, startSpeed: 2, loop: true, startColor: "#FF0000"}
          - CircularParticleSystemHelper: {pSystem: self, count: 12, endRotation: 360, startPosOffset: 1}
    )");
    run(0.5f);
    const std::vector<engine::Particle>& ring = system->particles();
    ASSERT_EQ(ring.size(), 12u);
    // Twelve particles share 360 degrees, 30 apart. They start at distance 1 and fly at speed 2,
    // which puts them at 2 after half a second.
    EXPECT_NEAR(engine::angleBetween(ring[0].position, ring[1].position), 30.0f, 0.01f);
    EXPECT_NEAR(glm::length(ring[0].position), 2.0f, 0.1f);
    // The authored colour has no green, so a full green shows that the ring's particles do not
    // take it over.
    EXPECT_EQ(ring[0].startColor.g, 1.0f);
    run(0.5f);
    // ring refers to the live list, so the second dozen shows up in it; with a lifetime of 5 the
    // first dozen is still there.
    EXPECT_EQ(ring.size(), 24u);
}

TEST_F(EffectHelpersTest, ASwipeThatWasEndedTwiceIsHandedOutOnlyOnce) {
    const auto swipes = spawn<SwipeEffect>("components: [SwipeEffect]");
    runFrames();
    swipes->endSwipe(swipes->beginSwipe({}));
    swipes->endAllSwipes();
    run(1.2f);
    // Had the swipe been stored twice, these two calls would both return it.
    EXPECT_NE(swipes->beginSwipe({}), swipes->beginSwipe({}));
}

TEST_F(EffectHelpersTest, ATrailKeepsItsLengthAtAnySpeed) {
    const auto trail = spawn<engine::TrailRenderer>("components: [TrailRenderer]");
    ConstantLengthTrail effect(trail->object());
    effect.trail = trail;
    effect.length = 2;
    runFrames(2);
    EXPECT_EQ(trail->time, 100.0f);
    // Moving 10 times the step length within one step is a speed of 10, and a length of 2 at that
    // speed takes 0.2 seconds. At rest the quotient has no bound, and the time stands at 100.
    trail->transform().setPosition({10 * engine::time::stepLength, 0, 0});
    runFrames();
    EXPECT_FLOAT_EQ(trail->time, 0.2f);
}

TEST_F(EffectHelpersTest, TurbulenceLeavesAnObjectAtRestWhereItIs) {
    const Ref<engine::SceneObject> leaf = spawn("position: [1, 2]");
    Turbulance effect(*leaf);
    effect.amplitude = effect.frequency = 1;
    runFrames(5);
    EXPECT_EQ(leaf->transform().position(), Vec3(1, 2, 0));
}

TEST_F(EffectHelpersTest, AStoppedTrailDrawsInItsTailAndIsWholeAgainWhenPlayed) {
    const auto effect = spawn<NVFullEffect>(
        "components: [NVFullEffect, NVFETrail: {trail: self}, TrailRenderer: {time: 1}]");
    const auto trail = effect->component<engine::TrailRenderer>();
    effect->Stop();
    run(0.5f);
    // Once stopped, the trail's time of 1 runs down with the clock: half is left after 0.5, and
    // the trail is off by 1.1. Resuming must restore the authored 1, not the shortened time.
    EXPECT_NEAR(trail->time, 0.5f, 0.05f);
    run(0.6f);
    EXPECT_FALSE(trail->enabled());
    effect->Resume();
    EXPECT_TRUE(trail->enabled());
    EXPECT_EQ(trail->time, 1.0f);
}

TEST_F(EffectHelpersTest, ACutOutPartThatIsStoppedDuringItsDelayNoLongerShows) {
    const auto effect = spawn<NVFullEffect>(R"(
        components:
          - TBAnimation: {_animData: /Quillon/Goals/flag_rig}
          - NVFEToonBoom: {_anim: self, delay: 1, animID: [1]}
          - NVFullEffect
    )");
    // No frame has run, so the part is still within its delay of 1 and yet counts as visible.
    // Stopping has to end that wait too.
    EXPECT_TRUE(effect->findIsVisible());
    effect->Stop();
    EXPECT_FALSE(effect->findIsVisible());
}

}  // namespace
}  // namespace quillon
