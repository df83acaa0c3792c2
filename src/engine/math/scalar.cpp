/*
 * Rounds, wraps and steps floats, with a set answer for odd input. The roundings share one checked
 * conversion, and the angle functions rest on repeat, which folds a value into one period.
 */
#include "engine/math/scalar.hpp"

#include <algorithm>

namespace engine {

namespace {

int toInt(float whole) {
    constexpr float limit = 2147483648.0f;
    // Casting NaN or a value outside int is undefined. NaN fails both comparisons, so it takes the
    // fallback too.
    return whole >= -limit && whole < limit ? static_cast<int>(whole)
                                            : std::numeric_limits<int>::min();
}

}  // namespace

float inverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : clamp01((value - from) / (to - from));
}

int roundToInt(float value) {
    return toInt(std::nearbyint(value));
}

int floorToInt(float value) {
    return toInt(std::floor(value));
}

int ceilToInt(float value) {
    return toInt(std::ceil(value));
}

int truncateToInt(float value) {
    return toInt(std::trunc(value));
}

float repeat(float value, float length) {
    return clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float pingPong(float value, float length) {
    // With length 5, the value 7 stays 7 within the period of 10, lies 2 from its middle and gives
    // 3.
    return length - std::abs(repeat(value, length * 2.0f) - length);
}

float moveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + sign(to - from) * maxStep;
}

float deltaAngle(float from, float to) {
    const float turn = repeat(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

float lerpAngle(float from, float to, float t) {
    return from + deltaAngle(from, to) * clamp01(t);
}

bool approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The smallest normal float lets two zeros pass the strict comparison.
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

}  // namespace engine
