#pragma once

#include "game/level/mesh_refresher.hpp"
#include "terrain/background/item_interfaces.hpp"
#include "terrain/polygon/ground.hpp"

namespace quillon {

namespace tilemapv2generator {
class MaterialPair;
class TilemapData;
}  // namespace tilemapv2generator

namespace TM2LayerHelper {
struct LayerMeshes;
struct MeshSkeleton;
}  // namespace TM2LayerHelper

/// A piece of terrain: an outline and a style, from which it makes a mesh of pictures along the
/// edge, a mesh that fills the inside, and a collider.
class TM2Layer : public engine::Component, public IGround, public IColorful {
public:
    static constexpr float CORNER_BEND_RATE = 0.5f;
    /// In radians; steeper edges are walls.
    static constexpr float MIN_WALL_ANGLE = 0.67544246f;
    /// In radians; the turn of the fill texture.
    static constexpr float MIDDLE_TILE_ANGLE = 0.3490658f;

    /// Whether the edge that leaves a point has pictures. Beside a Cut edge, the pictures run right
    /// up to the corner, with no start or end piece.
    enum class PointType { Full, Empty, EmptyTheSame, Cut };
    enum class MiddleMod { Default, UseMid, DontUseMid };

    /// Authored as [x, y], [x, y, type] or {pos, type, extraSize}.
    struct Point {
        Vec3 pos;
        PointType type = PointType::Full;
        /// Widens the pictures and the collider strip here by the factor 1 + this.
        float extraSize = 0.0f;

        operator Vec3() const { return pos; }
        void readFrom(const engine::Node& node, engine::Reader& reader);
        static void describe(engine::TypeBuilder<Point>& builder);
    };

    /// -1 lets each edge take the side that its direction gives. Anything else gives all edges one
    /// side, and packs the choice of start and end pictures: see `merge`.
    int forceSingleLine = -1;
    /// Holds the edge mesh. When it is not linked, the layer adds one and resets `scl` to 1.
    Ref<engine::MeshRenderer> mf;
    Vec2 meshOffset;
    /// Clockwise, so that tops run from left to right.
    std::vector<Point> points;
    Ref<tilemapv2generator::MaterialPair> materialOverride;
    Ref<tilemapv2generator::TilemapData> tilemap;
    MiddleMod middleMod = MiddleMod::Default;
    float scl = 1.0f;  ///< Of the pictures and the fill texture.
    bool hasCollider = false;
    Ref<TM2GroundType> overrideGroundType;
    /// After writing it directly, call `refreshColor`.
    Color color = Color::neutral();

    Ref<engine::Transform> tr() const { return transform(); }
    /// The renderer of the edge.
    Ref<engine::MeshRenderer> MR() const { return mf; }
    /// The renderer of the fill, on the child "middle"; none without a fill.
    Ref<engine::MeshRenderer> MRC() const { return mfc_; }

    Ref<engine::Mesh> mesh() const;
    void setMesh(Ref<engine::Mesh> mesh);
    Ref<engine::Mesh> middleMesh() const;
    void setMiddleMesh(Ref<engine::Mesh> mesh);
    Ref<engine::Material> material() const;
    void setMaterial(Ref<engine::Material> material);
    Ref<engine::Material> middleMaterial() const;
    /// Makes the fill's object if need be; none destroys it.
    void setMiddleMaterial(Ref<engine::Material> material);
    void setTileSet(Ref<tilemapv2generator::TilemapData> style);

    bool fillMiddle() const;
    bool canSelectStartEnd() const { return !fillMiddle(); }
    Ref<TM2GroundType> groundType() const override;

    Color getColor() const override { return color; }
    /// While the layer is not seen, its meshes take the colour only once it is.
    void setColor(Color value) override;
    void refreshColor();

    // Indices into a side's start and end pictures. One outside the list means a random picture.
    int beginningTile() const { return forceSingleLine % tilePacking - 1; }
    int endTile() const { return forceSingleLine / tilePacking - 1; }
    void setBeginningTile(int index) { merge(index, endTile()); }
    void setEndTile(int index) { merge(beginningTile(), index); }
    std::pair<int, int> split() const { return {beginningTile(), endTile()}; }
    void merge(int beginning, int end) {
        forceSingleLine = beginning + 1 + tilePacking * (end + 1);
    }

    /// Rebuilds both meshes and the collider. Other children than the fill are destroyed.
    virtual void refreshMesh();
    TM2LayerHelper::LayerMeshes generateMeshes(TM2LayerHelper::MeshSkeleton& skeleton);
    void initColliders(const TM2LayerHelper::MeshSkeleton& skeleton);
    void ensureInit();
    Rect calculatePointsBounds() const;
    Ref<engine::PolygonCollider> findColliderAndDeleteExtraColliders();

    static void describe(engine::TypeBuilder<TM2Layer>& type);

private:
    static constexpr int tilePacking = 16;

    void whenBecameVisible() override;

    void removeOldChildren();
    void showFill(Ref<engine::Mesh> fill);
    std::vector<std::vector<Vec2>> colliderStrips(
        const TM2LayerHelper::MeshSkeleton& skeleton) const;

    Ref<engine::MeshRenderer> mfc_;
    bool needRefreshColor_ = false;
};

/// Reports its layer's kind of ground from the fill's object.
class TM2TileMiddle : public engine::Component, public IGround {
public:
    Ref<TM2Layer> terrainLayer;

    Ref<TM2GroundType> groundType() const override { return terrainLayer->groundType(); }
    static void describe(engine::TypeBuilder<TM2TileMiddle>& type);
};

/// A terrain layer in a level, which builds itself when it is created.
class KXLayer : public TM2Layer, public HasMeshToRefresh {
public:
    Vec3 location() const { return transform().localPosition(); }
    void setLocation(Vec3 position) { transform().setLocalPosition(position); }

    void refreshMesh() override { TM2Layer::refreshMesh(); }
    std::string getMeshRefresherEditorType() const override { return "EKXLayer"; }
    /// For an editor that is about to draw the scene.
    void refreshIfUnbuilt();

private:
    void whenCreated() override;
};

}  // namespace quillon
