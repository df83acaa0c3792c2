/*
 * Gives small free helpers over scene objects, rotations, matrices and rays, which keep no state
 * of their own. The larger ones are built from the smaller: setLayerRecursively walks the list
 * that allTree makes, the MultiplyPoint2D overloads end in the one that returns a Vec2, and
 * localZPanelOffset joins InverseTransformRay to positionOnZPlane.
 */
#include "foundation/scene/extensions.hpp"

#include <cmath>

#include "engine/runtime/runtime.hpp"

namespace quillon::OrvexExtensionMethods {

using engine::Ray;
using engine::Transform;

void RemoveAllChildren(Transform& parent) {
    for (Transform* child : parent.children()) {
        engine::destroy(child->object());
    }
}

Ref<engine::SceneObject> instantiateTemplate(std::string_view path) {
    return engine::instantiate(engine::load<engine::SceneObject>(path));
}

// The root goes in first and then each child's whole branch: two children, the first with a child
// of its own, give root, first, grandchild, second.
std::vector<Ref<Transform>> allTree(Transform& root) {
    std::vector<Ref<Transform>> tree{Ref<Transform>(root)};
    for (Transform* child : root.children()) {
        const auto branch = allTree(*child);
        tree.insert(tree.end(), branch.begin(), branch.end());
    }
    return tree;
}

void setLayerRecursively(Transform& root, int layer) {
    for (const auto& transform : allTree(root)) {
        transform->object().setLayer(layer);
    }
}

void quitApp() {
    engine::quit();
}

// A quaternion holds half the angle, here with w first: a quarter turn, pi/2, gives the cosine and
// sine of pi/4, about 0.707 each.
Quat QuaternionFromZ(float rad) {
    return {std::cos(rad / 2), 0, 0, std::sin(rad / 2)};
}

void setZAngle(Transform& transform, float rad) {
    transform.setLocalRotation(QuaternionFromZ(rad));
}

// Undoes QuaternionFromZ and so expects a rotation about z alone. Doubling atan2 gives a range
// from -2 pi to 2 pi, not a single turn.
float getZAngle(const Transform& transform) {
    const Quat rotation = transform.localRotation();
    return 2 * std::atan2(rotation.z, rotation.w);
}

void setXAngle(Transform& transform, float rad) {
    transform.setLocalEulerAngles({rad * engine::degreesPerRadian, 0, 0});
}

void setYAngle(Transform& transform, float rad) {
    transform.setLocalEulerAngles({0, rad * engine::degreesPerRadian, 0});
}

void setLocalZ(Transform& transform, float z) {
    transform.setLocalPosition(engine::toVec3(transform.localPosition(), z));
}

Mat4 newPositionMatrix(Vec3 position) {
    return setPosition(Mat4(1), position);
}

Mat4 setPosition(Mat4 matrix, Vec3 position) {
    matrix[3] = Vec4(position, matrix[3].w);
    return matrix;
}

// The matrix's z column is left out, as if the point lay at z = 0.
Vec2 MultiplyPoint2D(const Mat4& matrix, float x, float y) {
    return {matrix[3].x + matrix[0].x * x + matrix[1].x * y,
            matrix[3].y + matrix[0].y * x + matrix[1].y * y};
}

// x and y travel by value, so the point can be both the input and the result.
void MultiplyPoint2D(const Mat4& matrix, Vec2& point) {
    MultiplyPoint2D(matrix, point.x, point.y, point);
}

void MultiplyPoint2D(const Mat4& matrix, Vec3& point) {
    MultiplyPoint2D(matrix, point.x, point.y, point);
}

void MultiplyPoint2D(const Mat4& matrix, float x, float y, Vec2& result) {
    result = MultiplyPoint2D(matrix, x, y);
}

void MultiplyPoint2D(const Mat4& matrix, float x, float y, Vec3& result) {
    result = engine::toVec3(MultiplyPoint2D(matrix, x, y), result.z);
}

// The product is complete before the first column is written, since `right` is also an operand.
void MultiplyMatrix3x3ResultOnRightSide(const Mat4& left, Mat4& right) {
    const glm::mat3 product = glm::mat3(left) * glm::mat3(right);
    for (int column = 0; column < 3; ++column) {
        right[column] = Vec4(product[column], right[column].w);
    }
}

Ray TransformRay(const Transform& transform, const Ray& ray) {
    return {transform.transformPoint(ray.origin), transform.transformDirection(ray.direction)};
}

Ray InverseTransformRay(const Transform& transform, const Ray& ray) {
    return {transform.inverseTransformPoint(ray.origin),
            transform.inverseTransformDirection(ray.direction)};
}

// The ray must not run parallel to the plane, as direction.z is the divisor. From z = 10 with a z
// direction of -2 the parameter is 5.
Vec3 positionOnZPlane(const Ray& ray) {
    return ray.at(-ray.origin.z / ray.direction.z);
}

Vec2 localZPanelOffset(const Transform& transform, const Ray& ray) {
    return positionOnZPlane(InverseTransformRay(transform, ray));
}

void gizmosDrawProjectile(float totalTime, float sampleTime, Vec3 velocity, Vec3 position,
                          Vec3 gravity, engine::FunctionRef<void(Vec3, Vec3)> drawLine) {
    const auto at = [&](float t) { return position + velocity * t + gravity * (0.5f * t * t); };
    // A sampleTime of 0 or less could never reach the end, so it draws nothing. With a total of 1
    // and samples of 0.25 the segments end at 0.25, 0.5 and 0.75.
    for (float t = sampleTime; sampleTime > 0 && t < totalTime; t += sampleTime) {
        drawLine(at(t - sampleTime), at(t));
    }
}

}  // namespace quillon::OrvexExtensionMethods
