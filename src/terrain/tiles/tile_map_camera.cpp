#include "terrain/tiles/tile_map_camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "foundation/scene/extensions.hpp"
#include "platform/singleton.hpp"

namespace quillon {

Ref<TileMapCam> TileMapCam::Shared() {
    Ref<TileMapCam>& shared = sharedRef<TileMapCam>();
    if (!shared) {
        const Ref<engine::Camera> camera = engine::Camera::main();
        shared = OrvexExtensionMethods::getOrAddComponent<TileMapCam>(*camera);
        shared->mainCam = camera;
    }
    return shared;
}

void TileMapCam::setPixelPerfecPosition(Vec3 position) {
    refreshProperties();
    const float halfHeight = static_cast<float>(engine::screen::height()) * 0.5f;
    if (lens_.isOrthographic) {
        mainCam->orthographicSize = halfHeight;
    } else {
        position.z = -(halfHeight - camOffset_.y) / camScale_.y;
    }
    setPosition(position);
}

Rect TileMapCam::getKadraj(float z) {
    refreshProperties();
    const Vec3 position = tr().position();
    const Vec2 half = camOffset_ + camScale_ * (z - position.z);
    return Rect::fromCorners(Vec2(position) - half, Vec2(position) + half);
}

void TileMapCam::refreshProperties() {
    const engine::Camera& camera = *mainCam;
    const Lens lens{camera.orthographic, camera.aspect(),
                    camera.orthographic ? camera.orthographicSize : camera.fieldOfView};
    if (std::exchange(lens_, lens) == lens) {
        return;
    }
    if (camera.orthographic) {
        camScale_ = {};
        camOffset_ = camera.halfSizeAt(0.0f);
    } else {
        const Vec3 toCorner = tr().inverseTransformDirection(camera.screenPointToRay({}).direction);
        camScale_ = -Vec2(toCorner) / toCorner.z;
        camOffset_ = {};
    }
}

void TileMapCam::describe(engine::TypeBuilder<TileMapCam>& type) {
    type.field("mainCam", &TileMapCam::mainCam);
}
ENGINE_REGISTER(TileMapCam);

}  // namespace quillon
