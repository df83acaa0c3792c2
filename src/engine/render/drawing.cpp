/*
 * Queues draw requests on the shared presenter, with meshes and overlays in separate lists.
 * Nothing is painted here.
 */
#include "engine/render/drawing.hpp"

#include "engine/render/presenter.hpp"

namespace engine::drawing {

void drawMesh(MeshDraw draw) {
    shared<Presenter>().requests.meshes.push_back(std::move(draw));
}

void drawMesh(Ref<Mesh> mesh, const Mat4& matrix, Ref<Material> material, int layer) {
    drawMesh({mesh, matrix, material, layer});
}

void drawOverlay(Ref<Texture> texture, Rect area, Color color) {
    // Takes a new quad for each call: as meshes are read when the frame is drawn, a reused one
    // would show only its last area.
    const Ref<Mesh> quad = createAsset<Mesh>();
    quad->addQuad(area, {0.0f, 0.0f, 1.0f, 1.0f}, color);
    drawOverlay(MeshDraw{.mesh = quad, .texture = texture});
}

void drawOverlay(MeshDraw draw) {
    if (!draw.material) {
        draw.material = Material::sharedFor(shaders::overlay);
    }
    shared<Presenter>().requests.overlays.push_back(std::move(draw));
}

}  // namespace engine::drawing
