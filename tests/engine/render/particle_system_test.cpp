/*
 * Lets particle systems run inside a live engine and checks how many particles live, where they
 * are and whether the system still plays. Objects are spawned from YAML text, time then passes
 * through `run`, `runFrames` or `simulate`, and the system's state is read back.
 */
#include "engine/render/particle_system.hpp"

#include "render_test.hpp"

namespace engine {
namespace {

using ParticleTest = RenderTest;

TEST_F(ParticleTest, StaysPlayingAfterStopUntilTheLastOneDiesUnseen) {
    const auto system = spawn<ParticleSystem>(R"(
        position: [500, 0]
        components: [{ParticleSystem: {loop: true, rate: 10}}]
        children: [{components: [{ParticleSystem: {loop: true, rate: 10}}]}])");
    // Emitting 10 a second and holding at about 10 means that a particle lives for about a second.
    // So the last ones are still alive 0.5 s after the stop, and gone after 1.1 s.
    run(2.5f);
    EXPECT_NEAR(system->particleCount(), 10, 1);

    system->stop(ParticleSystem::Children::Excluded);
    run(0.5f);
    EXPECT_TRUE(system->isPlaying());
    run(0.6f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->transform().child(0).component<ParticleSystem>()->isPlaying());
}

TEST_F(ParticleTest, ABurstComesFromWhereTheEffectIsPlacedAfterStarting) {
    const auto system = spawn<ParticleSystem>(R"(
        components:
          - ParticleSystem: {duration: 0.1, bursts: [{count: 5}], startSpeed: 0, startLifetime: 0.3})");
    for (const float x : {3.0f, 7.0f}) {
        system->simulate(0);
        system->play();
        system->transform().setPosition({x, 0, 0});
        runFrames(2);
        ASSERT_EQ(system->particleCount(), 5);
        EXPECT_THAT(system->particles()[0].position, IsNear(Vec3(x, 0, 0), 0.001f));
        run(0.4f);
        EXPECT_FALSE(system->isPlaying());
    }
}

TEST_F(ParticleTest, SimulatingByHandMovesItWhileGameTimeStands) {
    const auto system = spawn<ParticleSystem>(R"(
        components: [{ParticleSystem: {loop: true, rate: 20, spread: 0, space: Local}}])");
    time::setScale(0);
    run(0.5f);
    EXPECT_EQ(system->particleCount(), 0);

    // Two steps of 0.26 s make 0.52 s, which at 20 a second is 10.4, so 10 whole particles.
    system->simulate(0.26f, ParticleSystem::Children::Included, false);
    system->simulate(0.26f, ParticleSystem::Children::Included, false);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_NEAR(system->particles()[0].position.y, 0.45f, 0.05f);
}

TEST_F(ParticleTest, EmitsOnDemandWithinItsLimits) {
    const auto system = spawn<ParticleSystem>(
        "components: [{ParticleSystem: {playOnEnable: false, maxParticles: 8}}]");
    system->startLifetime = -0.2f;
    system->emit(3);
    EXPECT_FALSE(system->isPlaying());

    system->startLifetime = 1;
    system->emitterSurface =
        spawn<SkinnedMeshRenderer>("{position: [20, 0], components: [SkinnedMeshRenderer]}");
    system->emitterSurface->mesh = squareMesh({});
    system->emit(15);
    EXPECT_TRUE(system->isPlaying());
    ASSERT_EQ(system->particleCount(), 8);
    for (const Particle& particle : system->particles()) {
        // The corners of a square of side 2 lie 1.414 from its centre, so 1.42 takes in its whole
        // surface but nothing emitted about the origin.
        EXPECT_THAT(particle.position, IsNear(Vec3(20, 0, 0), 1.42f));
    }
}

}  // namespace
}  // namespace engine
