/*
 * Gathers the geometry of background items and bakes it into few meshes. One combiner sits in a
 * shared slot from initializeActiveCombiner until releaseActiveCombiner; in between, the add
 * functions only queue pieces, and generateCombinedObjectFor2D merges them. Sprites are sorted
 * from back to front and cut into runs by material and depth divider, while opaque pieces are
 * sorted the other way and grouped by material alone. With dynamic colours a queued item has a
 * handle, which learns its mesh and vertex range only when it is merged.
 */
#include "terrain/background/mesh_combiner.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "foundation/collections/common_collections.hpp"
#include "terrain/background/background_data.hpp"
#include "terrain/background/combined_mesh.hpp"

namespace quillon {
namespace {

using CommonCollections::append;

struct CombinerStatics {
    std::unique_ptr<SBMeshCombiner> active;
};

std::unique_ptr<SBMeshCombiner>& activeSlot() {
    return engine::shared<CombinerStatics>().active;
}

Color truncatedToBytes(Color color) {
    const auto byte = [](float channel) { return SBData::toByte(engine::clamp01(channel)); };
    return engine::Color32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

/// NaN would break a sort.
float sortable(float depth) {
    return std::isnan(depth) ? 0.0f : depth;
}

}  // namespace

/// One merged mesh in the making, for pieces of one material.
class SBMeshCombiner::MeshMerger {
public:
    MeshMerger(Ref<engine::Material> material, Ref<SBMeshCombinerRuntime> runtime)
        : material_(material), object_(engine::createObject("renderer 0")) {
        if (runtime) {
            updater_ = object_->addComponent<SBCombinedMesh>();
            updater_->runtime = runtime;
        }
    }

    const Ref<engine::Material>& material() const { return material_; }

    void add(const MeshInfo& piece) {
        // Taken before the vertices go in, because a piece's indices count from its own first
        // vertex: after a quad of 4, the next piece's 0, 1, 2 become 4, 5, 6.
        const int first = mesh_->vertexCount();
        for (const Vec3& vertex : piece.geometry.vertices) {
            mesh_->editVertices().push_back(engine::transformPoint(piece.matrix, vertex));
        }
        for (const int index : piece.geometry.triangles) {
            mesh_->triangles.push_back(first + index);
        }
        // These lists are joined without padding, so pieces that share a mesh must either all fill
        // such a list or all leave it empty to keep it in step with the vertices.
        append(mesh_->uvs, piece.geometry.uv);
        append(mesh_->normals, piece.geometry.normals);
        append(mesh_->colors, piece.geometry.colors);
        if (piece.itemInfo) {
            piece.itemInfo->updater = updater_;
            // The range is half open: a piece of 4 vertices added after 8 others gets 8 and 12.
            piece.itemInfo->startVertice = first;
            piece.itemInfo->endVertice = mesh_->vertexCount();
        }
    }

    /// The object stands at the depth of its first vertex.
    void createRenderer(engine::Transform& parent) const {
        const float depth = mesh_->vertices().empty() ? 0.0f : mesh_->vertices().front().z;
        // Moves the depth from the vertices to the object, so the picture stays in place: vertices
        // at 3 and 3.5 become 0 and 0.5 under an object at 3. All pieces have to be in by now, as
        // later ones would miss the shift.
        for (Vec3& vertex : mesh_->editVertices()) {
            vertex.z -= depth;
        }
        const Ref<engine::MeshRenderer> renderer = object_->addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(material_);
        renderer->mesh = mesh_;
        object_->transform().setLocalPosition({0.0f, 0.0f, depth});
        object_->transform().setParent(&parent, engine::Transform::Keep::Local);
        if (updater_) {
            updater_->Renderer = renderer;
            updater_->mesh = mesh_;
            updater_->colors = mesh_->colors;
        }
    }

