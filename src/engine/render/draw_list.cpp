/*
 * Gathers what is to be drawn into one array of vertices and one of indices, split into batches
 * that each own an unbroken run of indices. Whatever adds geometry first asks batchFor for a
 * batch, then appends its vertices and indices and raises the batch's count. The batch handed out
 * is the last one, so the indices have to follow before another batch is asked for. Vertices are
 * moved to world space here unless the shader wants them in object space.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

#include "engine/render/mesh.hpp"

namespace engine {
namespace {

using backend::Vertex;

/// Spelled out, because every vertex of every frame comes through here, also in unoptimised builds.
void transformVertices(Vertex* vertex, std::size_t count, const Mat4& matrix) {
    // The four columns of the matrix. Its bottom row is not used and there is no division by w, so
    // this suits affine matrices only.
    const Vec4& a = matrix[0];
    const Vec4& b = matrix[1];
    const Vec4& c = matrix[2];
    const Vec4& d = matrix[3];
    for (Vertex* const end = vertex + count; vertex != end; ++vertex) {
        // Copied before anything is written, as each result needs all three old values.
        const float x = vertex->x;
        const float y = vertex->y;
        const float z = vertex->z;
        vertex->x = a.x * x + b.x * y + c.x * z + d.x;
        vertex->y = a.y * x + b.y * y + c.y * z + d.y;
        vertex->z = a.z * x + b.z * y + c.z * z + d.z;
    }
}

// Parts beyond the last material share it: with two materials, part 5 gets the second. An empty
// list or an empty place in it gives the shared standard material.
const Material& materialAt(std::span<const Ref<Material>> materials, std::size_t index) {
    const Material* material =
        materials.empty() ? nullptr : materials[std::min(index, materials.size() - 1)].get();
    return material ? *material : *Material::sharedFor(shaders::standard);
}

std::span<const int> trianglesOf(const Mesh& mesh, const Mesh::SubMesh& part) {
    const int size = static_cast<int>(mesh.triangles.size());
    // Both ends are clamped to the mesh: with 12 indices, a part of 6 from 9 yields the last 3,
    // and one from 20 yields none.
    const int first = clamp(part.firstIndex, 0, size);
    return std::span(mesh.triangles).subspan(first, clamp(part.indexCount, 0, size - first));
}

}  // namespace

void DrawList::addMesh(const Mesh& mesh, const Mat4& model,
                       std::span<const Ref<Material>> materials, const ShaderValues* values,
                       Texture* texture) {
    addMesh(mesh, mesh.vertices(), model, materials, values, texture);
}

void DrawList::addMesh(const Mesh& mesh, std::span<const Vec3> positions, const Mat4& model,
                       std::span<const Ref<Material>> materials, const ShaderValues* values,
                       Texture* texture) {
    // Stands in for the parts of a mesh that has none. It has to outlive the loop, as the span may
    // point at it.
    const Mesh::SubMesh whole{0, static_cast<int>(mesh.triangles.size())};
    const auto parts = mesh.subMeshes.empty() ? std::span(&whole, 1) : std::span(mesh.subMeshes);
    // Where this mesh's vertices start in each space, once added. Parts share them, so a mesh adds
    // its vertices at most twice, however many parts it has.
    std::optional<std::uint32_t> inWorldSpace;
    std::optional<std::uint32_t> inObjectSpace;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::span<const int> triangles = trianglesOf(mesh, parts[i]);
        const Paint paint{&materialAt(materials, i),
                          parts[i].texture ? parts[i].texture.get() : texture, values};
        // A part without triangles asks for no batch, which would otherwise stay empty and keep
        // its neighbours from joining.
        Batch* batch = triangles.empty() ? nullptr : batchFor(paint, model);
        if (!batch) {
            continue;
        }
        const bool untransformed = batch->shader->wantsObjectSpace();
        std::optional<std::uint32_t>& first = untransformed ? inObjectSpace : inWorldSpace;
        if (!first) {
            first = addVertices(mesh, positions, untransformed ? nullptr : &model);
        }
        // The limit is the number of positions given, which need not be that of the mesh's own
        // vertices.
        addTriangles(*batch, triangles, *first, positions.size());
    }
}

void DrawList::addQuad(const Paint& paint, const Mat4& model, const Rect& area, const Rect& uv,
                       Color color) {
    Batch* batch = batchFor(paint, model);
    if (!batch) {
        return;
    }
    const auto [r, g, b, a] = color;
    Vertex corners[] = {{area.x, area.y, 0.0f, uv.x, uv.y, r, g, b, a},
                        {area.xMax(), area.y, 0.0f, uv.xMax(), uv.y, r, g, b, a},
                        {area.xMax(), area.yMax(), 0.0f, uv.xMax(), uv.yMax(), r, g, b, a},
                        {area.x, area.yMax(), 0.0f, uv.x, uv.yMax(), r, g, b, a}};
    if (!batch->shader->wantsObjectSpace()) {
        transformVertices(corners, std::size(corners), model);
    }
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    // Two triangles that share the diagonal from the first corner to the third.
    const std::uint32_t indices[] = {first, first + 1, first + 2, first, first + 2, first + 3};
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    indices_.insert(indices_.end(), std::begin(indices), std::end(indices));
    batch->indexCount += std::size(indices);
}

// Needs a uv for each corner, and triangles that name only the corners given, as neither is
// checked here.
void DrawList::addFlat(const Paint& paint, const Mat4& model, std::span<const Vec2> corners,
                       std::span<const Vec2> uvs, std::span<const std::uint16_t> triangles,
                       Color color) {
    Batch* batch = triangles.empty() ? nullptr : batchFor(paint, model);
    if (!batch) {
        return;
    }
    const auto [r, g, b, a] = color;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, 0.0f, uvs[i].x, uvs[i].y, r, g, b, a});
    }
    if (!batch->shader->wantsObjectSpace()) {
        // The address is taken after the corners are added, since adding may move the array.
        transformVertices(vertices_.data() + first, corners.size(), model);
    }
    for (const std::uint16_t corner : triangles) {
        // Corners count from 0 within the shape, so corner 2 of a shape that starts at vertex 100
        // becomes 102.
        indices_.push_back(first + corner);
    }
    batch->indexCount += triangles.size();
}

void DrawList::addCover(const Cover& cover) {
    covers_.push_back(cover);
}

// Keeps what is added later out of the batches so far, even with the same paint. The result is
// also the index of the next batch: after three batches it is 3.
std::size_t DrawList::closeBatches() {
    closedBatches_ = batches_.size();
    return closedBatches_;
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    covers_.clear();
    // Has to go back to 0 with the batches, or new ones would not be joined until there were more
    // than the old count.
    closedBatches_ = 0;
}

// Gives the last batch if the paint fits it, or else a new one, and null for a material without a
// shader. Only the last is tried, which keeps the drawing order and the runs of indices unbroken.
// The pointer holds until the next batch is added.
DrawList::Batch* DrawList::batchFor(Paint paint, const Mat4& model) {
    Shader* shader = paint.material->shader;
    if (!shader) {
        return nullptr;
    }
    // The defaults are filled in before the comparison, so that a paint that names the main
    // texture joins one that leaves it out. Empty values likewise count as none.
    if (!paint.texture) {
        paint.texture = paint.material->mainTexture;
    }
    if (paint.values && paint.values->empty()) {
        paint.values = nullptr;
    }
    if (batches_.size() > closedBatches_) {
        Batch& last = batches_.back();
        // In world space the model is already in the vertices, so things with different models can
        // share a batch. In object space the batch carries the one model, which must be equal.
        if (last.paint.material == paint.material && last.paint.texture == paint.texture &&
            last.paint.values == paint.values &&
            (!shader->wantsObjectSpace() || last.model == model)) {
            return &last;
        }
    }
    batches_.push_back({paint, shader, model, indices_.size(), 0});
    return &batches_.back();
}

// Gives the index of the first vertex added. Positions beyond the mesh's uvs or colours get a
// default uv or white, and a null model leaves them in object space.
std::uint32_t DrawList::addVertices(const Mesh& mesh, std::span<const Vec3> positions,
                                    const Mat4* model) {
    const std::size_t first = vertices_.size();
    const std::size_t count = positions.size();
    const std::size_t uvCount = mesh.uvs.size();
    const std::size_t colorCount = mesh.colors.size();
    vertices_.resize(first + count);

    const Vec2 noUv;
    const Color white = Color::white();
    const Vec3* points = positions.data();
    const Vec2* uvs = mesh.uvs.data();
    const Color* colors = mesh.colors.data();
    Vertex* added = vertices_.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2& uv = i < uvCount ? uvs[i] : noUv;
        const Color& color = i < colorCount ? colors[i] : white;
        added[i] = {points[i].x, points[i].y, points[i].z, uv.x,   uv.y,
                    color.r,     color.g,     color.b,     color.a};
    }
    if (model) {
        transformVertices(added, count, *model);
    }
    return static_cast<std::uint32_t>(first);
}

// Makes room for all indices, writes those of the valid triangles and cuts off the rest. A
// triangle with any corner out of range is dropped whole, so the batch may gain fewer indices than
// were given.
void DrawList::addTriangles(Batch& batch, std::span<const int> triangles, std::uint32_t firstVertex,
                            std::size_t vertexCount) {
    const std::size_t first = indices_.size();
    indices_.resize(first + triangles.size());
    std::uint32_t* const added = indices_.data() + first;
    std::size_t count = 0;
    // Leaves out an unfinished triangle at the end: of 8 indices, 6 are read.
    const int* const end = triangles.data() + triangles.size() / 3 * 3;
    for (const int* corners = triangles.data(); corners != end; corners += 3) {
        // A negative index turns into a huge unsigned one, -1 into 4294967295, so the one
        // comparison below catches both ends.
        const auto a = static_cast<std::uint32_t>(corners[0]);
        const auto b = static_cast<std::uint32_t>(corners[1]);
        const auto c = static_cast<std::uint32_t>(corners[2]);
        if (a < vertexCount && b < vertexCount && c < vertexCount) {
            added[count++] = firstVertex + a;
            added[count++] = firstVertex + b;
            added[count++] = firstVertex + c;
        }
    }
    indices_.resize(first + count);
    batch.indexCount += count;
}

}  // namespace engine
