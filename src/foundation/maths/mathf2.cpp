/*
 * Solves launch velocities for a target given relative to the launch point, and offers helpers for
 * segments, angles and stepping. The fixed-elevation launches share one formula for horizontal
 * speed, from which the vertical part follows by the slope. The angle functions share one fold
 * into a half-open turn. Nothing is stored between calls; extra results go out through reference
 * parameters.
 */
#include "foundation/maths/mathf2.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"

namespace quillon::Mathf2 {

using engine::cross;
using engine::Vec2;
using engine::Vec3;

namespace {

// Solves height = slope * distance + g * distance² / (2 * speed²) for the speed. With g -10,
// distance 10, height 0 and slope 1 it gives the root of 50, about 7.07. Under downward gravity, a
// target above the line of launch makes the root's argument negative, hence NaN.
float horizontalSpeed(float distance, float height, float slope, float g) {
    return std::sqrt(0.5f * g * distance * distance / (height - slope * distance));
}

// For a half turn of 180, 270 becomes -90, while 180 itself stays.
float foldAngle(float angle, float halfTurn) {
    const float wrapped = engine::repeat(angle, 2 * halfTurn);
    return wrapped > halfTurn ? wrapped - 2 * halfTurn : wrapped;
}

}  // namespace

Vec3 projectilePower(Vec3 target, float sinAng, float cosAng, float g, float& magnitude,
                     float& time) {
    const float distance = std::hypot(target.x, target.z);
    const float slope = sinAng / cosAng;
    const float speed = horizontalSpeed(distance, target.y, slope, g);
    magnitude = speed / cosAng;
    time = distance / speed;
    // The x and z parts form a unit vector, so scaling by the horizontal speed makes y the
    // matching climb.
    return Vec3(target.x / distance, slope, target.z / distance) * speed;
}

Vec3 projectilePower(Vec3 target, float angle, float g, float& magnitude, float& time) {
    return projectilePower(target, std::sin(angle), std::cos(angle), g, magnitude, time);
}

Vec2 projectilePower2D(Vec2 target, float sinAng, float cosAng, float g) {
    const float slope = sinAng / cosAng;
    return Vec2(target.x > 0 ? 1 : -1, slope) *
           horizontalSpeed(std::abs(target.x), target.y, slope, g);
}

Vec2 projectilePower2DFromXVelocity(Vec2 target, float maxXVel, float g, float& time) {
    time = std::abs(target.x) / maxXVel;
    if (std::abs(g) > 0.0001f) {
        // Lengthens the flight to at least the time of a free fall over the target's height. For
        // target (1, -20), `maxXVel` 5 and g -10, the time rises from 0.2 to 2 and the launch is
        // level at (0.5, 0).
        time = std::max(time, std::sqrt(std::abs(2 * target.y / g)));
    }
    return {target.x / time, target.y / time - 0.5f * g * time};
}

bool LineIntersectsLine(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2, float& r, float& s) {
    // Zero means parallel lines, which count as not meeting even where they overlap.
    const float denominator = cross(p2 - p1, q2 - q1);
    if (denominator == 0) {
        r = 0;
        s = 0;
        return false;
    }
    r = cross(q2 - q1, p1 - q1) / denominator;
    s = cross(p2 - p1, p1 - q1) / denominator;
    return r >= 0 && r <= 1 && s >= 0 && s <= 1;
}

bool LineIntersectsRect(Vec2 p1, Vec2 p2, const engine::Rect& rect, Vec2& point) {
    const Vec2 bottomLeft{rect.x, rect.y};
    const Vec2 topRight{rect.x + rect.width, rect.y + rect.height};
    const Vec2 bottomRight{topRight.x, bottomLeft.y};
    const Vec2 topLeft{bottomLeft.x, topRight.y};

    float r = 0;
    float s = 0;
    const auto crosses = [&](Vec2 from, Vec2 to) {
        return LineIntersectsLine(p1, p2, from, to, r, s);
    };
    // `||` stops at the first edge crossed, so `r` still belongs to that edge below. Without a
    // crossing, as for a segment wholly inside, `point` has no meaning.
    const bool crossed = crosses(bottomRight, topRight) || crosses(bottomLeft, bottomRight) ||
                         crosses(topRight, topLeft) || crosses(topLeft, bottomLeft);
    point = p1 * (1 - r) + p2 * r;
    return crossed;
}

float Distance(Vec2 p1, Vec2 p2) {
    return glm::length(p1 - p2);
}

float normalizeRad(float rad) {
    return foldAngle(rad, engine::pi);
}

float normalizeDegree(float deg) {
    return foldAngle(deg, 180);
}

float LerpRad(float a, float b, float t) {
    // Folding the difference takes the shorter way round. The result itself isn't folded and may
    // leave (-pi, pi].
    return a + normalizeRad(b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vec2 addAngular(Vec2 a, Vec2 b) {
    // The sum formulas for cosine and sine, with x as cosine and y as sine; no trigonometric call
    // is needed.
    return {a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y};
}

float snap(float value, float snapValue) {
    // In the default rounding mode halves go to the even multiple: 2.5 snapped to 1 gives 2.
    return std::nearbyint(value / snapValue) * snapValue;
}

Vec2 snap(Vec2 value, float snapValue) {
    return {snap(value.x, snapValue), snap(value.y, snapValue)};
}

Vec3 snap(Vec3 value, float snapValue) {
    return {snap(Vec2(value), snapValue), snap(value.z, snapValue)};
}

float moveBy(float from, float to, float amount) {
    // `amount` is a distance and must not be negative: from 5 to 0 by 2 gives 3.
    return to < from ? std::max(to, from - amount) : std::min(to, from + amount);
}

Vec2 moveByV2(Vec2 from, Vec2 to, Vec2 amount) {
    return {moveBy(from.x, to.x, amount.x), moveBy(from.y, to.y, amount.y)};
}

float geometricRandomValue(float p) {
    // Solves 1 - (1 - p)^n = u for n, with u drawn at random. For p 0.5 and u 0.75 that is 2;
    // results aren't rounded to whole trials.
    return std::log(1 - engine::random::range(0.0f, 1.0f)) / std::log(1 - p);
}

}  // namespace quillon::Mathf2
