/*
 * Turns the raw 64-bit draws of one shared generator into numbers by plain arithmetic. A number
 * costs one draw, a point two, and an integer range with equal ends none.
 */
#include "engine/math/random.hpp"

#include <random>

#include "engine/runtime/shared.hpp"

// The standard fixes what the generator draws, but not what its distributions make of that.
namespace engine::random {

namespace {

struct Source {
    std::mt19937_64 generator;
};

constexpr int floatBits = 24;

std::uint64_t draw() {
    return shared<Source>().generator();
}

float drawFloatBits() {
    return static_cast<float>(draw() >> (64 - floatBits));
}

}  // namespace

void seed(std::uint64_t value) {
    shared<Source>().generator.seed(value);
}

int range(int min, int max) {
    // 64 bits hold the difference of any two ints. A negative span counts down: range(5, 2) gives
    // 5, 4 or 3.
    const std::int64_t span = std::int64_t{max} - min;
    if (span == 0) {
        return min;
    }
    const auto offset =
        static_cast<std::int64_t>(draw() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float range(float min, float max) {
    return min + (max - min) * value();
}

float value() {
    return drawFloatBits() / ((1 << floatBits) - 1);
}

float fraction() {
    return drawFloatBits() / (1 << floatBits);
}

Vec2 insideUnitCircle() {
    // The root spreads points evenly over the area; a plain radius would crowd them at the centre.
    const float radius = std::sqrt(value());
    return rotated({radius, 0.0f}, fraction() * 360.0f);
}

}  // namespace engine::random
