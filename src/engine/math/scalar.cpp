#include "engine/math/scalar.hpp"

#include <algorithm>

namespace engine {

namespace {

int toInt(float whole) {
    constexpr float limit = 2147483648.0f;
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

float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(smoothTime, 0.0001f);
    const float stiffness = 2.0f / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = clamp(from - to, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + stiffness * offset) * deltaTime;
    velocity = (velocity - stiffness * drift) * decay;

    const float next = from - offset + (offset + drift) * decay;
    if ((to > from) == (next > to) && deltaTime > 0.0f) {
        velocity = 0.0f;
        return to;
    }
    return next;
}

bool approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

}  // namespace engine
