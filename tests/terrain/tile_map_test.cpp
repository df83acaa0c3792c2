/*
 * Follows a tile layer from its cells to what is made of them: the terrain's choice of tiles, the
 * mesh, the stored meshes and the box colliders. Layers come from spawnLayer, which takes tile
 * numbers as they are, or from paint, which lets the hedge terrain choose them. Sizes in the
 * expected values go back to tiles of 64 units on an atlas of five columns and three rows.
 */
#include "engine/physics/physics3d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"
#include "terrain/tiles/collider_generator.hpp"
#include "terrain/tiles/shared_data.hpp"
#include "terrain/tiles/tile_map_camera.hpp"

namespace quillon {
namespace {

using namespace TileMap1;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

/// On the hedge atlas: five columns of tiles of 64, whose top left nine make a block.
class TileMapTest : public ContentTest {
protected:
    Ref<TileLayer> spawnLayer(int2 size, std::vector<int> tiles) {
        // Cells that are not given become empty; index 0 is the cell at the bottom left.
        tiles.resize(size.area(), TileLayer::emptyTile);
        return spawn<TileLayer>(
            fmt::format("components: [TileLayer: {{layerSize: [{}, {}], tiles: [{}]}}]", size.x,
                        size.y, fmt::join(tiles, ", ")));
    }

    static TileTerrain& hedge() { return *TileSet::require(0).terrains.at(0); }

    /// Paints the cells marked "#"; the first row is the top one.
    Ref<TileLayer> paint(const std::vector<std::string>& rows) {
        const int2 size{static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
        const auto layer = spawnLayer(size, {});
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // Layer rows count from the bottom and the strings from the top: of four rows, y =
                // 0 reads rows[3]. No row may be shorter than the first.
                if (rows[size.y - 1 - y][x] == '#') {
                    hedge().paintPoint(*layer, {x, y}, false);
                }
            }
        }
        return layer;
    }