    /// Material by material, in the order in which they were first met.
    static void createRenderers(const std::vector<MeshMerger>& mergers, engine::Transform& parent) {
        for (const MeshMerger& first : mergers) {
            // createRenderer sets the parent, which marks a merger as done. For materials A, B, A
            // the first turn handles both A's, and the third merger is skipped here.
            if (first.object_->transform().parent()) {
                continue;
            }
            for (const MeshMerger& merger : mergers) {
                if (merger.material_ == first.material_) {
                    merger.createRenderer(parent);
                }
            }
        }
    }

private:
    Ref<engine::Material> material_;
    Ref<engine::SceneObject> object_;
    Ref<engine::Mesh> mesh_ = engine::createAsset<engine::Mesh>();
    Ref<SBCombinedMesh> updater_;
};

void SBMeshCombiner::initializeActiveCombiner(bool dynamicColors) {
    if (activeSlot()) {
        throw std::logic_error(
            "You cant initialize active combiner if there is already an initialized one.");
    }
    activeSlot() = std::make_unique<SBMeshCombiner>(dynamicColors);
}

SBMeshCombiner* SBMeshCombiner::ActiveCombiner() {
    return activeSlot().get();
}

void SBMeshCombiner::releaseActiveCombiner() {
    activeSlot().reset();
}

Ref<engine::Transform> SBMeshCombiner::generateCombinedObjectFor2D(
    bool destroyActiveCombiner, Ref<SBMeshCombinerRuntime>& runtime) {
    SBMeshCombiner* combiner = ActiveCombiner();
    if (!combiner) {
        throw std::logic_error("there is no active combiner");
    }
    const Ref<engine::Transform> root = combiner->generateCombinedObject();
    // Copied out before the release, which destroys the combiner. If the combiner is kept, its
    // pieces stay queued and another call would merge them again.
    runtime = combiner->runtime_;
    if (destroyActiveCombiner) {
        releaseActiveCombiner();
    }
    return root;
}

Ref<SBItemInterface> SBMeshCombiner::addSpriteGeometry(std::span<const Vec2> vertices,
                                                       std::span<const std::uint16_t> triangles,
                                                       std::span<const Vec2> uv, Color color,
                                                       Ref<engine::Material> material,
                                                       const Mat4& matrix,
                                                       const engine::Bounds& bounds) {
    Geometry geometry{.triangles = {triangles.begin(), triangles.end()},
                      .uv = {uv.begin(), uv.end()},
                      .colors = std::vector(vertices.size(), truncatedToBytes(color))};
    for (const Vec2& vertex : vertices) {
        geometry.vertices.push_back(engine::toVec3(vertex));
    }
    const Ref<ItemInfo> handle = dynamicColors_ ? engine::createAsset<ItemInfo>(color) : nullptr;
    meshes_.push_back({std::move(geometry), material, matrix, bounds, handle});
    return handle;
}

Ref<SBItemInterface> SBMeshCombiner::addOpaqueGeometry(Ref<engine::Material> material,
                                                       const Mat4& matrix,
                                                       const engine::Bounds& bounds,
                                                       Geometry geometry, Color multiplier) {
    Ref<ItemInfoWithBaseColors> handle;
    if (dynamicColors_) {
        handle = engine::createAsset<ItemInfoWithBaseColors>(multiplier);
        // Saved before the multiplier goes in, so that a later colour can start from the untouched
        // values: with 0.5 times 0.5, the mesh begins at 0.25 and baseColors keeps 0.5.
        handle->baseColors = geometry.colors;
    }
    for (Color& color : geometry.colors) {
        color *= multiplier;
    }
    opaqueMeshes_.push_back({std::move(geometry), material, matrix, bounds, handle});
    return handle;
}

void SBMeshCombiner::addOpaqueGeometry(Ref<engine::Material> material, const Mat4& matrix,
                                       const engine::Bounds& bounds, Geometry geometry) {
    opaqueMeshes_.push_back({std::move(geometry), material, matrix, bounds, nullptr});
}

Ref<engine::Transform> SBMeshCombiner::generateCombinedObject() {
    engine::Transform& root = engine::createObject("combiner root")->transform();
    // The runtime has to exist before the merging, since each merger takes it in its constructor.
    if (dynamicColors_) {
        runtime_ = root.addComponent<SBMeshCombinerRuntime>();
    }
    mergeSprites(root);
    mergeOpaquePieces(root);
    return root;
}

void SBMeshCombiner::mergeSprites(engine::Transform& root) {
    std::ranges::stable_sort(meshes_, std::greater(),
                             [](const MeshInfo& piece) { return sortable(piece.minZ()); });
    std::ranges::sort(zDividers_, std::greater(), sortable);

    std::vector<MeshMerger> mergers;
    auto divider = zDividers_.begin();
    for (const MeshInfo& piece : meshes_) {
        // The sorted list ends with negative infinity, which no depth is below, so the iterator
        // never passes the end. With dividers at 5 and 2, pieces at 7, 4 and 1 go into three
        // meshes even if they share a material.
        const bool crosses = *divider > piece.minZ();
        // Only the last merger may be extended, because joining an earlier one would break the
        // order from back to front.
        if (crosses || mergers.empty() || mergers.back().material() != piece.material) {
            mergers.emplace_back(piece.material, runtime_);
        }
        mergers.back().add(piece);
        // One divider at a time, even for a piece that lies in front of several.
        divider += crosses ? 1 : 0;
    }
    MeshMerger::createRenderers(mergers, root);
}

void SBMeshCombiner::mergeOpaquePieces(engine::Transform& root) {
    // Nearest first, by the lower z of the bounds plus the matrix's translation; its scale and
    // rotation play no part.
    std::ranges::stable_sort(opaqueMeshes_, {}, [](const MeshInfo& piece) {
        return sortable(piece.bounds.min().z + piece.matrix[3].z);
    });
    std::vector<MeshMerger> mergers;
    for (const MeshInfo& piece : opaqueMeshes_) {
        // Depth order between materials does not split these, so each material ends up with a
        // single mesh.
        const auto found = std::ranges::find(mergers, piece.material, &MeshMerger::material);
        (found == mergers.end() ? mergers.emplace_back(piece.material, runtime_) : *found)
            .add(piece);
    }
    MeshMerger::createRenderers(mergers, root);
}

}  // namespace quillon
