#pragma once

#include "foundation/core.hpp"

namespace quillon {

namespace ToomBoomToOrvex {

/// A node's place relative to its parent at one frame. Angles are in degrees.
struct Coordinates {
    float Pos_x = 0.0f;
    float Pos_y = 0.0f;
    float Pos_z = 0.0f;  ///< Larger is further in front.
    float Scale_x = 0.0f;
    float Scale_y = 0.0f;
    float Angle_z = 0.0f;
    float Skew = 0.0f;  ///< Leans the y axis toward +x.

    Vec3 position() const { return {Pos_x, Pos_y, Pos_z}; }
    void setPosition(Vec3 position);
    Vec2 scale() const { return {Scale_x, Scale_y}; }
    void setScale(Vec2 scale);
    Vec3 scale3() const { return {Scale_x, Scale_y, Scale_x}; }

    /// Field by field; angles do not wrap.
    Coordinates lerped(const Coordinates& target, float amount) const;
    Mat4 matrix() const;
    /// Writes only the 2D part and the depth.
    void toMatrix(Mat4& matrix) const;

    bool operator==(const Coordinates&) const = default;
};
using CoordinatesStruct = Coordinates;

}  // namespace ToomBoomToOrvex

/// A node matrix as it is kept for every frame. Node matrices are flat but for a depth, so only
/// the axes in the plane and the origin differ from those of the identity.
struct NodeMatrix {
    static NodeMatrix of(const Mat4& matrix) {
        return {Vec2(matrix[0]), Vec2(matrix[1]), Vec3(matrix[3])};
    }

    operator Mat4() const {
        Mat4 matrix(1.0f);
        matrix[0] = Vec4(right, 0.0f, 0.0f);
        matrix[1] = Vec4(up, 0.0f, 0.0f);
        matrix[3] = Vec4(origin, 1.0f);
        return matrix;
    }

    Vec2 right;
    Vec2 up;
    Vec3 origin;
};

/// From `frame` on a node shows drawing `index`; 0 is none. Also ToonBoomNode::DrawingKeyFrame.
struct DrawingKey {
    int frame = 0;
    int index = 0;
};

/// `from` with its 2D part blended toward `to`, and its axes then multiplied by `stretch`.
Mat4 blendNodeMatrices(const Mat4& from, const Mat4& to, float amount, float stretch = 1.0f);
/// `parent * local` for node matrices, which are flat but for a depth.
Mat4 chainNodeMatrices(const Mat4& parent, const Mat4& local);

}  // namespace quillon
