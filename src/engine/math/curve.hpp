#pragma once

#include <vector>

#include "engine/fwd.hpp"
#include "engine/math/color.hpp"

namespace engine {

/// A cubic Hermite curve through keys in order of time.
///
/// Authored as a list of keys, or as {keys, wrap, preWrap, postWrap, smooth}. A key is
/// [time, value] (straight lines, or rounded with `smooth: true`), [time, value, slope] or
/// [time, value, inSlope, outSlope]. An infinite slope holds the value until the next key.
struct Curve {
    enum class Wrap { Clamp, Loop, PingPong };

    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
    };

    std::vector<Key> keys;
    Wrap preWrap = Wrap::Clamp;
    Wrap postWrap = Wrap::Clamp;

    static Curve linear(float fromTime, float fromValue, float toTime, float toValue);
    static Curve easeInOut(float fromTime, float fromValue, float toTime, float toValue);

    /// 0 when there are no keys.
    float evaluate(float time) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    void readFrom(const Node& node, Reader& reader);
};

/// Colours blended along 0..1. Authored as a list of [position, colour], or as one colour.
struct Gradient {
    struct Stop {
        float position = 0.0f;
        Color color;
    };

    std::vector<Stop> stops;

    /// White when there are no stops.
    Color evaluate(float position) const;

    void readFrom(const Node& node, Reader& reader);
};

}  // namespace engine
