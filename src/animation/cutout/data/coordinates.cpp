/*
 * Turns a node's place, given as position, scale, angle and skew, into a flat 4x4 matrix, and
 * blends or chains such matrices. Poses can be blended field by field before the matrix is built,
 * or afterwards on the finished matrices. Columns 0 and 1 are the axes in the plane and column 3
 * is the origin, whose z is a depth.
 */
#include "animation/cutout/data/coordinates.hpp"

namespace quillon {
namespace {

float blend(float from, float to, float amount) {
    return from + (to - from) * amount;
}

}  // namespace

namespace ToomBoomToOrvex {

void Coordinates::setPosition(Vec3 position) {
    Pos_x = position.x;
    Pos_y = position.y;
    Pos_z = position.z;
}

void Coordinates::setScale(Vec2 scale) {
    Scale_x = scale.x;
    Scale_y = scale.y;
}

Coordinates Coordinates::lerped(const Coordinates& target, float amount) const {
    return {blend(Pos_x, target.Pos_x, amount),     blend(Pos_y, target.Pos_y, amount),
            blend(Pos_z, target.Pos_z, amount),     blend(Scale_x, target.Scale_x, amount),
            blend(Scale_y, target.Scale_y, amount), blend(Angle_z, target.Angle_z, amount),
            blend(Skew, target.Skew, amount)};
}

Mat4 Coordinates::matrix() const {
    // toMatrix writes seven entries and leaves the others alone, so they have to start as the
    // identity's.
    static const Mat4 identity;
    Mat4 result = identity;
    toMatrix(result);
    return result;
}

void Coordinates::toMatrix(Mat4& matrix) const {
    const float angle = Angle_z * engine::radiansPerDegree;
    // Without skew this is the negated angle, which gives a plain rotation: at 90 degrees and
    // scale 1, right is (0, 1) and up is (-1, 0).
    const float lean = (Skew - Angle_z) * engine::radiansPerDegree;
    matrix[0].x = std::cos(angle) * Scale_x;
    matrix[0].y = std::sin(angle) * Scale_x;
    matrix[1].x = std::sin(lean) * Scale_y;
    matrix[1].y = std::cos(lean) * Scale_y;
    matrix[3].x = Pos_x;
    matrix[3].y = Pos_y;
    matrix[3].z = Pos_z;
}

}  // namespace ToomBoomToOrvex

Mat4 blendNodeMatrices(const Mat4& from, const Mat4& to, float amount, float stretch) {
    Mat4 result = from;
    for (const int index : {0, 1, 3}) {
        // The origin is blended but not stretched, and its z stays that of `from`.
        const float factor = index == 3 ? 1.0f : stretch;
        Vec4& column = result[index];
        column.x = blend(column.x, to[index].x, amount) * factor;
        column.y = blend(column.y, to[index].y, amount) * factor;
    }
    return result;
}

Mat4 chainNodeMatrices(const Mat4& parent, const Mat4& local) {
    const Vec4& right = parent[0];
    const Vec4& up = parent[1];
    Mat4 result = local;
    for (const int index : {0, 1, 3}) {
        Vec4& column = result[index];
        // The old x is kept because the y below still needs it after column.x is overwritten.
        const float x = column.x;
        column.x = right.x * x + up.x * column.y;
        column.y = right.y * x + up.y * column.y;
    }
    Vec4& origin = result[3];
    origin.x += parent[3].x;
    origin.y += parent[3].y;
    origin.z += parent[3].z;
    return result;
}

}  // namespace quillon
