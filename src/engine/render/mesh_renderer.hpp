#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// Holds a mesh and shows it at its object's place. Without a material it uses the standard shader.
class MeshRenderer : public Renderer {
public:
    /// Shared with whoever else has it. Without one, the renderer is a point.
    BoundsPart<Mesh> mesh{*this};

    /// `mesh`, replaced by a copy of its own (or by a new mesh) unless it already is one.
    Ref<Mesh> ownMesh();

    Bounds bounds() const override;
    bool tellsOfNewBounds() const override { return true; }
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<MeshRenderer>& type);

private:
    Ref<Mesh> sharedMesh() const { return mesh; }
    void setSharedMesh(Ref<Mesh> value) { mesh = std::move(value); }

    Ref<Mesh> ownMesh_;
};

/// Shows a mesh whose vertices follow bones, two to a vertex.
class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    /// The space of the bounds; its own object when none.
    Ref<Transform> rootBone;
    /// In the root bone's space. When not set, the mesh's bounds serve.
    std::optional<Bounds> localBounds;

    /// The vertices as they stand now, in world space.
    std::vector<Vec3> skinnedVertices() const;

    Bounds bounds() const override;
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<SkinnedMeshRenderer>& type);
};

}  // namespace engine
