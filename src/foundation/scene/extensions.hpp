#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/collision.hpp"
#include "foundation/core.hpp"

namespace quillon::OrvexExtensionMethods {

// Small operations on the engine's objects that are wanted all over the game.

inline void DestroySelf(engine::Object* object) {
    engine::destroy(object);
}
inline void DestroyObj(engine::Object* object) {
    engine::destroy(object);
}
void RemoveAllChildren(engine::Transform& parent);

template <class T>
Ref<T> LoadResource(std::string_view path) {
    return engine::load<T>(path);
}
using engine::instantiate;
Ref<engine::SceneObject> instantiateTemplate(std::string_view path);

template <class T>
Ref<T> getOrAddComponent(const engine::Component& sibling) {
    const Ref<T> present = sibling.component<T>();
    return present ? present : sibling.addComponent<T>();
}

/// The transform and all below it, depth first.
std::vector<Ref<engine::Transform>> allTree(engine::Transform& root);
void setLayerRecursively(engine::Transform& root, int layer);
void quitApp();

// Angles here are local, and in radians.

Quat QuaternionFromZ(float rad);
void setZAngle(engine::Transform& transform, float rad);
float getZAngle(const engine::Transform& transform);
/// These two clear the rotation about the other axes.
void setXAngle(engine::Transform& transform, float rad);
void setYAngle(engine::Transform& transform, float rad);
void setLocalZ(engine::Transform& transform, float z);

void setAlpha(engine::ui::Graphic& graphic, float alpha);
bool ScreenPointToLocalPointInRectangle(const engine::ui::Box& box, Vec2 screenPoint,
                                        const engine::Camera* camera, Vec2& point);
inline Vec2 getSize(const Rect& rect) {
    return rect.size();
}

/// These answer null when the player has no such clip.
engine::ClipState* PlayState(engine::ClipPlayer& player, std::string_view clip);
engine::ClipState* CrossFadeState(engine::ClipPlayer& player, std::string_view clip,
                                  float fadeLength);

// Matrices as 2D transforms.

Mat4 newPositionMatrix(Vec3 position);
Mat4 setPosition(Mat4 matrix, Vec3 position);
inline Vec3 getPosition(const Mat4& matrix) {
    return matrix[3];
}
inline float Z(const Mat4& matrix) {
    return matrix[3].z;
}
Vec2 MultiplyPoint2D(const Mat4& matrix, float x, float y);
void MultiplyPoint2D(const Mat4& matrix, Vec2& point);
void MultiplyPoint2D(const Mat4& matrix, float x, float y, Vec2& result);
/// These two leave z as it is.
void MultiplyPoint2D(const Mat4& matrix, Vec3& point);
void MultiplyPoint2D(const Mat4& matrix, float x, float y, Vec3& result);
/// Only the upper left 3x3 block of `right` is replaced.
void MultiplyMatrix3x3ResultOnRightSide(const Mat4& left, Mat4& right);

engine::Ray TransformRay(const engine::Transform& transform, const engine::Ray& ray);
engine::Ray InverseTransformRay(const engine::Transform& transform, const engine::Ray& ray);
/// Where the ray meets the plane z = 0.
Vec3 positionOnZPlane(const engine::Ray& ray);
/// The same in a transform's own space.
Vec2 localZPanelOffset(const engine::Transform& transform, const engine::Ray& ray);

Vec2 getOffset(const engine::Collider& collider);
void setOffset(engine::Collider& collider, Vec2 offset);
Vec2 getPosition(const engine::Body& body);

/// At most 20 contacts, in a buffer that the next call overwrites.
std::span<const engine::ContactPoint> getContactsEasyNonAlloc(const engine::Collision& collision);
std::span<const engine::ContactPoint> getContactsEasyNonAlloc(const engine::Body& body);

/// Puts the connected anchor where the joint's own anchor is now, so that it holds this pose.
void configureConnectedAnchor(engine::Joint& joint, const engine::Body& jointsBody);

/// Hands the segments of a ballistic path to `drawLine`.
void gizmosDrawProjectile(float totalTime, float sampleTime, Vec3 velocity, Vec3 position,
                          Vec3 gravity, engine::FunctionRef<void(Vec3, Vec3)> drawLine);

}  // namespace quillon::OrvexExtensionMethods
