#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// x runs right, y up and z away from the viewer. Vectors start as zero, and rotations and matrices
// as the identity. A Vec3 narrows to a Vec2 by itself. Use glm::length, distance, dot and cross.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;  ///< Constructed as (w, x, y, z).
using Mat4 = glm::mat4;  ///< Indexed as [column][row]; the translation is column 3.

inline Vec3 toVec3(Vec2 v, float z = 0.0f) {
    return {v.x, v.y, z};
}

/// A vector too short to have a direction gives zero.
Vec2 normalized(Vec2 v);
Vec3 normalized(Vec3 v);
float lengthSquared(Vec2 v);
float lengthSquared(Vec3 v);
Vec2 clampLength(Vec2 v, float maxLength);
Vec3 clampLength(Vec3 v, float maxLength);
Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
/// Closer together than 0.00001.
bool approximately(Vec2 a, Vec2 b);
bool approximately(Vec3 a, Vec3 b);
bool isFinite(Vec2 v);
bool isFinite(Vec3 v);

/// The z of the 3D cross product.
inline float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
/// Turned counter-clockwise.
Vec2 rotated(Vec2 v, float degrees);
/// In degrees, 0..180; 0 when either is zero.
float angleBetween(Vec2 a, Vec2 b);
float angleBetween(Vec3 a, Vec3 b);
/// In degrees, counter-clockwise from `from`: -180..180.
float signedAngle(Vec2 from, Vec2 to);

/// Turns about z, then x, then y.
Quat fromEuler(Vec3 degrees);
/// Each angle lies in 0..360.
Vec3 toEuler(Quat rotation);
Quat angleAxis(float degrees, Vec3 axis);
/// The shortest turn from one direction to another; opposite ones in the xy plane turn about z.
Quat rotationBetween(Vec3 from, Vec3 to);
/// Points +z along `forward`.
Quat lookRotation(Vec3 forward, Vec3 up = {0.0f, 1.0f, 0.0f});
/// Normalised interpolation the short way round; `t` is not clamped.
Quat nlerp(Quat from, Quat to, float t);

/// Scales, then rotates, then moves.
Mat4 compose(Vec3 position, Quat rotation, Vec3 scale);
Vec3 transformPoint(const Mat4& matrix, Vec3 point);
Vec3 transformVector(const Mat4& matrix, Vec3 vector);

}  // namespace engine
