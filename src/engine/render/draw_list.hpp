#pragma once

#include <array>
#include <span>

#include "engine/render/backend/vertex.hpp"
#include "engine/render/material.hpp"

namespace engine {

/// The triangles of one picture in the order of painting, joined into as few batches as that order
/// allows. Renderers add to it; it needs no GL context.
class DrawList {
public:
    /// How triangles are painted. What it points at must last until the picture is done.
    struct Paint {
        const Material* material = nullptr;
        Texture* texture = nullptr;  ///< When set, takes the place of the material's.
        const ShaderValues* values = nullptr;
    };

    /// One draw call.
    struct Batch {
        Paint paint;
        Shader* shader = nullptr;
        Mat4 model;  ///< For shaders that work in object space.
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    /// A share of the picture that some of its triangles paint opaquely wherever they are drawn,
    /// as the opaque middle of a menu's card: what was painted there before them is not seen.
    struct Cover {
        std::size_t firstIndex = 0;  ///< The triangles that paint it.
        std::size_t indexCount = 0;
        /// A convex quadrilateral, in the space of the vertices, that those triangles fill.
        std::array<Vec3, 4> corners;
    };

    /// Sub-mesh n takes material n, or else the last. A missing one is the standard material.
    void addMesh(const Mesh& mesh, const Mat4& model, std::span<const Ref<Material>> materials,
                 const ShaderValues* values = nullptr, Texture* texture = nullptr);
    /// The same with other positions in place of the mesh's own.
    void addMesh(const Mesh& mesh, std::span<const Vec3> positions, const Mat4& model,
                 std::span<const Ref<Material>> materials, const ShaderValues* values = nullptr,
                 Texture* texture = nullptr);
    void addQuad(const Paint& paint, const Mat4& model, const Rect& area, const Rect& uv,
                 Color color);
    /// Triangles in the plane of the object, with their texture coordinates, in one colour.
    void addFlat(const Paint& paint, const Mat4& model, std::span<const Vec2> corners,
                 std::span<const Vec2> uvs, std::span<const std::uint16_t> triangles, Color color);

    /// Says that the cover's triangles, added already, paint it opaquely: the sparing plan takes
    /// that only where they are drawn with a shader that gives the texel times the vertex colour,
    /// every vertex of alpha 1 and a material of alpha 1, whatever the depth.
    void addCover(const Cover& cover);

    /// Keeps what follows out of the batches so far, and answers how many those are.
    std::size_t closeBatches();
    void clear();

    std::span<const backend::Vertex> vertices() const { return vertices_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::span<const Batch> batches() const { return batches_; }
    std::span<const Cover> covers() const { return covers_; }

private:
    /// Null when the material has no shader.
    Batch* batchFor(Paint paint, const Mat4& model);
    std::uint32_t addVertices(const Mesh& mesh, std::span<const Vec3> positions, const Mat4* model);
    void addTriangles(Batch& batch, std::span<const int> triangles, std::uint32_t firstVertex,
                      std::size_t vertexCount);

    std::vector<backend::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Cover> covers_;
    std::size_t closedBatches_ = 0;
};

}  // namespace engine
