#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A plane in front of the main camera, with its origin at the bottom left corner of the view.
class Layer : public engine::Component {
public:
    float z = 0.0f;  ///< Write `setZ` to move the plane too.
    Vec2 size;       ///< Of the view at that depth.

    float Z() const { return z; }
    void setZ(float depth);
    Vec2 MousePosition() const { return mPos_; }
    /// From pixels to the plane's units.
    Vec2 convertMousePos(Vec2 screenPosition) const;

    /// In the camera's space.
    static Vec3 getLeftBottomCornerPos(const engine::Camera& camera, float z, Vec3 offset = {});
    static Vec2 screenSize();
    static float aspect(const engine::Camera& camera);

    static void describe(engine::TypeBuilder<Layer>& type);

private:
    void whenCreated() override { setZ(z); }
    void eachFrame() override;

    Vec2 mPos_;
};

/// An element on a Layer.
class GUIComponent : public engine::Component {
public:
    Ref<Layer> parent;
    Rect bounds;  ///< About its local position.

    /// Gives the mouse's offset from the element, and answers whether that is inside it.
    bool mouseOffset(Vec2& offset, Vec2 mousePosition) const;

    static void describe(engine::TypeBuilder<GUIComponent>& type);
};

}  // namespace quillon
