/*
 * Passes meshes to the draw list, placed by their object's transform or bent by bones.
 * `MeshRenderer` hands over the mesh with its matrix, while `SkinnedMeshRenderer` works out
 * world-space vertices for each draw. Both make their bounds from a local box moved into the
 * world, so a skinned mesh's box follows its root bone and not the bent vertices.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/render/draw_list.hpp"

namespace engine {

Ref<Mesh> MeshRenderer::ownMesh() {
    // A mesh that was assigned since the last call differs from `ownMesh_` and is copied in its
    // turn; otherwise the same copy comes back.
    if (!ownMesh_ || ownMesh_ != mesh) {
        ownMesh_ = mesh ? instantiate(*mesh) : createAsset<Mesh>();
        mesh = ownMesh_;
    }
    return ownMesh_;
}

Bounds MeshRenderer::bounds() const {
    return (mesh ? mesh->bounds() : Bounds()).transformed(transform().localToWorld());
}

void MeshRenderer::draw(DrawList& list) const {
    if (mesh) {
        list.addMesh(*mesh, transform().localToWorld(), materials, &values);
    }
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    type.base<Renderer>().property("mesh", &MeshRenderer::sharedMesh, &MeshRenderer::setSharedMesh);
}
ENGINE_REGISTER(MeshRenderer);

std::vector<Vec3> SkinnedMeshRenderer::skinnedVertices() const {
    if (!mesh) {
        return {};
    }
    const Mat4& unskinned = transform().localToWorld();
    std::vector<Mat4> poses;
    for (std::size_t i = 0; i < bones.size() && i < mesh->bindPoses.size(); ++i) {
        // A null bone still takes its place in the row, so that the indices of those after it
        // hold.
        poses.push_back(bones[i] ? bones[i]->localToWorld() * mesh->bindPoses[i] : unskinned);
    }
    // An index outside the poses, as for a bone without a bind pose, follows the object itself.
    const auto poseOf = [&](int bone) -> const Mat4& {
        return bone >= 0 && bone < std::ssize(poses) ? poses[bone] : unskinned;
    };

    std::vector<Vec3> vertices = mesh->vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A vertex without weights gets bone -1 at full weight, which `poseOf` answers with the
        // object's own matrix.
        const BoneWeight weight =
            i < mesh->boneWeights.size() ? mesh->boneWeights[i] : BoneWeight{-1};
        Vec3 placed = transformPoint(poseOf(weight.bone0), vertices[i]);
        // Only the ratio of the weights counts: 1 and 3 put the vertex 0.75 of the way to the
        // second bone's place. Weights of 1 and -1 add up to 0, which cannot be divided by, so the
        // first bone's place stands. With 3 and -1 the share is -0.5, which is why the blend is
        // not clamped.
        if (const float total = weight.weight0 + weight.weight1;
            weight.weight1 != 0.0f && total != 0.0f) {
            placed = lerpUnclamped(placed, transformPoint(poseOf(weight.bone1), vertices[i]),
                                   weight.weight1 / total);
        }
        vertices[i] = placed;
    }
    return vertices;
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Bounds local = localBounds.value_or(mesh ? mesh->bounds() : Bounds());
    return local.transformed((rootBone ? *rootBone : transform()).localToWorld());
}

void SkinnedMeshRenderer::draw(DrawList& list) const {
    if (mesh) {
        list.addMesh(*mesh, skinnedVertices(), Mat4(), materials, &values);
    }
}

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.base<Renderer>()
        .field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone)
        .field("localBounds", &SkinnedMeshRenderer::localBounds);
}
ENGINE_REGISTER(SkinnedMeshRenderer);

}  // namespace engine
