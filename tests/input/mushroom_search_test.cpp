/*
 * Searches along strokes through box-shaped ground and checks where a mushroom would grow, on
 * which body and how far it would lean. It uses bare physics with no hero or control scheme: slabs
 * are laid first, and each search then runs from one point to another over the touchable layers.
 */
#include "input/schemes/mushroom_search.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

class MushroomSearchTest : public EngineTest {
protected:
    // The box is 1 high and hangs from `top`: slab(0) fills -1 to 0, and slab(1) fills 0 to 1, so
    // the two meet in a seam at 0.
    Ref<engine::Body> slab(float top, int layer = layers::ground,
                           std::string_view body = "kind: Static") {
        return spawn<engine::Body>(
            fmt::format("{{position: [0, {}], layer: {}, components: [Body: {{{}}}, BoxCollider: "
                        "{{size: [20, 1]}}]}}",
                        top - 0.5f, layer, body));
    }

    static growMushrommParams search(Vec2 from, Vec2 to) {
        return simpleGrowMushroomPosition(from, from, to, layers::touchableMask);
    }
};

TEST_F(MushroomSearchTest, GrowsWhereTheStrokeLeavesTheGroundAndLeansOnlySoFar) {
    const auto floor = slab(0);
    const growMushrommParams upright = search({1, -0.7f}, {1, 2});
    ASSERT_TRUE(upright.CanGrowMushroom());
    EXPECT_THAT(upright.start, IsNear(Vec2(1, 0), 0.02f));
    EXPECT_EQ(upright.rb, floor);
    EXPECT_FALSE(engine::physics::queriesHitTriggers());

    const growMushrommParams flat = search({2, -0.5f}, {-3, 0.5f});
    // The stroke goes 5 to the left for 1 up, about 11 degrees, and is raised to the steepest lean
    // allowed, about 33.
    EXPECT_THAT(flat.end - flat.start, IsNear(Vec2(-0.835f, 0.55f), 0.001f));
    // Going down from 1 to -3 the stroke leaves through the underside, so the normal points down.
    EXPECT_THAT(search({0, 1}, {0, -3}).groundNormal, IsNear(Vec2(0, -1), 0.001f));

    EXPECT_FALSE(search({0, 1}, {0, 4}).CanGrowMushroom());
    // This stroke does leave the ground, but ends only 0.4 above it, which is too short.
    EXPECT_FALSE(search({0, -0.3f}, {0, 0.4f}).CanGrowMushroom());
}

TEST_F(MushroomSearchTest, SkipsSeamsBetweenImmovableBlocksAndGroundThatGrowsNothing) {
    slab(0);
    const auto heavy = slab(1, layers::ground, "mass: 11");
    // The stroke passes the seam at 0 and comes out at the top of the heavy block, which is not
    // static but counts as immovable with its mass of 11.
    EXPECT_EQ(search({0, -0.7f}, {0, 3}).rb, heavy);

    heavy->object().setLayer(layers::creatures);
    EXPECT_FALSE(search({0, -0.7f}, {0, 3}).CanGrowMushroom());
}

}  // namespace

}  // namespace quillon
