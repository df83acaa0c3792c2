#pragma once

#include <array>
#include <optional>

#include "engine/core.hpp"

namespace engine {

/// The six planes round what a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    /// A box that is not finite is never inside.
    bool touches(const Bounds& box) const;

private:
    float planes_[6][4];
};

/// A view of the scene along its object's +z. Screen points are in pixels from the bottom left,
/// and viewport points run from 0 to 1; the z of both is the distance along the view.
class Camera : public Component {
public:
    /// What is wiped before it draws. Any other number counts as SolidColor.
    enum class Clear { Sky = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };

    float fieldOfView = 60.0f;  ///< Vertical, in degrees.
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< Half the height of the view.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  ///< As fractions of the screen.
    Clear clear = Clear::SolidColor;
    Color backgroundColor = Color::black();
    LayerMask cullingMask = ~0;
    float order = 0.0f;  ///< Cameras draw from the lowest to the highest.
    /// When set, the finished picture is drawn again through it, as its main texture.
    Ref<Material> postMaterial;

    /// The active camera whose object is tagged "MainCamera", or else the first; none without any.
    static Ref<Camera> main();
    /// The running ones, in drawing order.
    static std::vector<Ref<Camera>> all();
    /// The same, into a list whose room is kept.
    static void all(std::vector<Ref<Camera>>& cameras);

    /// The viewport in pixels.
    Rect pixelRect() const;
    /// The viewport's width over its height.
    float aspect() const;
    /// Half the width and height of the view at a distance.
    Vec2 halfSizeAt(float distance) const;

    /// Into a space that looks along -z, as projections expect. Scale is ignored.
    Mat4 viewMatrix() const;
    Mat4 projection() const;
    /// Takes the place of the field of view, size, aspect and clip planes.
    void setProjection(const Mat4& projection) { customProjection_ = projection; }
    Frustum frustum() const { return Frustum(projection() * viewMatrix()); }

    Vec3 worldToViewport(Vec3 point) const;
    Vec3 worldToScreen(Vec3 point) const;
    Vec3 viewportToWorld(Vec3 point) const;
    Vec3 screenToWorld(Vec3 point) const;
    /// From the near plane, with a direction of length 1.
    Ray viewportPointToRay(Vec2 point) const;
    Ray screenPointToRay(Vec2 point) const;

    static void describe(TypeBuilder<Camera>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;

    Vec2 screenToViewport(Vec2 point) const;

    std::optional<Mat4> customProjection_;
};

}  // namespace engine
