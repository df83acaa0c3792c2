#include "engine/render/drawing.hpp"

#include <algorithm>

#include "engine/render/presenter.hpp"

namespace engine::drawing {

void drawMesh(MeshDraw draw) {
    shared<Presenter>().requests.meshes.push_back(std::move(draw));
}

void drawMesh(Ref<Mesh> mesh, const Mat4& matrix, Ref<Material> material, int layer) {
    drawMesh({mesh, matrix, material, layer});
}

void drawOverlay(Ref<Texture> texture, Rect area, Color color) {
    const Ref<Mesh> quad = createAsset<Mesh>();
    quad->addQuad(area, {0.0f, 0.0f, 1.0f, 1.0f}, color);
    drawOverlay(MeshDraw{.mesh = quad, .texture = texture});
}

void drawOverlay(MeshDraw draw) {
    if (!draw.material) {
        draw.material = Material::sharedFor(shaders::overlay);
    }
    shared<Presenter>().requests.overlays.emplace_back(std::move(draw));
}

void drawOverlay(Callback<void(Vec2i)> paint) {
    shared<Presenter>().requests.overlays.emplace_back(std::move(paint));
}

bool isInView(const Bounds& box) {
    return std::ranges::any_of(Camera::all(), [&box](const Ref<Camera>& camera) {
        return camera->frustum().touches(box);
    });
}

}  // namespace engine::drawing
