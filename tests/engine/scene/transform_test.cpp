/*
 * Checks that a Transform keeps its world placement under a mirrored parent and stays finite with
 * a flat scale or a NaN position.
 */
#include "support/engine_test.hpp"

namespace engine {
namespace {

using TransformTest = EngineTest;

TEST_F(TransformTest, ReparentingUnderAMirrorKeepsTheWorldPlacement) {
    Transform& mirror = spawn("{position: [3, 1], rotation: 20, scale: [-2, 2, 2]}")->transform();
    Transform& thing = spawn("{position: [1, 5], rotation: 30}")->transform();
    // A point off the origin shows a change of rotation or scale as well as of position.
    const Vec3 tip = thing.transformPoint({1.0f, 0.0f, 0.0f});

    thing.setParent(&mirror);
    EXPECT_THAT(thing.transformPoint({1.0f, 0.0f, 0.0f}), IsNear(tip, 1e-4f));
    EXPECT_THAT(thing.inverseTransformPoint(tip), IsNear(Vec3(1, 0, 0), 1e-4f));
    EXPECT_NEAR(thing.eulerAngles().z, 30.0f, 1e-3f);

    mirror.setPosition2D({4.0f, 1.0f});
    // The mirror moved from x 3 to 4, so its child goes from 1 to 2.
    EXPECT_THAT(thing.position(), IsNear(Vec2(2, 5), 1e-4f));
    EXPECT_THROW(mirror.setParent(&thing), std::logic_error);
}

TEST_F(TransformTest, NeitherAFlatScaleNorNaNPoisonsIt) {
    Transform& flat = spawn("{position: [1, 1, 1], scale: [2, 2, 0]}")->transform();
    // (3 - 1) / 2 is 1 and (5 - 1) / 2 is 2; z has a scale of zero and gives 0 instead of a
    // division.
    EXPECT_EQ(flat.inverseTransformPoint({3.0f, 5.0f, 9.0f}), Vec3(1, 2, 0));

    expectError("refused a position");
    flat.setPosition({notSet, 0.0f, 0.0f});
    EXPECT_EQ(flat.position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace engine
