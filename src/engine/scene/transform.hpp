#pragma once

#include <span>
#include <string_view>

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// An object's place in the tree and in space. Names without "local" are in world space.
/// A position, rotation or scale that is not finite is refused with a log line.
class Transform final : public Component {
public:
    enum class Keep { World, Local };

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    /// The product of the scales down the tree, signs included.
    Vec3 worldScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setEulerAngles(Vec3 degrees);

    // These leave z as it is.
    void setPosition2D(Vec2 position);
    void setLocalPosition2D(Vec2 position);

    // The axes follow the rotation alone: a negative scale does not flip them.
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
    void setRight(Vec3 direction);
    void setUp(Vec3 direction);
    void lookAt(Vec3 point, Vec3 up = {0.0f, 1.0f, 0.0f});

    const Mat4& localToWorld() const;
    Vec3 transformPoint(Vec3 point) const;
    Vec3 inverseTransformPoint(Vec3 point) const;
    /// Rotates and scales.
    Vec3 transformVector(Vec3 vector) const;
    Vec3 inverseTransformVector(Vec3 vector) const;
    /// Only rotates.
    Vec3 transformDirection(Vec3 direction) const;
    Vec3 inverseTransformDirection(Vec3 direction) const;

    Ref<Transform> parent() const { return parent_; }
    Transform& root();
    /// None makes it a root. Throws when that would close a loop.
    void setParent(Transform* parent, Keep keep = Keep::World);
    /// True for `ancestor` itself too.
    bool isUnder(const Transform& ancestor) const;

    /// Not to be walked while children come or go.
    std::span<Transform* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;
    /// By names, as "arm/hand".
    Ref<Transform> find(std::string_view path) const;
    void setSiblingIndex(int index);
    void moveToLastSibling();

    static void describe(TypeBuilder<Transform>& type);

private:
    friend class SceneObject;
    friend class SceneState;
    friend class TreeCopier;

    SlotVector<Transform*>* siblings() const;
    void detach();
    void markMoved();
    bool accepts(bool finite, const char* what) const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    SlotVector<Transform*> children_;
    mutable Mat4 localToWorld_;
    mutable bool stale_ = true;
};

}  // namespace engine
