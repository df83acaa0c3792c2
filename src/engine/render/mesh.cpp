/*
 * Stores a mesh's geometry and keeps its bounds in step with the vertices. Changes to the vertices
 * go through `editVertices`, which drops the measured box, and `bounds` measures it again when
 * next asked. Bounds set by hand go before the measured ones until `recalculateBounds` drops them.
 * While the mesh has watchers, `boundsChanged` passes the news on to the shared `Culling`.
 */
#include "engine/render/mesh.hpp"

#include "engine/render/culling.hpp"
#include "engine/render/point_bounds.hpp"
#include "engine/render/texture.hpp"

namespace engine {

void Mesh::SubMesh::describe(TypeBuilder<SubMesh>& type) {
    type.field("firstIndex", &SubMesh::firstIndex)
        .field("indexCount", &SubMesh::indexCount)
        .field("texture", &SubMesh::texture);
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
    editVertices() = std::move(vertices);
}

std::vector<Vec3>& Mesh::editVertices() {
    // The box is dropped before the caller makes its change. A reference that is kept and written
    // through after a later call of `bounds` would therefore leave the old box in force.
    measuredBounds_.reset();
    if (!handSetBounds_) {
        boundsChanged();
    }
    return vertices_;
}

void Mesh::setBounds(Bounds bounds) {
    handSetBounds_ = bounds;
    boundsChanged();
}

void Mesh::recalculateBounds() {
    // The exchange empties the optional and tells whether it held anything, so nothing is reported
    // when the bounds followed the vertices already.
    if (std::exchange(handSetBounds_, std::nullopt)) {
        boundsChanged();
    }
}

void Mesh::boundsChanged() const {
    if (watchers_ > 0) {
        shared<Culling>().meshChanged(*this);
    }
}

void Mesh::addQuad(Rect area, Rect uv, Color color) {
    const int first = vertexCount();
    editVertices().insert(vertices_.end(), {{area.x, area.y, 0.0f},
                                            {area.xMax(), area.y, 0.0f},
                                            {area.xMax(), area.yMax(), 0.0f},
                                            {area.x, area.yMax(), 0.0f}});
    // Lists that are shorter than the vertices are filled up first, and longer ones cut, so that
    // the new entries land on the new vertices.
    uvs.resize(first);
    uvs.insert(uvs.end(), {uv.min(), {uv.xMax(), uv.y}, uv.max(), {uv.x, uv.yMax()}});
    colors.resize(first, Color::white());
    colors.resize(vertices_.size(), color);
    // Two triangles share the diagonal from the first corner to the third: with 4 vertices there
    // before, they are 4, 5, 6 and 4, 6, 7.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::addSubMesh(const std::vector<int>& indices) {
    // The run starts at the present end of `triangles`, so it must be noted before the indices go
    // in: 3 indices added after 6 give {6, 3}.
    subMeshes.push_back({static_cast<int>(triangles.size()), static_cast<int>(indices.size())});
    triangles.insert(triangles.end(), indices.begin(), indices.end());
}

void Mesh::clear() {
    editVertices().clear();
    uvs.clear();
    colors.clear();
    normals.clear();
    triangles.clear();
    subMeshes.clear();
    boneWeights.clear();
    bindPoses.clear();
}

Bounds Mesh::bounds() const {
    if (handSetBounds_) {
        return *handSetBounds_;
    }
    if (!measuredBounds_) {
        measuredBounds_ = boundsOfPoints(vertices_);
    }
    return *measuredBounds_;
}

void BoneWeight::describe(TypeBuilder<BoneWeight>& type) {
    type.field("bone0", &BoneWeight::bone0)
        .field("weight0", &BoneWeight::weight0)
        .field("bone1", &BoneWeight::bone1)
        .field("weight1", &BoneWeight::weight1);
}

void Mesh::describe(TypeBuilder<Mesh>& type) {
    type.property("vertices", &Mesh::vertices, &Mesh::setVertices)
        .field("uvs", &Mesh::uvs)
        .field("colors", &Mesh::colors)
        .field("normals", &Mesh::normals)
        .field("triangles", &Mesh::triangles)
        .field("subMeshes", &Mesh::subMeshes)
        .field("boneWeights", &Mesh::boneWeights)
        .field("bindPoses", &Mesh::bindPoses)
        .field("bounds", &Mesh::handSetBounds_);
}
ENGINE_REGISTER(Mesh);

}  // namespace engine
