/*
 * Checks the math helpers against values that can be worked out by hand, mostly at edges: ties,
 * wrap-around, parallel lines, segment ends and zero weights. Many helpers return part of their
 * result through reference arguments. Some tests fill these with other values first, to prove that
 * they are written.
 */
#include <cmath>

#include "foundation/maths/mathf2.hpp"
#include "foundation/maths/vector_collections.hpp"
#include "foundation/maths/weighted_selector.hpp"
#include "foundation/scene/extensions.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

using MathsTest = EngineTest;

TEST_F(MathsTest, ThrowsPassThroughTheirTarget) {
    constexpr float g = -10;
    // Puts a throw back into the motion formula, so that the tests check where it lands and not
    // just its numbers.
    const auto landing = [](Vec3 velocity, float time) {
        return velocity * time + Vec3(0, 0.5f * g * time * time, 0);
    };
    float speed = 0;
    float time = 0;

    const Vec3 velocity = Mathf2::projectilePower({-3, 1, 4}, 1.0f, g, speed, time);
    EXPECT_THAT(landing(velocity, time), IsNear(Vec3(-3, 1, 4), 1e-4f));
    EXPECT_NEAR(glm::length(velocity), speed, 1e-4f);

    const Vec2 flat = Mathf2::projectilePower2D({-5, 1}, 0.8f, 0.6f, g);
    // 0.8 and 0.6 are the cosine and sine of the throw's angle. The target lies to the left, so
    // flat.x is negative and -5 / flat.x is a positive time.
    EXPECT_THAT(landing(engine::toVec3(flat), -5 / flat.x), IsNear(Vec3(-5, 1, 0), 1e-4f));
    // Along this angle even a straight line is only 0.75 high at x = 1, so no speed reaches 9 and
    // the answer is NaN.
    EXPECT_TRUE(std::isnan(Mathf2::projectilePower2D({1, 9}, 0.8f, 0.6f, g).x));
    // 4 at a speed of 2 takes 2 s, and 10 · 2 - 5 · 2² = 0 lands at the right height.
    EXPECT_EQ(Mathf2::projectilePower2DFromXVelocity({4, 0}, 2, g, time), Vec2(2, 10));
}

TEST_F(MathsTest, FoldsSnapsAndSteps) {
    // Angles fold into the range above -180 up to and including 180, so -180 itself becomes 180.
    for (const auto& [angle, folded] :
         {std::pair{540, 180}, {-180, 180}, {-190, 170}, {190, -170}}) {
        EXPECT_FLOAT_EQ(Mathf2::normalizeDegree(angle), folded);
    }
    // The short way from 350 to 10 degrees passes 360. The result is not folded back to 0.
    EXPECT_NEAR(
        Mathf2::LerpRad(350 * engine::radiansPerDegree, 10 * engine::radiansPerDegree, 0.5f),
        2 * engine::pi, 1e-4f);
    // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4.
    EXPECT_EQ(Mathf2::snap(Vec3(2.5f, 3.5f, -2.5f), 1), Vec3(2, 4, -2));
    // Each axis moves by at most 3 and stops at its goal: x needs only 1, y gets from 10 to 7.
    EXPECT_EQ(Mathf2::moveByV2({9, 10}, {10, 0}, {3, 3}), Vec2(10, 7));

    std::vector<Vec2> line{{1, 1}, {7, 7}, {9, 9}};
    VectorCollections::orderLine(line, 4, 90);
    EXPECT_THAT(line[1], IsNear(Vec2(1, 3), 1e-5f));
}

TEST_F(MathsTest, SegmentsMeetAtTheirEndsAndRectanglesPreferTheirRightEdge) {
    float r = 9;
    float s = 9;
    EXPECT_TRUE(Mathf2::LineIntersectsLine({0, 0}, {2, 0}, {2, -1}, {2, 3}, r, s));
    // The lines meet at the very end of the first (1) and a quarter along the second, from -1 to
    // 3. Parallel lines must set both numbers back to 0.
    EXPECT_EQ(Vec2(r, s), Vec2(1, 0.25f));
    EXPECT_FALSE(Mathf2::LineIntersectsLine({0, 0}, {2, 0}, {0, 1}, {2, 1}, r, s));
    EXPECT_EQ(Vec2(r, s), Vec2(0));

    Vec2 point;
    EXPECT_TRUE(Mathf2::LineIntersectsRect({-1, 1}, {3, 1}, {0, 0, 2, 2}, point));
    // The line crosses the left edge at (0, 1) as well, but the right edge's point is returned.
    EXPECT_EQ(point, Vec2(2, 1));
}

TEST_F(MathsTest, WeightedPicksFollowTheWeightsAndNeverMiss) {
    const auto weight = [](float item) { return item; };
    int index = 0;
    int counts[3]{};
    for (int i = 0; i < 2000; ++i) {
        WeightedSelector::selectWeighted(std::vector{1.0f, 0.0f, 3.0f}, weight, index);
        ++counts[index];
    }
    // A quarter of 2000 draws is 500. The standard deviation is about 19, so 80 leaves room of
    // four deviations.
    EXPECT_NEAR(counts[0], 500, 80);
    EXPECT_EQ(counts[1], 0);

    // With a total this small, about half of the draws are exactly 0.
    for (int i = 0; i < 50; ++i) {
        WeightedSelector::selectWeighted(std::vector{std::numeric_limits<float>::denorm_min()},
                                         weight, index);
        EXPECT_EQ(index, 0);
    }
    WeightedSelector::selectWeighted(std::vector{0.0f}, weight, index);
    EXPECT_EQ(index, -1);
}

TEST_F(MathsTest, AnglesMatricesAndRaysWorkInThePlane) {
    using namespace OrvexExtensionMethods;
    engine::Transform& transform = engine::createObject()->transform();
    setZAngle(transform, 4);
    // 4 radians is more than half a turn and must come back as it is, not as a negative angle.
    EXPECT_NEAR(getZAngle(transform), 4, 1e-5f);

    setZAngle(transform, engine::pi / 2);
    transform.setPosition({5, 0, 2});
    Vec3 point{1, 0, 7};
    MultiplyPoint2D(transform.localToWorld(), point);
    // A quarter turn takes (1, 0) to (0, 1), and the position adds 5 to x. The point keeps its own
    // z of 7.
    EXPECT_THAT(point, IsNear(Vec3(5, 1, 7), 1e-5f));
    // The ray meets the plane z = 2 at (5, 2, 2). That is (0, 2) from the transform, and (2, 0)
    // once its quarter turn is undone.
    EXPECT_THAT(localZPanelOffset(transform, {{5, 0, 0}, {0, 1, 1}}), IsNear(Vec2(2, 0), 1e-5f));
}

}  // namespace

}  // namespace quillon
