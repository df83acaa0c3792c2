/*
 * Builds terrain layers from short lists of points and checks the mesh, collider and fill that
 * come out. SetUp makes a style with its sprite sheet, build spawns a layer, gives it that style
 * and refreshes it, and quadsOf turns the finished mesh back into named pictures and their places.
 * The sheet laid out in SetUp and the way quadsOf reads uvs depend on each other and must be
 * changed together. Offsets, alignment and the like are set on the style before build, because the
 * mesh is made there.
 */
#include "terrain/polygon/layer.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"
#include "terrain/polygon/edge_mesh.hpp"
#include "terrain/polygon/style.hpp"
#include "terrain/polygon/wave.hpp"

namespace quillon {
namespace {

using namespace TM2LayerHelper;
using namespace tilemapv2generator;
using ::testing::Each;
using ::testing::ElementsAre;

// Listed clockwise, which makes its corners Convex; the reverse order makes them Concav.
constexpr std::string_view square = "[[0, 0], [0, 4], [4, 4], [4, 0]]";

/// A style whose pictures are all one unit square, side by side in the sheet.
class LayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counts of a side are those of its start, middle and end pictures. They add up to 5 +
        // 3 + 1 + 1 = 10, which at 100 texels each just fills the texture's width of 1000.
        const ProjectData project{"t", {}, {{{2, 1, 2}}, {{1, 1, 1}}, {{0, 1, 0}}, {{0, 1, 0}}}};
        style = engine::createAsset<TilemapData>();
        style->refresh(project);
        style->align = TilemapData::Align::Middle;

        const auto texture = engine::createAsset<engine::Texture>(engine::Image(1000, 100));
        const auto sheet = engine::createAsset<Norvak::SpriteSheet>();
        sheet->material = engine::Material::create(engine::shaders::standard, texture);
        sheet->refreshUvMultiplier();
        for (const auto& side : style->sides) {
            for (const auto& list : side.frameLists) {
                for (const auto& info : list.frames) {
                    const float left = 100.0f * static_cast<float>(sheet->keys.size());
                    sheet->keys.push_back(info.frameName);
                    sheet->frames.push_back(std::make_shared<Frame>(
                        Frame{{left, 0}, {left + 100, 100}, {}, {100, 100}}));
                }
            }
        }
        sheet->initData(sheet->frames, sheet->keys);
        style->updateSheets(sheet);
        style->middleMaterial = sheet->material->clone();
    }

    Ref<TM2Layer> build(std::string_view points, std::string_view fields = {},
                        std::string_view extension = {}) {
        // Empty fields or an empty extension leave a trailing comma, which YAML permits inside
        // braces and brackets.
        const auto layer =
            spawn<TM2Layer>(fmt::format("components: [MeshRenderer, TM2Layer: {{mf: self, "
                                        "hasCollider: true, points: {}, {}}}, {}]",
                                        points, fields, extension));
        layer->tilemap = style;
        layer->refreshMesh();
        return layer;
    }

    Ref<TM2Layer> buildLedge(float length, std::string_view end = "Empty") {
        return build(fmt::format("[[0, 0], [{}, 0, {}]]", length, end),
                     "forceSingleLine: 17, middleMod: DontUseMid");
    }

    struct Quad {
        std::string picture;
        Rect area;
        // False when the picture is mirrored or turned by a quarter or a half, since the diagonal
        // then differs in sign from the one in the sheet on at least one axis.
        bool upright;
        float texels;  ///< How much of the picture's width it shows.
    };

    /// From left to right.
    std::vector<Quad> quadsOf(const TM2Layer& layer) const {
        const engine::Mesh& mesh = *layer.mesh();
        std::vector<Quad> quads;
        // Four vertices make a quad, with opposite corners at 0 and 2. The uv gives the name: 0.35
        // * 10 is cut to 3, the picture from 300 to 400 texels. Taking min and abs gives the same
        // area whichever corner comes first.
        for (int first = 0; first < mesh.vertexCount(); first += 4) {
            const Vec2 diagonal = mesh.vertices()[first + 2] - mesh.vertices()[first];
            const Vec2 uvDiagonal = mesh.uvs[first + 2] - mesh.uvs[first];
            const Vec2 corner = glm::min(mesh.vertices()[first], mesh.vertices()[first + 2]);
            quads.push_back({style->sheet->keys.at(static_cast<int>(mesh.uvs[first].x * 10)),
                             Rect::fromCorners(corner, corner + glm::abs(diagonal)),
                             glm::sign(diagonal) == glm::sign(uvDiagonal),
                             std::abs(uvDiagonal.x) * 1000});
        }
        std::ranges::stable_sort(quads, {}, [](const Quad& quad) { return quad.area.x; });
        return quads;
    }

