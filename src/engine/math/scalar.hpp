#pragma once

#include <cmath>
#include <limits>

namespace engine {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float degreesPerRadian = 180.0f / pi;
inline constexpr float radiansPerDegree = pi / 180.0f;
inline constexpr float infinity = std::numeric_limits<float>::infinity();
/// NaN, which stands for a number that has not been set.
inline constexpr float notSet = std::numeric_limits<float>::quiet_NaN();

/// Unlike std::clamp this bears `low` > `high`. NaN passes through.
template <class T>
constexpr T clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

/// For numbers, vectors and colours.
template <class T>
constexpr T lerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
/// `t` is clamped to 0..1.
template <class T>
constexpr T lerp(const T& from, const T& to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float inverseLerp(float from, float to, float value);

/// 1 for zero and above, else -1.
constexpr float sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// Halves go to the even neighbour. Like the three below, NaN and what does not fit give INT_MIN.
int roundToInt(float value);
int floorToInt(float value);
int ceilToInt(float value);
int truncateToInt(float value);

/// Floored modulo: the result lies in 0..length for negative values too.
float repeat(float value, float length);
/// Goes from 0 to `length` and back, for ever.
float pingPong(float value, float length);
float moveTowards(float from, float to, float maxStep);
/// The shortest turn between two angles, in degrees: -180..180.
float deltaAngle(float from, float to);
float lerpAngle(float from, float to, float t);
/// Equal but for rounding errors.
bool approximately(float a, float b);

}  // namespace engine
