/*
 * Keeps a shared list of the running cameras and turns each one's settings into matrices, culling
 * planes and point conversions. Cameras join the list when enabled and leave it when disabled, and
 * both `main` and `all` read from it. View and projection matrices are built anew on every call
 * from the transform and fields, so a changed field takes effect at once. Conversions between
 * pixels and the world go through viewport coordinates, whose z stays a distance along the view.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

#include "engine/math/sort.hpp"
#include "engine/render/material.hpp"
#include "engine/render/screen.hpp"

namespace engine {
namespace {

constexpr std::string_view mainTag = "MainCamera";

struct RunningCameras {
    std::vector<Ref<Camera>> inOrderOfStarting;
};

Ref<Camera> taggedAmong(const std::vector<Ref<Camera>>& cameras) {
    const auto found = std::ranges::find_if(
        cameras, [](const Ref<Camera>& camera) { return camera->object().tag() == mainTag; });
    return found == cameras.end() ? nullptr : *found;
}

}  // namespace

// Each plane is the matrix's fourth row plus or minus one of the first three, so that a point is
// inside where the result is not negative. Plane 3, for example, has side -1 and row 1, which
// gives w - y >= 0. The planes are not normalized, as `touches` needs only the sign.
Frustum::Frustum(const Mat4& viewProjection) {
    for (int plane = 0; plane < 6; ++plane) {
        const float side = plane % 2 == 0 ? 1.0f : -1.0f;
        for (int column = 0; column < 4; ++column) {
            planes_[plane][column] =
                viewProjection[column][3] + side * viewProjection[column][plane / 2];
        }
    }
}

bool Frustum::touches(const Bounds& box) const {
    for (const float* plane : planes_) {
        const float distance =
            plane[0] * box.center.x + plane[1] * box.center.y + plane[2] * box.center.z + plane[3];
        // The box's full extent towards the plane, halved below because `distance` is taken from
        // its centre.
        const float span = std::abs(plane[0] * box.size.x) + std::abs(plane[1] * box.size.y) +
                           std::abs(plane[2] * box.size.z);
        // Negated so that a NaN, which fails every comparison, counts as outside.
        if (!(distance + span / 2.0f >= 0.0f)) {
            return false;
        }
    }
    return true;
}

Ref<Camera> Camera::main() {
    const std::vector<Ref<Camera>>& running = shared<RunningCameras>().inOrderOfStarting;
    if (!running.empty()) {
        const Ref<Camera> tagged = taggedAmong(running);
        return tagged ? tagged : running.front();
    }
    // Whoever asks may have been created before the camera.
    const std::vector<Ref<Camera>> present = findComponents<Camera>();
    const Ref<Camera> tagged = taggedAmong(present);
    // With no camera at all, `tagged` is null and is returned, which keeps `front` off an empty
    // list.
    return tagged || present.empty() ? tagged : present.front();
}

std::vector<Ref<Camera>> Camera::all() {
    std::vector<Ref<Camera>> cameras;
    all(cameras);
    return cameras;
}

void Camera::all(std::vector<Ref<Camera>>& cameras) {
    const std::vector<Ref<Camera>>& running = shared<RunningCameras>().inOrderOfStarting;
    cameras.assign(running.begin(), running.end());
    // Sorts the caller's copy: the shared list must stay in order of starting, as `main` falls
    // back on its first entry.
    stableSortFew(cameras, [](const Ref<Camera>& camera) { return camera->order; });
}

void Camera::whenEnabled() {
    shared<RunningCameras>().inOrderOfStarting.emplace_back(this);
}

void Camera::whenDisabled() {
    std::erase(shared<RunningCameras>().inOrderOfStarting, this);
}

Rect Camera::pixelRect() const {
    const Vec2 size = screen::size();
    return Rect::fromCorners(viewport.min() * size, viewport.max() * size);
}

float Camera::aspect() const {
    // A viewport without area keeps the screen's aspect instead of dividing by zero.
    const bool hasArea = viewport.width > 0.0f && viewport.height > 0.0f;
    return screen::aspect() * (hasArea ? viewport.width / viewport.height : 1.0f);
}

// An orthographic view ignores the distance. With a 60 degree field of view, half the height at
// distance 10 is 10 * tan(30°), about 5.77.
Vec2 Camera::halfSizeAt(float distance) const {
    const float halfHeight =
        orthographic ? orthographicSize : distance * std::tan(fieldOfView * radiansPerDegree / 2);
    return {halfHeight * aspect(), halfHeight};
}

// Undoes the object's rotation and position; the conjugate of a unit quaternion is its inverse.
Mat4 Camera::viewMatrix() const {
    const Quat undo = glm::conjugate(transform().rotation());
    Mat4 view = compose(undo * -transform().position(), undo, Vec3(1.0f));
    for (int column = 0; column < 4; ++column) {
        // Flips z, so a point 5 ahead of the camera ends up at -5.
        view[column][2] = -view[column][2];
    }
    return view;
}

Mat4 Camera::projection() const {
    if (customProjection_) {
        return *customProjection_;
    }
    const Vec2 half = halfSizeAt(nearClip);
    return orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::frustum(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec3 Camera::worldToViewport(Vec3 point) const {
    const Vec4 inView = viewMatrix() * Vec4(point, 1.0f);
    const Vec4 clip = projection() * inView;
    // A point with w of 0 has no projection and is put at the viewport's centre.
    const Vec2 centered = clip.w == 0.0f ? Vec2() : Vec2(clip) / clip.w;
    return toVec3((centered + 1.0f) / 2.0f, -inView.z);
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    const Vec3 inViewport = worldToViewport(point);
    const Rect pixels = pixelRect();
    return toVec3(pixels.min() + Vec2(inViewport) * pixels.size(), inViewport.z);
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    // Solved directly: inverting a perspective matrix loses too many digits.
    const Mat4 matrix = projection();
    // The point on the view's axis at this depth yields the w to undo the division by, and the
    // shift of an off-centre projection.
    const Vec4 onAxis = matrix * Vec4(0.0f, 0.0f, -point.z, 1.0f);
    const Vec2 clip = (Vec2(point) * 2.0f - 1.0f) * onAxis.w;
    // Only the two diagonal scales are undone, so a custom projection must not mix x and y. With x
    // = 0.75, w = 10, no shift and a scale of 1, clip x is 5 and so is the result.
    const Vec2 inView = (clip - Vec2(onAxis)) / Vec2(matrix[0][0], matrix[1][1]);
    return transform().position() + transform().rotation() * toVec3(inView, point.z);
}

Vec3 Camera::screenToWorld(Vec3 point) const {
    return viewportToWorld(toVec3(screenToViewport(point), point.z));
}

Ray Camera::viewportPointToRay(Vec2 point) const {
    const Vec3 origin = viewportToWorld(toVec3(point, nearClip));
    // Subtracting two unprojected points suits both kinds of projection: orthographic rays come
    // out parallel.
    return {origin, normalized(viewportToWorld(toVec3(point, farClip)) - origin)};
}

Ray Camera::screenPointToRay(Vec2 point) const {
    return viewportPointToRay(screenToViewport(point));
}

Vec2 Camera::screenToViewport(Vec2 point) const {
    const Rect pixels = pixelRect();
    // At least one pixel is assumed, so that an empty viewport does not divide by zero.
    return (point - pixels.min()) / glm::max(pixels.size(), Vec2(1.0f));
}

void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("viewport", &Camera::viewport)
        .field("clear", &Camera::clear)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("order", &Camera::order)
        .field("postMaterial", &Camera::postMaterial);
}
ENGINE_REGISTER(Camera);

}  // namespace engine