    // Joins the names of the quads that hold the point, so a gap gives an empty string and an
    // overlap gives two names run together. From "t_north_start_0.png" it keeps 19 - 8 = 11
    // characters after the first 2, "north_start". This needs a project name of one letter and
    // picture numbers of one digit.
    std::string pictureAt(const TM2Layer& layer, Vec2 point) const {
        std::string found;
        for (const Quad& quad : quadsOf(layer)) {
            found +=
                quad.area.contains(point) ? quad.picture.substr(2, quad.picture.size() - 8) : "";
        }
        return found;
    }

    static std::vector<CornerType> cornerTypes(const TM2Layer& layer) {
        std::vector<CornerType> types;
        for (const Corner& corner : generateCorners(layer).corners) {
            types.push_back(corner.type);
        }
        return types;
    }

    Ref<TilemapData> style;
};

TEST_F(LayerTest, ClassifiesSidesAndCorners) {
    using enum CornerType;
    EXPECT_THAT(cornerTypes(*build(square)), Each(Convex));
    EXPECT_THAT(cornerTypes(*build("[[0, 0], [4, 0], [4, 4], [0, 4]]")), Each(Concav));
    EXPECT_THAT(cornerTypes(*build("[[0, 0], [2, 1], [4, 0, Cut], [5, -3, Empty]]")),
                ElementsAre(Start, Straight, EndCut, Empty));

    // These values probe the limits: MIN_WALL_ANGLE itself still counts as west, and the limit
    // between east and south lies between the next two angles.
    EXPECT_EQ(findSide(MIN_WALL_ANGLE), Side::west);
    EXPECT_EQ(findSide(-2.4661503f), Side::east);
    EXPECT_EQ(findSide(-2.47f), Side::south);
}

TEST_F(LayerTest, EdgeOffsetsMoveThePicturesInwardButNotTheCollider) {
    style->minEdgeOffsets = {0.1f, 0.2f};
    style->maxEdgeOffsets = {0.3f, 0.4f};
    const auto layer = build(square, "scl: 2");
    const MeshSkeleton skeleton = generateCorners(*layer);
    // Offsets are multiplied by scl. The first corner moves in by 2 * (0.1, 0.2), and the opposite
    // one goes to (4 - 2 * 0.3, 4 - 2 * 0.4) = (3.4, 3.2).
    EXPECT_THAT(skeleton.corners[0].meshPos, IsNear(Vec2(0.2f, 0.4f), 0.001f));
    EXPECT_THAT(skeleton.corners[2].meshPos, IsNear(Vec2(3.4f, 3.2f), 0.001f));
    EXPECT_EQ(layer->component<engine::PolygonCollider>()->points().at(2), Vec2(4, 4));
}

TEST_F(LayerTest, ABlockIsRingedByUprightPicturesWithoutGapsOrOverlaps) {
    const auto layer = build(square);
    EXPECT_EQ(pictureAt(*layer, {0, 4}), "north_start");
    EXPECT_EQ(pictureAt(*layer, {4, 4}), "north_end");
    EXPECT_EQ(pictureAt(*layer, {4, 0}), "south_end");
    EXPECT_EQ(pictureAt(*layer, {0, 0}), "south_start");
    // Corner pictures are centred on the corners and take half a unit of each edge, so the middle
    // pictures span 0.5 to 3.5. The probes lie 0.4 from the outline, just within the half unit
    // that a picture reaches to either side.
    for (float along = 0.55f; along < 3.5f; along += 0.1f) {
        EXPECT_EQ(pictureAt(*layer, {along, 4.4f}), "north_middle");
        EXPECT_EQ(pictureAt(*layer, {along, 0.4f}), "south_middle");
        EXPECT_EQ(pictureAt(*layer, {-0.4f, along}), "west_middle");
        EXPECT_EQ(pictureAt(*layer, {4.4f, along}), "east_middle");
    }
    EXPECT_THAT(quadsOf(*layer), Each(testing::Field(&Quad::upright, true)));
}

