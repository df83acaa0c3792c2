#pragma once

#include <optional>

#include "engine/core.hpp"

namespace engine {

/// How a skinned vertex follows two bones. The weights need not add up to 1.
struct BoneWeight {
    int bone0 = 0;
    float weight0 = 1.0f;
    int bone1 = 0;
    float weight1 = 0.0f;

    static void describe(TypeBuilder<BoneWeight>& type);
};

/// Triangles, painted in the order of their indices and seen from both sides.
///
/// Make one with `createAsset<Mesh>()` and copy one with `instantiate`. It is read afresh each time
/// it is drawn, so changing it costs nothing more. A list that is too short counts as white, or as
/// uv (0, 0); a triangle with an index past the vertices is left out.
class Mesh : public Asset {
public:
    /// A run of `triangles` with a material of its own.
    struct SubMesh {
        int firstIndex = 0;
        int indexCount = 0;
        Ref<Texture> texture;  ///< When set, takes the place of the material's.

        static void describe(TypeBuilder<SubMesh>& type);
    };

    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<Vec3> normals;  ///< Kept, but not used in drawing.
    std::vector<int> triangles;
    /// None makes the whole mesh one.
    std::vector<SubMesh> subMeshes;
    std::vector<BoneWeight> boneWeights;
    /// For each bone, from the mesh's space to the bone's at rest.
    std::vector<Mat4> bindPoses;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    void setVertices(std::vector<Vec3> vertices);
    /// The vertices, to be changed in place. Ask again for each change, so that the bounds follow.
    std::vector<Vec3>& editVertices();

    /// Appends an upright rectangle at z = 0.
    void addQuad(Rect area, Rect uv, Color color);
    /// Appends indices as a sub-mesh of their own.
    void addSubMesh(const std::vector<int>& indices);
    /// Gives every vertex this colour.
    void fillColors(Color color) { colors.assign(vertices_.size(), color); }
    /// Empties every list. Bounds that were set by hand stay.
    void clear();

    /// Those set by hand, or else the box round the vertices.
    Bounds bounds() const;
    /// They stay whatever happens to the vertices. A size may be negative.
    void setBounds(Bounds bounds);
    /// Makes the bounds follow the vertices again.
    void recalculateBounds();

    static void describe(TypeBuilder<Mesh>& type);

private:
    friend class Culling;

    void boundsChanged() const;

    std::vector<Vec3> vertices_;
    std::optional<Bounds> handSetBounds_;
    mutable std::optional<Bounds> measuredBounds_;
    mutable int watchers_ = 0;  ///< How many renderers the culling leaves alone while it is.
};

}  // namespace engine
