/*
 * Vector, rotation and matrix arithmetic on top of glm, with angles passed in degrees. The Vec2
 * and Vec3 overloads share templates. A direction that cannot be found comes back from normalized
 * as an exact zero, and angleAxis, rotationBetween and lookRotation test for that zero to choose
 * their fallback, so the two must change together.
 */
#include "engine/math/vector.hpp"

#include "engine/math/scalar.hpp"

namespace engine {

namespace {

constexpr float tiny = 1e-5f;

template <class V>
V normalizedOrZero(V v) {
    const float length = glm::length(v);
    return length > tiny ? v / length : V();
}

template <class V>
V clamped(V v, float maxLength) {
    // Comparing squares spares vectors that are short enough the square root.
    return lengthSquared(v) > maxLength * maxLength ? normalized(v) * maxLength : v;
}

template <class V>
V moved(V from, V to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The test for zero matters when maxStep is negative: the first test then fails, and equal
    // points would be divided by a zero distance.
    return distance <= maxStep || distance == 0.0f ? to : from + (to - from) / distance * maxStep;
}

float toPositiveDegrees(float radians) {
    const float degrees = radians * degreesPerRadian;
    constexpr float roundingError = 1e-4f;
    // Moves the negative half of the range up: -90 becomes 270. A tiny negative left by rounding,
    // such as -0.00005, becomes 0 instead of jumping to nearly 360.
    return degrees < -roundingError ? degrees + 360.0f : std::max(degrees, 0.0f);
}

}  // namespace

Vec2 normalized(Vec2 v) {
    return normalizedOrZero(v);
}

Vec3 normalized(Vec3 v) {
    return normalizedOrZero(v);
}

float lengthSquared(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

float lengthSquared(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vec2 clampLength(Vec2 v, float maxLength) {
    return clamped(v, maxLength);
}

Vec3 clampLength(Vec3 v, float maxLength) {
    return clamped(v, maxLength);
}

Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    return moved(from, to, maxStep);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    return moved(from, to, maxStep);
}

bool approximately(Vec2 a, Vec2 b) {
    return lengthSquared(a - b) < tiny * tiny;
}

bool approximately(Vec3 a, Vec3 b) {
    return lengthSquared(a - b) < tiny * tiny;
}

bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec2 rotated(Vec2 v, float degrees) {
    const float sine = std::sin(degrees * radiansPerDegree);
    const float cosine = std::cos(degrees * radiansPerDegree);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

float angleBetween(Vec2 a, Vec2 b) {
    return std::abs(signedAngle(a, b));
}

// The lengths of both vectors cancel in atan2, so neither needs to be normalised, and small angles
// keep the precision that an arc cosine would lose.
float angleBetween(Vec3 a, Vec3 b) {
    // Adding zero turns -0 into 0, for which atan2 would answer half a turn.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f) * degreesPerRadian;
}

float signedAngle(Vec2 from, Vec2 to) {
    // From (-1, 0) to (1, 0) the cross product is -0, which would give -180; adding zero makes it
    // 180.
    return std::atan2(cross(from, to) + 0.0f, glm::dot(from, to) + 0.0f) * degreesPerRadian;
}

Quat fromEuler(Vec3 degrees) {
    const Quat roll = angleAxis(degrees.z, {0.0f, 0.0f, 1.0f});
    if (degrees.x == 0.0f && degrees.y == 0.0f) {
        return roll;
    }
    // The right-hand factor of a quaternion product acts first, so this reads in reverse order of
    // turning.
    return angleAxis(degrees.y, {0.0f, 1.0f, 0.0f}) * angleAxis(degrees.x, {1.0f, 0.0f, 0.0f}) *
           roll;
}

Vec3 toEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // For this order of turns, column 2 row 1 holds minus the sine of the pitch. Rounding can
    // carry it just past 1, where asin would give NaN.
    const float sinPitch = clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = toPositiveDegrees(std::asin(sinPitch));
    // Looking straight up or down, yaw and roll are one turn, which yaw is given.
    if (std::abs(sinPitch) > 0.999999f) {
        return {pitch, toPositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0.0f};
    }
    // Both terms of each atan2 carry the cosine of the pitch, which cancels as long as it is not
    // close to zero; the branch above takes those cases.
    return {pitch, toPositiveDegrees(std::atan2(m[2][0], m[2][2])),
            toPositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat angleAxis(float degrees, Vec3 axis) {
    axis = normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(degrees * radiansPerDegree, axis);
}

Quat rotationBetween(Vec3 from, Vec3 to) {
    from = normalized(from);
    to = normalized(to);
    Vec3 axis = normalized(glm::cross(from, to));
    // Parallel directions have no cross product. The helper, less its part along `from`, gives a
    // perpendicular axis: from (1, 0, 0) to (-1, 0, 0) it is z, turned by 180. For equal
    // directions the angle is 0 and the axis does not matter.
    if (axis == Vec3()) {
        const Vec3 helper =
            std::abs(from.z) < 0.9f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
        axis = helper - from * glm::dot(helper, from);
    }
    return angleAxis(angleBetween(from, to), axis);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    forward = normalized(forward);
    const Vec3 right = normalized(glm::cross(up, forward));
    // Reached when `up` is zero or parallel to `forward`, or `forward` is zero, which ends as the
    // identity.
    if (right == Vec3()) {
        return rotationBetween({0.0f, 0.0f, 1.0f}, forward);
    }
    // The up column is rebuilt from the other two, so `up` need not be at right angles to
    // `forward`.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat nlerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the
    // negated `to` is nearer, hence -t.
    return glm::normalize(from * (1.0f - t) + to * (glm::dot(from, to) < 0.0f ? -t : t));
}

// Each of the first three columns is a rotated axis times its scale. The formula does not divide
// by the quaternion's length, so `rotation` must be normalised.
Mat4 compose(Vec3 position, Quat rotation, Vec3 scale) {
    const auto [x, y, z, w] = std::array{rotation.x, rotation.y, rotation.z, rotation.w};
    // clang-format off
    return {(1 - 2 * (y * y + z * z)) * scale.x, 2 * (x * y + w * z) * scale.x, 2 * (x * z - w * y) * scale.x, 0.0f,
            2 * (x * y - w * z) * scale.y, (1 - 2 * (x * x + z * z)) * scale.y, 2 * (y * z + w * x) * scale.y, 0.0f,
            2 * (x * z + w * y) * scale.z, 2 * (y * z - w * x) * scale.z, (1 - 2 * (x * x + y * y)) * scale.z, 0.0f,
            position.x, position.y, position.z, 1.0f};
    // clang-format on
}

// Row 3 of the matrix is ignored and nothing is divided by w, so this does not suit a perspective
// matrix.
Vec3 transformPoint(const Mat4& matrix, Vec3 point) {
    return transformVector(matrix, point) + Vec3(matrix[3]);
}

Vec3 transformVector(const Mat4& matrix, Vec3 vector) {
    const Vec4& right = matrix[0];
    const Vec4& up = matrix[1];
    const Vec4& forward = matrix[2];
    return {right.x * vector.x + up.x * vector.y + forward.x * vector.z,
            right.y * vector.x + up.y * vector.y + forward.y * vector.z,
            right.z * vector.x + up.z * vector.y + forward.z * vector.z};
}

}  // namespace engine