TEST_F(LayerTest, AlignmentPutsThePicturesInsideOrOutside) {
    // Outer leaves the mesh at the outline's own 4 units, so the pictures lie inside it; Innner
    // adds one picture on either side, 1 + 4 + 1 = 6.
    for (const auto [align, side] : {std::pair(TilemapData::Align::Outer, 4.0f),
                                     std::pair(TilemapData::Align::Innner, 6.0f)}) {
        style->align = align;
        EXPECT_THAT(build(square)->mesh()->bounds().size, IsNear(Vec3(side, side, 0), 0.01f));
    }
}

TEST_F(LayerTest, FillersCarryAFloorAndAWallIntoTheirInnerCorner) {
    const auto layer = build("[[0, 0], [0, 2], [3, 2], [3, 5], [6, 5], [6, 0]]");
    // The inner corner is at (3, 2). The wall's filler goes on below the floor's height of 2 and
    // ends between y 1.7 and 1.6.
    EXPECT_EQ(pictureAt(*layer, {2.9f, 1.55f}), "north_middle");
    EXPECT_EQ(pictureAt(*layer, {3.2f, 1.7f}), "west_middle");
    EXPECT_EQ(pictureAt(*layer, {3.2f, 1.6f}), "");
}

TEST_F(LayerTest, ARunTakesTheNearestNumberOfPicturesStretchedToFit) {
    // A length of 3.4 rounds to 3 pictures, each widened to 1.13, and 3.6 to 4, each narrowed to
    // 0.9. A length of 0.3 would round to none, but a run gets at least one.
    for (const auto [length, count] : {std::pair(3.4f, 3u), {3.6f, 4u}, {0.3f, 1u}}) {
        const std::vector<Quad> quads = quadsOf(*buildLedge(length, "Cut"));
        ASSERT_EQ(quads.size(), count) << length;
        EXPECT_NEAR(quads.back().area.xMax(), length, 0.001f);
    }
}

TEST_F(LayerTest, PicturesAreCutInTwoAtAStraightCorner) {
    style->cutFramesFromMiddle = true;
    const std::vector<Quad> quads = quadsOf(*build("[[0, 0], [1.3, 0], [3, 0, Cut]]"));
    ASSERT_EQ(quads.size(), 4u);
    // Pictures one unit wide end at 1, 2 and 3, so the corner at 1.3 splits the second into 30 and
    // 70 texels, and 1 + 2 + 1 = 4 quads result. Either part shows 3 texels less than its share.
    EXPECT_NEAR(quads[1].texels, 30 - 3, 0.1f);
    EXPECT_NEAR(quads[2].texels, 70 - 3, 0.1f);
    EXPECT_NEAR(quads[2].area.x, 1.3f, 0.001f);
}

TEST_F(LayerTest, ALedgeHasItsChosenEndsAndOneStrip) {
    style->colliderWidth = 0.4f;
    const auto layer = buildLedge(4);
    EXPECT_EQ(quadsOf(*layer).size(), 4u);
    EXPECT_EQ(quadsOf(*layer).front().picture, "t_north_start_0.png");
    EXPECT_FALSE(layer->MRC());
    const auto collider = layer->component<engine::PolygonCollider>();
    ASSERT_EQ(collider->paths().size(), 1u);
    // The strip's upper side lies half of colliderWidth above the line: 0.4 / 2 = 0.2.
    EXPECT_THAT(collider->points()[1], IsNear(Vec2(4, 0.2f), 0.001f));

    layer->setEndTile(1);
    layer->hasCollider = false;
    layer->refreshMesh();
    runFrames();
    EXPECT_EQ(quadsOf(*layer).back().picture, "t_north_end_1.png");
    EXPECT_FALSE(collider);
}

