#pragma once

#include <memory>
#include <optional>

#include "foundation/core.hpp"

namespace quillon::TM2LayerHelper {

/// The corner that a piece of the edge mesh belongs to; for a line's piece, the one it starts at.
struct DynamicMeshExtra {
    int index = 0;
    bool isCorner = false;
};

/// A mesh under construction.
struct DynamicMesh {
    DynamicMeshExtra extras;
    std::optional<Vec3> overridenCenter;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uvs;
    std::vector<Vec3> normals;
    std::vector<Color> colors;

    explicit DynamicMesh(int rectangleCapacity = 0);

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    /// The corners go round the quad.
    void addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& cornerUvs,
                 Vec3 normal, Color color);
    void merge(const DynamicMesh& other);
    Ref<engine::Mesh> generateMesh() const;
    /// The mean of the vertices, unless it is overridden; the origin without any.
    Vec3 getCenter() const;
};

/// The pieces of one mesh.
struct CompoundDynamicMesh {
    std::vector<std::shared_ptr<DynamicMesh>> meshes;

    DynamicMesh& newMeshWithRect(int rectangleCapacity, DynamicMeshExtra extra);
    /// Higher pieces are painted over lower ones. `meshes` is left in that order.
    Ref<engine::Mesh> sortAndMergeAll();
};

}  // namespace quillon::TM2LayerHelper
