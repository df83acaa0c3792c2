/*
 * Declares the asset that lists the meshes, with entries that wrap a mesh reference and read names
 * and vertices through it.
 */
#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// The catalogue of hand-made meshes.
class CustomMeshData : public engine::Asset {
public:
    static constexpr std::string_view ResourcePath = "Shared/CustomMeshes/MD";

    struct MeshData {
        Ref<engine::Mesh> mesh;

        Ref<engine::Mesh> getMesh() const { return mesh; }
        void setMesh(Ref<engine::Mesh> value) { mesh = std::move(value); }
        // Refers to the mesh's own list, so the entry must have a mesh.
        const std::vector<Vec3>& vertices() const;
        /// The mesh's name, after its first "_".
        std::string name() const;
        // Checks the mesh first, because name() reads through it.
        std::string ToString() const { return mesh ? name() : "offf"; }

        static void describe(engine::TypeBuilder<MeshData>& type);
    };
    using MeshList = Norvak::ConstantIndexedList<MeshData>;

    MeshList meshList;

    static Ref<CustomMeshData> Shared();
    // Makes a new asset, apart from the one that Shared() answers.
    static Ref<CustomMeshData> construct() { return engine::createAsset<CustomMeshData>(); }

    static void describe(engine::TypeBuilder<CustomMeshData>& type);
};

}  // namespace quillon
