#pragma once

#include <cmath>

#include "engine/fwd.hpp"
#include "engine/math/vector.hpp"

namespace engine::physics::detail {

/// Where a body stands.
struct Pose {
    Vec2 position{0.0f};
    float angle = 0.0f;  ///< Radians.

    bool operator==(const Pose&) const = default;
};

/// Maps the plane of one object into another space, with scale and shear.
struct Frame {
    Vec2 right{1.0f, 0.0f};
    Vec2 up{0.0f, 1.0f};
    Vec2 origin{0.0f};

    Vec2 operator()(Vec2 point) const { return origin + right * point.x + up * point.y; }
};

inline Vec2 turned(Vec2 v, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y};
}

/// False for NaN, and for sizes at which the solver's arithmetic would overflow.
inline bool sound(float value) {
    return std::abs(value) < 1e9f;
}

inline bool sound(Vec2 v) {
    return sound(v.x) && sound(v.y);
}

/// Logs the refusal when `isSound` is false.
bool accept(bool isSound, const Component& receiver, const char* what);

/// The pose that a transform shows. Mirroring does not change its angle.
Pose poseOf(const Component& component);
void showPosition(Component& component, Vec2 position);
void showAngle(Component& component, float radians);

/// From the component's own space into that of a body standing at `pose`.
Frame frameWithin(const Component& component, const Pose& pose);

/// How many ancestors the component's object has.
int depthOf(const Component& component);

}  // namespace engine::physics::detail
