/*
 * Checks the path from a sheet file to the quads on the screen: reading and writing sheet
 * descriptions, choosing frames, and writing vertices and texture coordinates into shared lists.
 * The sprite tests call `draw` directly with the index of the first quad to write, and it answers
 * the index after the last one written. Each quad takes four entries in a list, so quad 2 begins
 * at entry 8. The tests of sheet files need no engine and compare what is read with plain values.
 */
#include "animation/cutout_fixture.hpp"
#include "animation/sprites/effect_sprite.hpp"
#include "animation/sprites/sheet_description.hpp"
#include "animation/sprites/sheet_file.hpp"
#include "animation/sprites/sprite_rig.hpp"
#include "animation/sprites/waving_sprites.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace quillon {
namespace {

using SpriteTest = CutoutTest;

TEST_F(SpriteTest, WritesItsQuadUprightUntilItIsClearlyTurned) {
    const Ref<NVSprite> sprite = BaseSprite::construct(*sheet, "a.png", "sprite");
    // A name that the sheet does not know leaves the sprite with a frame, so the draw below still
    // writes its one quad.
    sprite->setFrameName("unknown");
    QuadLists quads;
    quads.resize(1);
    // Half a degree is too little to count. Were it applied, the corner at (-0.5, 0.25) would move
    // by about 0.002 and 0.004, far more than the 1e-5 allowed.
    sprite->transform().setEulerAngles({0, 0, 0.5f});
    EXPECT_EQ(sprite->draw(quads, 0), 1);
    EXPECT_THAT(quads.verts[0], IsNear(Vec3(-0.5f, 0.25f, 0), 1e-5f));
    EXPECT_THAT(quads.uv[2], IsNear(Vec2(0.5f, 0.5f), 1e-5f));

    sprite->setFixed(true);
    // A quarter turn takes the corner (-0.5, 0.25) to (-0.25, -0.5). Once fixed, the sprite writes
    // its quad on the first draw and keeps it: turning back to 0 changes nothing.
    for (const float angle : {90.0f, 0.0f}) {
        sprite->transform().setEulerAngles({0, 0, angle});
        sprite->draw(quads, 0);
        EXPECT_THAT(quads.verts[0], IsNear(Vec3(-0.25f, -0.5f, 0), 1e-5f)) << angle;
    }

    // The anchor moves the collider's middle by half the sprite's size, which is 1 by 0.5, and so
    // to (0.5, 0.25).
    sprite->anchor = {-0.5f, -0.5f};
    EXPECT_THAT(sprite->addCollider2D()->offset(), IsNear(Vec2(0.5f, 0.25f), 1e-5f));
}

TEST_F(SpriteTest, StripSpritesWriteAQuadForEachPiece) {
    QuadLists quads;
    quads.resize(4);
    const auto wavy = WavyBackgroundSprite::construct(*sheet, *sheet->getFrame("a"),
                                                      {{0, 1, 0}, {1, 2, 0}, {2, 1, 0}});
    // Three points make two pieces, one between each pair of neighbours.
    EXPECT_EQ(wavy->draw(quads, 0), 2);
    EXPECT_EQ(quads.verts[2], Vec3(1, 0, 0));
    EXPECT_EQ(quads.uv[1], Vec2(99, 50));

    const auto waving = spawn<WavingSprite>(
        "components: [WavingSprite: {sheet: /sheet, frameName: b, sampling: 2, phaseFrequency: "
        "0}]");
    waving->time = 0.25f;
    // Two pieces written from quad 2 on end before quad 4, the last that the lists have room for
    // being quad 3.
    EXPECT_EQ(waving->draw(quads, 2), 4);
    EXPECT_THAT(quads.verts[8], IsNear(Vec3(-0.7f, 0.5f, 0), 1e-4f));
    EXPECT_EQ(quads.uv[12], Vec2(100, 50));
}

TEST_F(SpriteTest, AnEffectSpriteHasAMeshOnlyWhileItsIndexHasAMaterial) {
    const auto effect = EffectSprite::construct(sheet->material, "effect");
    EXPECT_THAT(effect->mesh()->bounds().size, IsNear(Vec3(2, 1, 0), 1e-5f));
    // The index is rounded: 0.9995 counts as 1, for which there is no material. Cut off to 0, it
    // would keep the mesh.
    effect->realIndex = 0.9995f;
    runFrames(2);
    EXPECT_FALSE(effect->mesh());
}

TEST_F(SpriteTest, ARigTakesOnAColourWhenItIsNextSeen) {
    const auto rig = spawn<SpriteRig>(R"(
        components:
          - SkinnedMeshRenderer: {bones: [foot, top]}
          - SpriteRig: {sheet: /sheet, frameName: a, height: 2}
        children: [{id: foot}, {id: top, position: [0, 2]}]
    )");
    // The frame is twice as wide as it is high, so a rig of height 2 is 4 wide.
    EXPECT_NEAR(rig->skin->mesh->bounds().size.x, 4, 1e-3f);
    EXPECT_NEAR(std::ranges::max(rig->skin->mesh->uvs, {}, [](Vec2 uv) { return uv.x; }).x, 0.5f,
                1e-3f);
    rig->setColor(Color::black());
    // The colour is only noted at first; the mesh gets it in the next frame, so the old colour
    // still has to be there.
    EXPECT_NE(rig->skin->mesh->colors.at(0), Color::black());
    runFrames();
    EXPECT_EQ(rig->skin->mesh->colors.at(0), Color::black());
}

TEST_F(EngineTest, SheetDescriptionsAreReadInBothForms) {
    using namespace SpriteSheetDataParser;
    writeContent("list", R"(<plist><dict>
        <key>texture</key><dict><key>width</key><integer>64</integer></dict>
        <key>frames</key><dict><key>leaf</key><dict>
          <key>turned</key><true/><key>x</key><real>2.5</real><key>margin</key><real>9</real>
        </dict></dict></dict></plist>)");
    // The entries for `turned` and `margin` leave no trace in the sprite that is read.
    const Project project = getSprites(folder / "content/list");
    EXPECT_EQ(project.sheet.width, 64);
    EXPECT_EQ(project.sprites, (std::vector{SpriteAttribute{.name = "leaf", .xPos = 2.5f}}));

    // A byte order mark and a space before the first brace must not keep the file from being known
    // as JSON.
    writeContent("json", "\xEF\xBB\xBF " + serialize(project));
    EXPECT_EQ(getFormat(folder / "content/json"), Format::Norvak);
    EXPECT_EQ(getSprites(folder / "content/json").sprites, project.sprites);
    // In this form a missing scale is read as 0 and not as the default of SpriteAttribute, and a
    // number may be written as text.
    EXPECT_EQ(parseJson(R"({"frames": [{"name": "a", "x": "3"}]})").sprites.at(0),
              (SpriteAttribute{.name = "a", .xPos = 3, .scale = 0}));
    EXPECT_ANY_THROW(getSprites(folder / "content/missing"));
}

TEST(SheetFileTest, KeepsItsPicturesAndItsOwnKeysThroughAWrite) {
    SheetFile sheet;
    sheet.project.sheet = {.width = 512, .height = 256, .scale = 0.5f, .padding = 2};
    sheet.project.sprites = {
        {.name = "b.png", .xPos = 1.5f, .yPos = 2, .width = 30, .height = 40, .offsetX = -1},
        {.name = "a.png", .width = 8, .height = 9, .scale = 2, .margin = 0.25f}};
    sheet.atlas = "/Leaves/atlas";
    sheet.shader = "Sprites/Wind";
    sheet.layer = 3;
    sheet.borders = {{"b.png", {1, 2, 3, 4}}};
    // Each part is a flat list of x and y in turn: the first goes round the corners of the
    // rectangle from (0, 0) to (8, 4).
    sheet.parts = {{"a.png", {{0, 0, 8, 0, 8, 4, 0, 4}, {1, 4, 7, 4, 7, 9, 1, 9}}}};

    const SheetFile read = SheetFile::parse(sheet.serialize());
    EXPECT_EQ(read.project.sheet, sheet.project.sheet);
    EXPECT_EQ(read.project.sprites, sheet.project.sprites);  // In the order written, not by name.
    EXPECT_EQ(read.atlas, sheet.atlas);
    EXPECT_EQ(read.shader, sheet.shader);
    EXPECT_EQ(read.layer, sheet.layer);
    EXPECT_EQ(read.borders, sheet.borders);
    EXPECT_EQ(read.parts, sheet.parts);
}

TEST(SheetFileTest, ReadsNumbersWrittenAsTextAndDefaultsWhatIsMissing) {
    // The padding of 3.9 is cut to 3, not rounded, and a frame without a name is kept.
    const SheetFile read = SheetFile::parse(R"({"atlas": "/a", "shader": "", "layer": 0,
        "borders": {}, "texture": {"width": "64", "padding": 3.9},
        "frames": [{"name": "a", "x": "3", "y": 4}, {"height": 2}]})");
    EXPECT_EQ(read.project.sheet, (SpriteSheetAttribute{.width = 64, .scale = 0, .padding = 3}));
    EXPECT_EQ(read.project.sprites,
              (std::vector{SpriteAttribute{.name = "a", .xPos = 3, .yPos = 4, .scale = 0},
                           SpriteAttribute{.height = 2, .scale = 0}}));
    EXPECT_TRUE(read.parts.empty());
    // Leniency ends here: a sheet with neither texture nor frames, a list at the top and a number
    // as a frame's name all throw.
    EXPECT_ANY_THROW(SheetFile::parse(R"({"atlas": "/a", "shader": "", "layer": 0})"));
    EXPECT_ANY_THROW(SheetFile::parse(R"([{"atlas": "/a"}])"));
    EXPECT_ANY_THROW(SheetFile::parse(R"({"atlas": "/a", "frames": [{"name": 3}]})"));
}