TEST_F(LayerTest, RepeatedPointsAndUsedUpEdgesLeaveEveryVertexFinite) {
    for (const bool cut : {false, true}) {
        style->cutFramesFromMiddle = cut;
        // A repeated point makes an edge of length zero, which has no direction to normalise. On
        // the block of 1 by 1 the corner pictures take half a unit from both ends of an edge,
        // which leaves 1 - 0.5 - 0.5 = 0 for the middle.
        for (const char* points : {"[[0, 0], [0, 4], [0, 4], [4, 4], [4, 0]]",
                                   "[[0, 0], [0, 4], [2, 4], [2, 4], [4, 4], [4, 0]]",
                                   "[[0, 0], [0, 1], [1, 1], [1, 0]]", "[[1, 1], [1, 1, Empty]]"}) {
            const auto layer = build(points);
            for (const Vec3& vertex : layer->mesh()->vertices()) {
                ASSERT_TRUE(engine::isFinite(vertex)) << points;
            }
        }
    }
    EXPECT_FALSE(build("[[0, 0]]")->mesh());
}

TEST_F(LayerTest, TheFillIsTurnedOpaqueAndReportsTheGround) {
    const auto layer = build(square, "overrideGroundType: {kind: clay}");
    EXPECT_EQ(layer->middleMaterial()->renderQueue(), 2000);
    EXPECT_THAT(layer->middleMesh()->uvs.at(3), IsNear(Vec2(0.37588f, 1.36808f), 0.001f));
    EXPECT_EQ(layer->MRC()->component<IGround>()->groundType()->type, "clay");

    // The fill hangs on a child object. Without a fill that child must be gone, which is checked
    // after some frames because removal need not be complete when refreshMesh returns.
    layer->middleMod = TM2Layer::MiddleMod::DontUseMid;
    layer->refreshMesh();
    runFrames();
    EXPECT_EQ(layer->transform().childCount(), 0);
}

TEST_F(LayerTest, AColourWaitsUntilTheLayerIsSeen) {
    const auto layer = build(square);
    // With no camera yet, the colour is kept by the layer but not written to the vertices. The
    // camera spawned below brings it to both the outline's mesh and the fill's.
    layer->setColor(Color::white());
    runFrames();
    EXPECT_THAT(layer->mesh()->colors, Each(Color::neutral()));

    spawn("{position: [0, 0, -10], components: [Camera]}");
    runFrames();
    EXPECT_THAT(layer->mesh()->colors, Each(Color::white()));
    EXPECT_THAT(layer->middleMesh()->colors, Each(Color::white()));
}

TEST_F(LayerTest, OnlyWhatStandsOutOfAWaveLayerSwaysAndByTheFullAmount) {
    // The curve has the same value at both ends, so the sway is 0.25 at whatever moment the frames
    // sample it.
    writeContent("TilemapV2/waves.yaml", R"(
type: TM2WaveData
waveInfos: [{waveCurve: [[0, 0.25], [1, 0.25]]}])");
    const auto layer = build("[[0, 0], [2, 0], [4, 0, Empty]]", {}, "TM2LayerWave");
    const auto skin = layer->component<engine::SkinnedMeshRenderer>();
    EXPECT_FALSE(skin->enabled());
    runFrames(2);
    EXPECT_TRUE(skin->enabled());

    const std::vector<Vec3> swayed = skin->skinnedVertices();
    for (std::size_t i = 0; i < swayed.size(); ++i) {
        const Vec3 rest = skin->mesh->vertices()[i];
        // The pictures reach from -0.5 to 0.5 around the line at y = 0. Their upper vertices move
        // by the full 0.25 and the lower ones stay put.
        EXPECT_THAT(swayed[i] - rest, IsNear(Vec3(rest.y > 0.3f ? 0.25f : 0, 0, 0), 0.001f));
    }
}

TEST_F(LayerTest, AStyleIsImportedFromItsDescription) {
    EXPECT_FALSE(ProjectData::load("<Other/>"));
    style->refresh(ProjectData::load(R"(<ProjectData><name>rock</name><sides>
        <SideData><imageCounts><int>0</int><int>3</int><int>1</int></imageCounts></SideData>
        </sides></ProjectData>)")
                       .value());
    const TilemapData::SideInfo& north = style->side(Side::north);
    EXPECT_TRUE(north.list(SideImages::start).frames.empty());
    EXPECT_EQ(north.list(SideImages::middle).frames.at(2).frameName, "rock_north_middle_2.png");

    // The sheet still holds the names that begin with "t_", so the pictures of rock are not found
    // in it. The error comes when a layer is built, and it has to name the missing picture.
    style->updateSheets(style->sheet);
    EXPECT_THAT([&] { build(square); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("rock_north")));
}

}  // namespace
}  // namespace quillon
