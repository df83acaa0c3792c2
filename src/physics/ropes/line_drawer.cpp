/*
 * Draws bands as quads from a shared pool of meshes. Each draw takes a mesh that no other draw of
 * the same frame has, writes the band's size and texture coordinates into it, and places it with a
 * matrix. The pool starts over when the frame number changes, so it grows only to the largest
 * number of bands drawn in one frame.
 */
#include "physics/ropes/line_drawer.hpp"

#include "engine/render/drawing.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace quillon::NVLineDrawer {

namespace {

constexpr int preparedMeshes = 10;

Ref<engine::Mesh> newQuad() {
    const Ref<engine::Mesh> mesh = engine::createAsset<engine::Mesh>();
    // Relies on the corner order that `drawRope` writes: around the quad, starting at x = 0.5, y =
    // 0.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->normals.resize(4);
    return mesh;
}

struct MeshPool {
    std::vector<Ref<engine::Mesh>> meshes;
    std::size_t inUse = 0;
    int lastFrame = engine::time::frameCount();

    MeshPool() { std::generate_n(std::back_inserter(meshes), preparedMeshes, newQuad); }

    Ref<engine::Mesh> take() {
        // `exchange` gives back the frame of the previous take, so only the first take of a new
        // frame frees the meshes.
        if (std::exchange(lastFrame, engine::time::frameCount()) != engine::time::frameCount()) {
            inUse = 0;
        }
        if (inUse == meshes.size()) {
            meshes.push_back(newQuad());
        }
        return meshes[inUse++];
    }
};

}  // namespace

void Initialize() {
    engine::shared<MeshPool>();
}

void drawRope(Vec3 start, Vec3 end, engine::Material& material, Color color, Vec2 scale) {
    if (material.mainTexture) {
        // Both parts grow by the texture's width; without a texture, `scale` is taken as world
        // units.
        scale *= material.mainTexture->size().x;
    }
    const float length = glm::distance(start, end);
    // The matrix enlarges both axes by `scale.x`, so the length is divided by it first. For a
    // length of 10 and a scale of {2, 5}, `top` is 5, which the matrix brings back to 10, and the
    // texture repeats twice.
    const float top = length / scale.x;
    const float repeats = length / scale.y;

    engine::drawing::MeshDraw band{engine::shared<MeshPool>().take(), {}, material};
    band.mesh->setVertices(
        {{0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {-0.5f, top, 0.0f}, {0.5f, top, 0.0f}});
    band.mesh->uvs = {{0.0f, 0.0f}, {0.0f, 1.0f}, {repeats, 1.0f}, {repeats, 0.0f}};

    // The first column is this vector turned a quarter to the right, which gives the band its
    // width; the second runs toward `end`.
    const Vec3 along = engine::normalized(end - start) * scale.x;
    band.matrix[0] = {along.y, -along.x, 0.0f, 0.0f};
    band.matrix[1] = {along.x, along.y, 0.0f, 0.0f};
    band.matrix[3] = Vec4(start, 1.0f);
    band.values.set("_TintColor", color * 0.5f);
    engine::drawing::drawMesh(std::move(band));
}

int meshCount() {
    return static_cast<int>(engine::shared<MeshPool>().meshes.size());
}

}  // namespace quillon::NVLineDrawer
