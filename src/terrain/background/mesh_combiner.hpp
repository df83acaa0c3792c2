#pragma once

#include <memory>
#include <span>

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class SBCombinedMesh;
class SBMeshCombinerRuntime;

/// Collects the geometry of a background's items while it is built, and merges it into one mesh for
/// each run of a material between depth dividers.
class SBMeshCombiner {
public:
    /// The colour of one merged item: a range of the vertices of a merged mesh.
    class ItemInfo : public DetachedItem {
    public:
        int startVertice = 0;
        int endVertice = 0;
        Ref<SBCombinedMesh> updater;

        explicit ItemInfo(Color mergedColor) : color_(mergedColor) {}

        Ref<engine::Transform> Tr() const override { return nullptr; }
        Color getColor() const override { return color_; }
        void setColor(Color color) override;
        virtual void updateColors();

    private:
        Color color_;
    };

    /// The same for an item whose vertices have colours of their own, which it multiplies.
    class ItemInfoWithBaseColors : public ItemInfo {
    public:
        std::vector<Color> baseColors;

        using ItemInfo::ItemInfo;
        void updateColors() override;
    };

    /// Triangles in an item's own space. The lists after `triangles` may be empty.
    struct Geometry {
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        std::vector<Vec2> uv;
        std::vector<Vec3> normals;
        std::vector<Color> colors;
    };

    explicit SBMeshCombiner(bool dynamicColors) : dynamicColors_(dynamicColors) {}

    /// Throws when one is active already. With `dynamicColors`, merged items can be recoloured.
    static void initializeActiveCombiner(bool dynamicColors);
    /// Null outside a build; generators then make objects.
    static SBMeshCombiner* ActiveCombiner();
    static void releaseActiveCombiner();
    /// Builds the active combiner's meshes under a new "combiner root". `runtime` is set to none
    /// without dynamic colours.
    static Ref<engine::Transform> generateCombinedObjectFor2D(bool destroyActiveCombiner,
                                                              Ref<SBMeshCombinerRuntime>& runtime);

    /// Cuts the merged runs at a depth, so that something unmerged can be drawn between them.
    void addZDivider(float z) { zDividers_.push_back(z); }

    // These answer a colour handle only with dynamic colours.
    Ref<SBItemInterface> addSpriteGeometry(std::span<const Vec2> vertices,
                                           std::span<const std::uint16_t> triangles,
                                           std::span<const Vec2> uv, Color color,
                                           Ref<engine::Material> material, const Mat4& matrix,
                                           const engine::Bounds& bounds);
    Ref<SBItemInterface> addOpaqueGeometry(Ref<engine::Material> material, const Mat4& matrix,
                                           const engine::Bounds& bounds, Geometry geometry,
                                           Color multiplier);
    /// With colours that never change.
    void addOpaqueGeometry(Ref<engine::Material> material, const Mat4& matrix,
                           const engine::Bounds& bounds, Geometry geometry);

private:
    /// One item's geometry, waiting to be merged.
    struct MeshInfo {
        Geometry geometry;
        Ref<engine::Material> material;
        Mat4 matrix;
        engine::Bounds bounds;
        Ref<ItemInfo> itemInfo;

        /// The depth of its centre.
        float minZ() const { return engine::transformPoint(matrix, bounds.center).z; }
    };
    class MeshMerger;

    Ref<engine::Transform> generateCombinedObject();
    void mergeSprites(engine::Transform& root);
    void mergeOpaquePieces(engine::Transform& root);

    std::vector<MeshInfo> meshes_;
    std::vector<MeshInfo> opaqueMeshes_;
    std::vector<float> zDividers_{-engine::infinity};
    bool dynamicColors_;
    Ref<SBMeshCombinerRuntime> runtime_;
};

}  // namespace quillon
