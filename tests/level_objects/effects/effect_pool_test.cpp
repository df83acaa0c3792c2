/*
 * Follows effects out of the shared pool and back: they are prepared in advance, played, returned
 * when their particles have died, or destroyed when no level is there to keep them. SetUp() writes
 * two effects and the pool that lists them, loads the pool and names a level object as the place
 * for dependent objects. Tests then play effects by number and use idle() and playing() to see on
 * which side they are at a given time.
 */
#include "engine/audio/audio.hpp"
#include "engine/render/particle_system.hpp"
#include "foundation/scene/level_host.hpp"
#include "level_objects/effects/effect_actions.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "level_objects/effects/multi_full_effect.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

class EffectPoolTest : public EngineTest {
protected:
    // These numbers are the keys of effectList in the pool content below and must match it.
    static constexpr int puff = 0;
    static constexpr int fountain = 5;

    void SetUp() override {
        EngineTest::SetUp();
        writeContent("puff.yaml", R"(
            components:
              - NVFullEffect
              - NVFEAkEvent: {eventId: Puff}
              - NVFEParticleSystem
              - ParticleSystem: {duration: 0.1, bursts: [count: 3], startLifetime: 0.5, startSpeed: 0}
        )");
        // A fountain is a puff that loops: it shares the sound, the burst and the particle
        // lifetime of 0.5.
        writeContent("fountain.yaml", "{include: /puff, set: {ParticleSystem: {loop: true}}}");
        writeContent("Quillon/Effect/pool.yaml", R"(
            components:
              - NVFullEffectCash:
                  effectList: {0: {effectRes: /puff, initialCashCount: 3}, 5: {effectRes: /fountain}}
        )");
        // The pool refers to the two effects by path, so it is loaded after they have been
        // written.
        pool = engine::load<NVFullEffectCash>(NVFullEffectCash::gamePoolPath);
        level = engine::createObject("level")->transform();
        NVDependentSingelton::setTargetObject(*level);
    }

    std::size_t idle(int id) const { return pool->effectList[id].cash.size(); }
    static std::size_t playing() { return engine::findComponents<NVFullEffect>().size(); }

    Ref<NVFullEffectCash> pool;
    Ref<engine::Transform> level;
};

TEST_F(EffectPoolTest, PreparesQuietlyGrowsOnDemandAndTakesEverythingBack) {
    pool->ensureInitialization();
    EXPECT_EQ(idle(puff), 3u);
    // Preparing three puffs must not post their sound.
    EXPECT_EQ(engine::audio::postCount("Puff"), 0);

    for (int i = 0; i < 4; ++i) {
        // The fourth puff exceeds the three prepared, so the pool has to make one more. The scale
        // of 9 is left on them to see whether it is undone before reuse.
        pool->PlayEffect(puff, level, {})->transform().setLocalScale(Vec3(9));
    }
    EXPECT_EQ(engine::audio::postCount("Puff"), 4);
    run(0.3f);
    // The particles live for 0.5: at 0.3 all four effects are out, and at 0.7 all four are back.
    EXPECT_EQ(playing(), 4u);
    run(0.4f);
    EXPECT_EQ(idle(puff), 4u);

    const Ref<NVFullEffect> reused = pool->PlayEffect(puff, level, {6, 1, 0});
    runFrames(2);
    EXPECT_EQ(reused->transform().localScale(), Vec3(1));
    // With a start speed of 0 a particle stays where it was born, so its position shows where the
    // effect was played.
    EXPECT_EQ(reused->component<engine::ParticleSystem>()->particles().at(0).position,
              Vec3(6, 1, 0));
    EXPECT_THROW(pool->PlayEffect(3, level, {}), std::out_of_range);
}

TEST_F(EffectPoolTest, ALoopReturnsOnlyOnceItHasBeenStoppedAndHasFaded) {
    const Ref<NVFullEffect> effect = pool->PlayEffect(fountain, level, {});
    run(3.0f);
    effect->Stop();
    run(0.2f);
    // At 0.2 after the stop the last particles, which live for 0.5, are still fading; at 0.7 they
    // are gone.
    EXPECT_EQ(idle(fountain), 0u);
    run(0.5f);
    EXPECT_EQ(idle(fountain), 1u);
}

TEST_F(EffectPoolTest, BetweenLevelsEffectsAreMadeAfreshAndThenDestroyed) {
    pool->ensureInitialization();
    engine::destroy(level->object());
    runFrames();
    // Destroying the level also empties the store, so the next effect has to be made anew and is
    // destroyed, not kept, when it ends.
    EXPECT_EQ(idle(puff), 0u);

    const Ref<NVFullEffect> effect = pool->PlayEffect(puff, nullptr, {});
    run(1.0f);
    EXPECT_FALSE(effect);
}

TEST_F(EffectPoolTest, ADelayedEffectCanBeCancelled) {
    const auto player = spawn<KXMultiFullEffect>(
        "components: [KXMultiFullEffect: {effects: [{delay: 1, playInfo: fountain}]}]");
    // The list has a single entry, so index 1 starts nothing.
    player->playEffect(1);
    player->playEffect(0);
    run(0.9f);
    player->cancelLastEffect();
    // The cancelled effect was due at 1.0, while this one starts at 0.9 and is due at 1.9. The
    // checks at 1.8 and 2.0 tell the two apart.
    player->playEffect(0);
    run(0.9f);
    EXPECT_EQ(playing(), 0u);
    run(0.2f);
    EXPECT_EQ(playing(), 1u);
}

TEST_F(EffectPoolTest, AnActionWithACooldownFizzlesUntilItHasRested) {
    const auto action = spawn<KXEffectWithCooldown>(R"(
        components:
          - KXEffectWithCooldown: {cash: /Quillon/Effect/pool, realEffect: 5, cooldownEffect: 0, owner: self}
    )");
    EXPECT_TRUE(action->handleAction());
    run(2.4f);
    EXPECT_FALSE(action->handleAction());
    // The refused action plays the cooldown effect, which takes one of the three prepared puffs.
    EXPECT_EQ(idle(puff), 2u);
    run(0.2f);
    EXPECT_TRUE(action->handleAction());
}

}  // namespace
}  // namespace quillon