    /// In tiles.
    static std::vector<Vec2> boxSizes(const TileLayer& layer) {
        std::vector<Vec2> sizes;
        for (const auto& collider : layer.getColliders<engine::BoxCollider3D>()) {
            sizes.push_back(Vec2(collider->size) / 64.0f);
        }
        return sizes;
    }
};

TEST_F(TileMapTest, TheMeshHasAQuadForEveryCellAndDrawsTheFilledOnes) {
    const auto layer = spawnLayer({2, 1}, {6, -1});
    const engine::Mesh& mesh = *layer->mesh();
    // The layer is centred on its origin, so it ends at 2 * 64 / 2 = 64 and 64 / 2 = 32. Uvs are
    // kept in texels: tile 6 is at column 1, row 1 and starts at (64, 64). The material's scale
    // then divides by the atlas size, 5 * 64 = 320 and 3 * 64 = 192.
    EXPECT_EQ(mesh.bounds().max(), Vec3(64, 32, 0));
    EXPECT_THAT(mesh.triangles, ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(mesh.uvs.at(0), Vec2(64, 64));
    EXPECT_EQ(layer->mf->sharedMaterial()->textureScale, Vec2(1.0f / 320, -1.0f / 192));

    // While the layer is unlocked, changes are noted in flags and the mesh stays as it is; locking
    // brings it up to date. Swapping one filled tile for another needs new uvs but no new
    // triangles.
    layer->setLocked(false);
    layer->setValue(0, 7);
    EXPECT_EQ(layer->flags, TileLayer::copyUvsCash);
    layer->setValue(1, 0, 0);
    EXPECT_EQ(mesh.triangles.size(), 6u);
    layer->setLocked(true);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    EXPECT_EQ(mesh.uvs.at(0), Vec2(128, 64));
}

TEST_F(TileMapTest, ShiftsResizesAndTrims) {
    const auto layer = spawnLayer({4, 2}, {1, 2, 3, 4});
    layer->moveRight(2);
    layer->moveUp(1);
    EXPECT_THAT(layer->tiles, ElementsAre(-1, -1, -1, -1, -1, -1, 1, 2));

    layer->setLayerSize({5, 4});
    // The two tiles now sit at x 2 and 3 of row 1. In a layer of 5 by 4 that leaves two empty
    // columns on the left, one on the right, one row below and two above.
    EXPECT_EQ(layer->trim(), (TileLayer::Margins{2, 1, 1, 2}));
    EXPECT_THAT(layer->tiles, ElementsAre(1, 2));

    // Tiles stay centred when the size changes, so two extra columns put one empty cell on either
    // side.
    layer->convertTiles({2, 1}, {4, 1});
    EXPECT_THAT(layer->tiles, ElementsAre(-1, 1, 2, -1));
    layer->convertTiles({4, 1}, {2, 1});
    EXPECT_THAT(layer->tiles, ElementsAre(1, 2));

    layer->moveLeft(5);
    layer->trim();
    EXPECT_EQ(layer->mesh()->vertexCount(), 0);
}

TEST_F(TileMapTest, AStoredMeshIsReusedUntilItsLayerIsGone) {
    const auto layer = spawnLayer({1, 1}, {0});
    // Nothing is stored yet, so the copy gets a mesh of its own; after cashMesh a copy shows the
    // stored one.
    EXPECT_NE(engine::instantiate(layer)->mesh(), layer->mesh());

    int index = -1;
    const auto stored = layer->cashMesh(index);
    EXPECT_EQ(engine::instantiate(layer)->mesh(), stored);
    EXPECT_TRUE(Common::deleteUnusuedMeshes().empty());
    engine::destroy(layer->object());
    runFrames();
    EXPECT_THAT(Common::deleteUnusuedMeshes(), ElementsAre(stored));
}

TEST_F(TileMapTest, AnAtlasCountsItsTilesRoundMarginsAndIsClonedUnderANewId) {
    const auto atlas = TileSet::getTileSet("hedge")->clone();
    EXPECT_EQ(TileSet::getTileSet(1), atlas);
    atlas->setTileSize({30, 30});
    atlas->setMargin(2);
    atlas->setStartOffset(4);
    // A tile and its margin take 30 + 2 = 32 texels after the offset of 4, so 316 / 32 gives 9
    // columns and 188 / 32 gives 5 rows. Tile 10 is at column 1, row 1, hence 4 + 32 = 36.
    EXPECT_EQ(atlas->Count2D(), (int2{9, 5}));
    EXPECT_EQ(atlas->cornerOf(10), Vec2(36, 36));
}

TEST_F(TileMapTest, PaintingPicksTheTilesThatJoinUp) {
    // The tiles are listed from the bottom row up. The elbow at (1, 1), whose neighbours on four
    // sides are filled but whose upper right one is empty, gets tile 8 from outside the block of
    // nine.
    EXPECT_THAT(paint({"##..", "##..", "####", "####"})->tiles,
                ElementsAre(10, 11, 11, 12, 5, 8, 1, 2, 5, 7, -1, -1, 0, 2, -1, -1));

    const auto single = spawnLayer({1, 1}, {0});
    single->refreshTerrains(true);
    EXPECT_THAT(single->tiles, ElementsAre(6));
}

TEST_F(TileMapTest, ABlockGetsOneBoxPulledInByItsReach) {
    hedge().colliderSize = {0.75f, 1};
    const auto layer = paint({"####.", "####.", "####."});
    layer->refreshColliders(false);
    // Both ends are pulled in by 1 - 0.75 = 0.25, so 4 - 2 * 0.25 = 3.5. The painted part is
    // centred at 2 of 5 columns, which is (2 - 2.5) * 64 = -32 from the layer's middle.
    EXPECT_THAT(boxSizes(*layer), ElementsAre(Vec2(3.5f, 3)));
    EXPECT_EQ(layer->colliders[0]->transform().localPosition(), Vec3(-32, 0, 0));
    EXPECT_TRUE(logged("3 unnecessary colliders removed"));

    layer->refreshColliders(true);
    runFrames();
    // With true, the side at the layer's own border is not pulled in, only the one next to the
    // empty column: 4 - 0.25 = 3.75.
    EXPECT_THAT(boxSizes(*layer), ElementsAre(Vec2(3.75f, 3)));
    EXPECT_EQ(layer->transform().childCount(), 1);
}

TEST_F(TileMapTest, EachPassCoversAnElbowInItsOwnWay) {
    using Generator = TerrainColliderGenerator;
    hedge().colliderSize = {1, 1};
    const auto boxesOf = [&](void (Generator::*pass)()) {
        const auto layer = paint({"##...", "##...", "#####", "#####"});
        (Generator(*layer, false).*pass)();
        return boxSizes(*layer);
    };
    // V3 and V4 cover the elbow with two thick boxes, in either order; V1 and V2 give strips one
    // tile thick, in a fixed order. Boxes may overlap: V4's hold 10 + 8 = 18 tiles for 14 painted
    // cells.
    EXPECT_THAT(boxesOf(&Generator::calculateCollidersV3),
                UnorderedElementsAre(Vec2(4, 2), Vec2(2, 4)));
    EXPECT_THAT(boxesOf(&Generator::calculateCollidersV4),
                UnorderedElementsAre(Vec2(5, 2), Vec2(2, 4)));
    for (const auto pass : {&Generator::calculateCollidersV1, &Generator::calculateCollidersV2}) {
        EXPECT_THAT(boxesOf(pass), ElementsAre(Vec2(5, 1), Vec2(4, 1), Vec2(2, 1), Vec2(1, 4),
                                               Vec2(1, 3), Vec2(1, 2)));
    }
}

TEST_F(TileMapTest, TheCameraShowsAUnitToThePixel) {
    const auto camera = spawn<engine::Camera>("{position: [10, 2, -10], components: [Camera]}");
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        TileMapCam::Shared()->setPixelPerfecPosition({0, 0, -10});
        const Rect view = TileMapCam::Shared()->getKadraj(0);
        // At depth 0 one unit is one pixel in both projections, so a view of 1280 by 720 centred
        // on the origin begins at (-640, -360).
        EXPECT_THAT(view.min(), IsNear(Vec2(-640, -360), 0.1f));
        EXPECT_THAT(view.size(), IsNear(Vec2(1280, 720), 0.1f));
    }
}

TEST_F(TileMapTest, ALayerWithoutCellsShowsItsStoredMeshUnchanged) {
    int index = -1;
    const auto stored = spawnLayer({1, 1}, {0})->cashMesh(index);
    const auto bare =
        spawn<TileLayer>(fmt::format("components: [TileLayer: {{meshId: {}}}]", index));
    EXPECT_EQ(bare->mesh(), stored);
    EXPECT_EQ(stored->triangles.size(), 6u);
}

}  // namespace
}  // namespace quillon
