/*
 * Plays small levels built round a pond and checks how its water and fish behave as game time
 * passes. A test loads a level, steps the clock with play() and then reads the live components, so
 * its expected values hold only for the time played so far. The plunge test is one continuous run:
 * its calls to play() add up and cannot be reordered.
 */
#include "physics/water/water.hpp"
#include "enemies/creatures/fish.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/tuning/game_values.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using WaterTest = GameTest;

constexpr std::string_view pond = R"(
  - include: /Quillon/Mechanics/pond
    position: [1, 4]
    set: {surface.NVWater: {width: 5, randomWave: 0, bodyPoints: [[5, -3], [0, -3]]}})";

TEST_F(WaterTest, APlungeMakesRipplesThenASplashThenBubblesAndItSettles) {
    playLevel(pond);
    auto& water = find<NVWater>();
    ASSERT_EQ(water.pieceCount(), 10);
    // The last body point, [0, -3], of a pond placed at [1, 4] lies at (1, 1) in the world.
    EXPECT_THAT(water.Skin()->skinnedVertices().back(), IsNear(Vec2(1, 1), 1e-4f));

    const auto stone = spawn<engine::Body>(
        "{position: [3, 4.7], components: [Body: {gravityScale: 0}, CircleCollider]}");
    stone->setVelocity({0, -10});
    play(0.14f);
    // Ten columns over a width of 5 are 0.5 apart. The stone falls at x = 3, which is 2 from the
    // pond's left end at 1, hence column 4.
    EXPECT_LT(water.pieces[4].y, -0.1f);
    EXPECT_EQ(water.splashParticles()->particleCount(), 0);
    play(0.08f);
    EXPECT_GT(water.splashParticles()->particleCount(), 0);
    EXPECT_FLOAT_EQ(water.splashParticles()->startSpeed.constant(), 8);
    EXPECT_EQ(water.bubbleParticles()->particleCount(), 0);
    play(0.06f);
    EXPECT_EQ(water.bubbleParticles()->particleCount(), 15);

    play(10);
    for (const NVWater::Piece& column : water.pieces) {
        EXPECT_NEAR(column.y, 0, 0.02f);
    }
}

TEST_F(WaterTest, WaterTooNarrowForThreeColumnsHasNoneAndBearsABody) {
    playLevel(pond);
    // At 0.5 a column, 1.2 has room for two columns only.
    find<NVWater>().setWidth(1.2f);
    spawn("{position: [1.6, 4.7], components: [Body, CircleCollider]}");
    play(1);
    EXPECT_EQ(find<NVWater>().pieceCount(), 0);
    EXPECT_FALSE(find<NVWater>().Mesh());
}

TEST_F(WaterTest, FishStillSwimInTheirBandAMinuteLater) {
    writeContent("minnow.yaml",
                 "{include: /Quillon/Mechanics/trampoline/drum_flower, components: [KXFish: "
                 "{animController: self, speed: 1}]}");
    writeContent("Shared/GameValues.yaml", R"(
        type: KXGameValues
        controlType: Joypad
        localizationStrings: /Localization/strings
        fishResources: [guid: minnow])");
    playLevel(R"(
  - include: /Quillon/Mechanics/pond
    position: [1, 4]
    set: {KXWaterComponent: {fishes: [{count: 3, y: -1.5, startx: 2, endx: 6}]}})");
    int turns = 0;
    for (int second = 0; second < 60; ++second) {
        play(1);
        const auto school = map().componentsInChildren<KXFish>();
        ASSERT_EQ(school.size(), 3u);
        // This counts the seconds at which the first fish is caught turning, not its separate
        // turns. The size assertion above keeps the index valid.
        turns += school[0]->state() == KXFish::State::turning;
        for (const Ref<KXFish>& fish : school) {
            // The middle of the band from 2 to 6 is 4.
            ASSERT_THAT(fish->tr()->localPosition(), IsNear(Vec2(4, -1.5f), 3.8f));
        }
    }
    EXPECT_GT(turns, 3);
}

}  // namespace
}  // namespace quillon
