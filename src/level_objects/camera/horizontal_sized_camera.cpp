/*
 * Derives the camera's vertical size and angle from a fixed horizontal pair, on creation and again
 * after each frame, so a changed aspect ratio is picked up and values set directly on the camera
 * are overwritten. resetFromCamera runs the same conversion backwards.
 */
#include "level_objects/camera/horizontal_sized_camera.hpp"

#include "engine/render/camera.hpp"

namespace quillon {
namespace {

/// The angle of a view that is `factor` times as wide.
float widenedAngle(float degrees, float factor) {
    const float halfWidth = std::tan(degrees / 2.0f * engine::radiansPerDegree);
    return 2.0f * std::atan(halfWidth * factor) * engine::degreesPerRadian;
}

}  // namespace

void HorizontalSizedCamera::describe(engine::TypeBuilder<HorizontalSizedCamera>& type) {
    type.field("size", &HorizontalSizedCamera::size)
        .field("fieldOfView", &HorizontalSizedCamera::fieldOfView);
}
ENGINE_REGISTER(HorizontalSizedCamera);

void HorizontalSizedCamera::fit() {
    engine::Camera& camera = *component<engine::Camera>();
    aspect_ = camera.aspect();
    // At an aspect of 2, a size of 16 gives a half height of 8, and a horizontal angle of 90
    // degrees gives a vertical one of about 53.13.
    camera.orthographicSize = size / aspect_;
    camera.fieldOfView = widenedAngle(fieldOfView, 1.0f / aspect_);
}

void HorizontalSizedCamera::resetFromCamera() {
    const engine::Camera& camera = *component<engine::Camera>();
    aspect_ = camera.aspect();
    size = camera.orthographicSize * aspect_;
    fieldOfView = widenedAngle(camera.fieldOfView, aspect_);
}

}  // namespace quillon
