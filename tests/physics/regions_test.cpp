/*
 * Checks how rectangular regions are tracked and how they tint the hero with light. A tracker
 * reports a layer when the region it counts as its own changes, and the light regions turn such
 * areas into a colour that fades over time. The tests move a tracker or the hero, let frames run,
 * and compare the reported layers or the resulting colour. Fades are sampled part of the way and
 * again at the end, so both speed and target are checked.
 */
#include "animation/controllers/animation_controller.hpp"
#include "characters/player/player.hpp"
#include "characters/walking_character.hpp"
#include "physics/regions/background_light.hpp"
#include "physics/regions/character_color.hpp"
#include "physics/regions/region_tracker.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using namespace Norvak::CollisionDetection;
using RegionsTest = GameTest;

TEST_F(RegionsTest, ATrackerReportsEachChangeOfItsFirstRegion) {
    // The two areas overlap from x = 2 to 4. The tracker is 2 wide and so reaches 1 to either side
    // of its position.
    const auto tracker = spawn<SimpleRectangleRegionTracker>(R"(
        components:
          - Norvak.CollisionDetection.SimpleRectangleRegionDetection:
              regions:
                rectangleLayer: 21
                trackerLayer: 22
                areas: [{min: [-2, -2], max: [4, 2], layer: 3}, {min: [2, -2], max: [8, 2], layer: 5}]
          - Norvak.CollisionDetection.SimpleRectangleRegionTracker: {collisions: self, size: [2, 2]})");
    std::vector<int> changes;
    tracker->regionChange.add([&](int layer) { changes.push_back(layer); });
    // Each row is a place and the changes expected on the way there. At x = 3 the tracker is in
    // both areas and keeps the one it came from, so nothing is reported. The last row crosses
    // everything in one move and still reports 3, 5 and then -1 for none.
    const std::pair<Vec2, std::vector<int>> walk[] = {
        {{0, 0}, {3}},         {{3, 0}, {}},  {{6, 0}, {5}}, {{3, 0}, {}}, {{6, 0}, {}},
        {{6, 9}, {-1}},        {{-4, 9}, {}}, {{-3, 0}, {}},  // Touching is not inside.
        {{20, 0}, {3, 5, -1}},
    };
    for (const auto& [position, expected] : walk) {
        tracker->transform().setPosition2D(position);
        runFrames(2);
        // The exchange empties the list, so each row sees just its own changes.
        EXPECT_EQ(std::exchange(changes, {}), expected) << position.x << ", " << position.y;
    }
}

// The lit strip is only 0.3 wide, from 5 to 5.3, and the tests place the hero in its middle at
// 5.15.
constexpr std::string_view lights = R"(
  - components:
      - KXLight2DRegions:
          layers: [name: day, name: night]
          areas: [{color: [0.5, 0.5, 1.5, 0.5], layer: 0}]
          regions: {rectangleLayer: 21, trackerLayer: 22, areas: [{min: [5, -1], max: [5.3, 3], layer: 0}]})";

TEST_F(RegionsTest, TheTintMovesAtTheSameRateFacingEitherWayAtAnyFrameRateAndComesBack) {
    for (const auto& [rate, facing] : {std::pair(60.0, 1.0f), {144.0, -1.0f}}) {
        frameTime = 1 / rate;
        playLevel(lights);
        hero().character().look(facing * 9);
        const auto blue = [] { return hero().animController().Color().b; };
        placeHero({5.15f, 0});
        play(0.25f);
        // Blue starts at 0.5 and heads for 1.5, so a quarter of a second brings it halfway. The
        // same numbers must hold at 60 and at 144 frames per second.
        EXPECT_NEAR(blue(), 1, 0.06f);
        play(0.5f);
        EXPECT_NEAR(blue(), 1.5f, 0.035f);
        placeHero({0, 0});
        play(0.75f);
        EXPECT_NEAR(blue(), 0.5f, 0.035f);
    }
}

TEST_F(RegionsTest, AChangeOfBackgroundFadesTheLightOverItsTime) {
    playLevel(lights);
    auto& regions = find<KXLight2DRegions>();
    // A time of 0 makes day the background at once, which gives the fade below a known start.
    regions.onBackgroundChange(0, 0);
    runFrames();
    regions.onBackgroundChange(1, 2);
    play(1.5f);
    // After 1.5 of 2 seconds blue has gone three quarters of the way from 1.5 to 0.5, which is
    // 0.75.
    EXPECT_NEAR(regions.colorOf({0}).b, 0.75f, 0.02f);
    play(1);
    EXPECT_THAT(regions.activeLayerIndexes, testing::ElementsAre(1));
    EXPECT_THROW(regions.init(map()), std::logic_error);
}

TEST_F(RegionsTest, InTheDenOf2_2TheTintFollowsTheNightAsItFallsAndReachesIt) {
    openLevel("0.1.1");
    const auto& tint = *hero().component<Light2DCharacterColor>();
    const auto rgba = [](Color color) { return Vec4(color.r, color.g, color.b, color.a); };
    // The distance between the tint he should have and the one he shows. It is taken in each frame
    // and the worst is kept, so a lag in the middle of the nightfall is caught too.
    const auto behind = [&] {
        return glm::length(rgba(tint.RegionColor() * tint.color()) -
                           rgba(hero().animController().Color()));
    };
    // From dusk to night while he stands in the den, which the night alone lights.
    placeHero({125, 1.2f});
    float worst = 0;
    for (int frame = 0; frame < 200; ++frame) {
        runFrames();
        worst = std::max(worst, behind());
    }
    EXPECT_LT(worst, 0.002f);
    EXPECT_THAT(rgba(hero().animController().Color()),
                IsNear(rgba(Color(0.28f, 0.36f, 0.62f, 0.5f) * tint.color()), 1e-4f));
}

}  // namespace
}  // namespace quillon
