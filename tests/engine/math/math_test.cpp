/*
 * Checks the maths helpers on their edge cases: rounding, rotations, curves, random numbers and
 * the splitting of outlines into triangles. The tests share no state but the random generator,
 * which its own test seeds before drawing.
 */
#include "engine/math/ear_clipper.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

Curve curve(std::string_view yaml) {
    return Reader().read<Curve>(Node::parse(yaml, "curve"));
}

TEST(MathTest, RoundsHalvesToEvenAndBearsWhatDoesNotFit) {
    EXPECT_EQ(roundToInt(2.5f), 2);
    EXPECT_EQ(roundToInt(-3.5f), -4);
    // What no int can hold comes out as the lowest int, whichever way it is out of range.
    EXPECT_EQ(roundToInt(notSet), std::numeric_limits<int>::min());
    EXPECT_EQ(floorToInt(1e20f), std::numeric_limits<int>::min());
    // Wraps into 0 to 4, also from below: -1 + 4 = 3.
    EXPECT_EQ(repeat(-1.0f, 4.0f), 3.0f);
    EXPECT_EQ(normalized(Vec2()), Vec2());
    EXPECT_EQ(angleBetween(Vec2(-1, -1), Vec2()), 0.0f);
}

TEST(MathTest, RotationsGoThereAndBack) {
    for (const Vec3& angles : {Vec3(0, 0, 350), Vec3(20, 130, 75), Vec3(300, 0, 0)}) {
        EXPECT_THAT(toEuler(fromEuler(angles)), IsNear(angles, 0.01f));
    }
    const Vec3 right(1, 0, 0);
    EXPECT_THAT(fromEuler({0, 0, 90}) * right, IsNear(Vec3(0, 1, 0), 1e-5f));
    // Opposite directions leave the axis open, as their cross product is zero; the half turn has
    // to be about z.
    EXPECT_NEAR(toEuler(rotationBetween(right, -right)).z, 180.0f, 0.01f);
    EXPECT_THAT(lookRotation(right) * Vec3(0, 0, 1), IsNear(right, 1e-5f));
}

TEST(MathTest, CurvesInterpolateAndWrap) {
    // Keys are time, value and an optional slope. Two flat slopes give 3t² - 2t³, at 0.25 0.1875 -
    // 0.03125 = 0.15625; an infinite one holds the value until the next key. Loop takes -0.5 to
    // 1.5 and PingPong mirrors 2.5 to 1.5, both worth 3.
    const std::tuple<const char*, float, float> cases[] = {
        {"[[0, 0], [2, 4]]", 0.5f, 1.0f},
        {"[[0, 0], [2, 4]]", 9.0f, 4.0f},
        {"[[0, 0, 0], [1, 1, 0]]", 0.25f, 0.15625f},
        {"[[0, 3, .inf], [1, 5]]", 0.9f, 3.0f},
        {"{keys: [[0, 0], [2, 4]], wrap: Loop}", -0.5f, 3.0f},
        {"{keys: [[0, 0], [2, 4]], wrap: PingPong}", 2.5f, 3.0f},
        {"[]", 1.0f, 0.0f},
    };
    for (const auto& [yaml, time, value] : cases) {
        EXPECT_NEAR(curve(yaml).evaluate(time), value, 1e-5f) << yaml;
    }
}

TEST(MathTest, RandomNumbersRepeatWithTheSeedAndLeaveOutTheTop) {
    const auto draws = [] {
        random::seed(5);
        std::vector<int> numbers(200);
        std::ranges::generate(numbers, [] { return random::range(-1, 2); });
        return numbers;
    };
    const std::vector<int> numbers = draws();
    EXPECT_EQ(numbers, draws());
    // The top, 2, is left out; with equal bounds, as below, the bound itself comes back.
    EXPECT_THAT(std::set(numbers.begin(), numbers.end()), testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(random::range(4, 4), 4);
}

TEST(EarClipperTest, CoversAConcaveOutlineExactlyInEitherWinding) {
    // A comb, with a point in mid-edge and one given twice.
    std::vector<Vec2> outline = {{0, 0}, {3, 0}, {5, 0}, {5, 3}, {5, 3}, {4, 3}, {4, 1},
                                 {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<int> corners = triangulate(outline);
        float covered = 0.0f;
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            const float area = signedArea(
                std::array{outline[corners[i]], outline[corners[i + 1]], outline[corners[i + 2]]});
            // A positive product means that the triangle winds the same way as the outline and is
            // not flat.
            EXPECT_GT(area * signedArea(outline), 0.0f);
            covered += std::abs(area);
        }
        // A base of 5 * 1 and three teeth of 1 * 2 make 11; overlaps or gaps would change the sum.
        EXPECT_FLOAT_EQ(covered, 11.0f);
        std::ranges::reverse(outline);
    }
    EXPECT_TRUE(triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}

}  // namespace
}  // namespace engine
