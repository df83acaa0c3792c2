#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

/// Drawing without a scene object. Everything here lasts for one frame.
namespace engine::drawing {

struct MeshDraw {
    Ref<Mesh> mesh;  ///< Read when the frame is drawn, not now.
    Mat4 matrix;
    Ref<Material> material;
    int layer = 0;
    ShaderValues values;
    Ref<Texture> texture;  ///< When set, takes the place of the material's.
    int sortingOrder = 0;
};

/// Culled and sorted like a renderer.
void drawMesh(MeshDraw draw);
void drawMesh(Ref<Mesh> mesh, const Mat4& matrix, Ref<Material> material, int layer = 0);

// Overlays come over all cameras, in the order given. Their units are screen pixels, with y up.

/// Without a texture, a plain fill. White is the neutral colour.
void drawOverlay(Ref<Texture> texture, Rect area, Color color = Color::white());
/// For text, pass `Material::sharedFor(shaders::text)` and the font's atlas.
void drawOverlay(MeshDraw draw);

}  // namespace engine::drawing