TEST_F(SpriteTest, PickingHitsOnlyWhereThePictureIsOpaque) {
    engine::Image atlas(4, 4);
    // Half of the 4 * 4 * 4 = 64 bytes, and so the upper two of the four rows, become opaque
    // white.
    std::fill_n(atlas.bytes.begin(), atlas.bytes.size() / 2, 255);
    atlas.savePng(folder / "content/half.png");
    writeContent("half_sheet.yaml", R"({type: Norvak.SpriteSheet, material: {mainTexture: /half},
        keys: [all], frames: [{topLeft: [0, 0], bottomRight: [4, 4]}]})");
    const auto sprite = spawn<NVSprite>(
        "{scale: 100, components: [NVSprite: {sheet: /half_sheet, frameName: all}]}");
    // The rays meet the opaque upper half, the clear lower half and the empty space above the
    // picture.
    for (const auto& [y, hit] : {std::pair(1.0f, true), {-1.0f, false}, {3.0f, false}}) {
        EXPECT_EQ(sprite->rayCast({{0, y, -5}, {0, 0, 1}}).hit, hit) << y;
    }
}

TEST_F(SpriteTest, ANameHolderPutsItsSpriteOnTheNamedFrameAndLeaves) {
    const auto sprite = spawn<NVSprite>(R"(components:
        [NVSprite: {sheet: /sheet, frameName: a}, FrameNameHolder: {sprite: self, frameName: b}])");
    runFrames(2);
    EXPECT_EQ(sheet->findFrameName(*sprite->frame), "b.png");
    // The holder removes itself once it has set the frame, so it cannot overrule a later change.
    EXPECT_FALSE(sprite->component<FrameNameHolder>());
}

}  // namespace
}  // namespace quillon
