#pragma once

#include "engine/math/geometry.hpp"
#include "engine/math/vector.hpp"

/// Ballistics, intersections, angles and stepping. Gravity `g` is signed: negative pulls down.
namespace quillon::Mathf2 {

/// The launch velocity, at a given elevation, that passes through `target`. NaN when out of reach.
engine::Vec3 projectilePower(engine::Vec3 target, float sinAng, float cosAng, float g,
                             float& magnitude, float& time);
engine::Vec3 projectilePower(engine::Vec3 target, float angle, float g, float& magnitude,
                             float& time);
engine::Vec2 projectilePower2D(engine::Vec2 target, float sinAng, float cosAng, float g);

/// The launch velocity that reaches `target` without going faster than `maxXVel` sideways.
engine::Vec2 projectilePower2DFromXVelocity(engine::Vec2 target, float maxXVel, float g,
                                            float& time);

/// Whether two segments meet. `r` and `s` tell where their lines do, as fractions of each.
bool LineIntersectsLine(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2,
                        float& r, float& s);

/// The point is on the first edge crossed in the order right, bottom, top, left; not the nearest.
bool LineIntersectsRect(engine::Vec2 p1, engine::Vec2 p2, const engine::Rect& rect,
                        engine::Vec2& point);

float Distance(engine::Vec2 p1, engine::Vec2 p2);

float normalizeRad(float rad);     ///< Into (-pi, pi].
float normalizeDegree(float deg);  ///< Into (-180, 180].
float LerpRad(float a, float b, float t);

/// Adds the angles of two unit vectors.
engine::Vec2 addAngular(engine::Vec2 a, engine::Vec2 b);

float snap(float value, float snapValue);
engine::Vec2 snap(engine::Vec2 value, float snapValue);
engine::Vec3 snap(engine::Vec3 value, float snapValue);

/// One step toward `to` that never passes it.
float moveBy(float from, float to, float amount);
engine::Vec2 moveByV2(engine::Vec2 from, engine::Vec2 to, engine::Vec2 amount);

/// A random number of trials until the first success, each having the chance `p`.
float geometricRandomValue(float p);

}  // namespace quillon::Mathf2
