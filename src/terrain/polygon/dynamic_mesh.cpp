/*
 * Gathers quads in parallel vertex, uv, normal and colour lists and turns them into an engine
 * mesh. The four lists must stay equally long, since one index addresses them all. A compound
 * keeps such pieces apart until they can be ordered by height and joined into one.
 */
#include "terrain/polygon/dynamic_mesh.hpp"

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/render/mesh.hpp"
#include "foundation/collections/common_collections.hpp"

namespace quillon::TM2LayerHelper {
namespace {

using CommonCollections::append;

constexpr int verticesPerQuad = 4;
constexpr std::array quadTriangles = {0, 1, 2, 0, 2, 3};

}  // namespace

DynamicMesh::DynamicMesh(int rectangleCapacity) {
    const int vertexCapacity = verticesPerQuad * rectangleCapacity;
    vertices.reserve(vertexCapacity);
    uvs.reserve(vertexCapacity);
    normals.reserve(vertexCapacity);
    colors.reserve(vertexCapacity);
    triangles.reserve(quadTriangles.size() * rectangleCapacity);
}

void DynamicMesh::addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& cornerUvs,
                          Vec3 normal, Color color) {
    // Runs before the vertices are added, because vertexCount() must still be the index of this
    // quad's first corner. With one quad present it is 4, which gives 4, 5, 6 and 4, 6, 7.
    for (const int index : quadTriangles) {
        triangles.push_back(vertexCount() + index);
    }
    for (const Vec2& corner : corners) {
        vertices.push_back(engine::toVec3(corner));
    }
    uvs.insert(uvs.end(), cornerUvs.begin(), cornerUvs.end());
    normals.insert(normals.end(), verticesPerQuad, normal);
    colors.insert(colors.end(), verticesPerQuad, color);
}

void DynamicMesh::merge(const DynamicMesh& other) {
    // The other piece's indices are shifted by the number of vertices already here, so this too
    // must come before the appending.
    for (const int index : other.triangles) {
        triangles.push_back(vertexCount() + index);
    }
    append(vertices, other.vertices);
    append(uvs, other.uvs);
    append(normals, other.normals);
    append(colors, other.colors);
}

Ref<engine::Mesh> DynamicMesh::generateMesh() const {
    const Ref<engine::Mesh> mesh = engine::createAsset<engine::Mesh>();
    mesh->setVertices(vertices);
    mesh->uvs = uvs;
    mesh->triangles = triangles;
    mesh->normals = normals;
    mesh->colors = colors;
    return mesh;
}

Vec3 DynamicMesh::getCenter() const {
    if (overridenCenter || vertices.empty()) {
        return overridenCenter.value_or(Vec3());
    }
    return std::accumulate(vertices.begin(), vertices.end(), Vec3()) /
           static_cast<float>(vertices.size());
}

DynamicMesh& CompoundDynamicMesh::newMeshWithRect(int rectangleCapacity, DynamicMeshExtra extra) {
    // Each piece is allocated on its own, so the returned reference survives later growth of the
    // list.
    DynamicMesh& mesh = *meshes.emplace_back(std::make_shared<DynamicMesh>(rectangleCapacity));
    mesh.extras = extra;
    return mesh;
}

Ref<engine::Mesh> CompoundDynamicMesh::sortAndMergeAll() {
    std::multimap<float, std::shared_ptr<DynamicMesh>> byHeight;
    for (std::shared_ptr<DynamicMesh>& mesh : meshes) {
        const float height = mesh->getCenter().y;
        // NaN would break the map's ordering, so such a height counts as 0. Pieces of equal height
        // keep the order in which they were added.
        byHeight.emplace(std::isnan(height) ? 0.0f : height, std::move(mesh));
    }
    meshes.clear();
    DynamicMesh whole;
    for (const auto& [height, mesh] : byHeight) {
        meshes.push_back(mesh);
        whole.merge(*mesh);
    }
    return whole.generateMesh();
}

}  // namespace quillon::TM2LayerHelper
