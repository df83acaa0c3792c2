/*
 * Builds level backgrounds from YAML snippets and checks the objects, meshes, colours and
 * materials that come out. Most tests go through `build`, which reads the snippet over a stock
 * item list and lets the generator fill `items`; `place` first writes a template for the snippet
 * to refer to. Two static switches, for merging sprites and for covers, are read when a background
 * is generated, so a test sets them before it builds. Tests of behaviour over time then run frames
 * or seconds and look again.
 */
#include "animation/cutout/animation.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/engine_test.hpp"
#include "terrain/background/animated_items.hpp"
#include "terrain/background/authored_sprites.hpp"
#include "terrain/background/combined_mesh.hpp"
#include "terrain/background/gradients.hpp"
#include "terrain/background/material_source.hpp"
#include "terrain/background/move_forever.hpp"
#include "terrain/background/runtime_item_list.hpp"
#include "terrain/background/sprite_items.hpp"

namespace quillon {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class BackgroundTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::screen::setSize({200, 200});
        // Half of 53.13 degrees has a tangent of 0.5, so the view is as high as its distance, and
        // on this square screen as wide: 14 units at a depth of 4.
        camera = spawn("{position: [0, 2, -10], components: [{Camera: {fieldOfView: 53.13}}]}");
    }

    /// `fields` are those of a level's background. Item 1054 is a stump, and 1025 a gradient.
    Ref<engine::Transform> build(std::string_view fields) {
        SBData::LevelBackground level;
        // Set before `fields` is read, so that a snippet may leave the wood items in place, give
        // its own or, with `background: ~`, clear them.
        level.background = engine::load<SBData>("Quillon/Backgrounds/wood_items");
        // `fmt` turns doubled braces into single ones, so "groups: []" is parsed as "{groups:
        // []}".
        engine::Reader().read(engine::Node::parse(fmt::format("{{{}}}", fields), "test"), level);
        return SBData::generateBackground(level, {-10, -10, 20, 20}, items);
    }

    /// Makes a template item 0, and also the generator of item 1024.
    template <class T>
    Ref<T> place(std::string_view itemTemplate, std::string_view item) {
        writeContent("item.yaml", itemTemplate);
        return build(fmt::format(R"(groups: [{{items: [{}]}}], background: {{background: {{
            resourceList: [/item], resourceGeneratorList: [{{obj: /item}}]}}}})",
                                 item))
            ->componentInChildren<T>();
    }

    /// Stumps at these depths, counted in each merged mesh.
    std::vector<int> stumpsPerMesh(std::initializer_list<float> depths) {
        std::string list;
        for (const float z : depths) {
            list += fmt::format("{{id: 1054, pos: [0, 0, {}]}},", z);
        }
        // The mesh of a lone stump is the unit: a merged mesh with three times its vertices counts
        // as 3.
        const int stumpVertices = meshesOf("{id: 1054}").front()->vertexCount();
        std::vector<int> counts;
        for (const Ref<engine::Mesh>& mesh : meshesOf(list)) {
            counts.push_back(mesh->vertexCount() / stumpVertices);
        }
        return counts;
    }

    std::vector<Ref<engine::Mesh>> meshesOf(const std::string& items) {
        std::vector<Ref<engine::Mesh>> meshes;
        for (const engine::Transform* merged :
             build("groups: [{items: [" + items + "]}]")->find("combiner root")->children()) {
            // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(merged->name(), "renderer 0");
            meshes.push_back(merged->component<engine::MeshRenderer>()->mesh);
        }
        return meshes;
    }

    Ref<engine::SceneObject> camera;
    // `build` fills this. It stays null for plain merged stumps, and is set where a level has
    // colour sets to change to.
    std::shared_ptr<RuntimeItemList> items;
};

TEST_F(BackgroundTest, MergedRunsAreCutAtOneDividerAtATime) {
    // One run, although the depth rises and falls again.
    EXPECT_THAT(stumpsPerMesh({0.03f, 0.1f, 0.05f}), ElementsAre(3));
    // The cuts fall between 0.03 and 0.025 and between 0.021 and 0.019.
    EXPECT_THAT(stumpsPerMesh({0.03f, 0.025f, 0.021f, 0.019f}), ElementsAre(1, 2, 1));
    // The jump from 0.05 to -1 passes only one divider, so -1.1 and -1.2 each still cut the run
    // once more, and -1.3 joins the mesh of -1.2.
    EXPECT_THAT(stumpsPerMesh({0.05f, -1, -1.1f, -1.2f, -1.3f}), ElementsAre(1, 1, 1, 2));
    EXPECT_FALSE(items);
}

TEST_F(BackgroundTest, TheWoodLooksTheSameMergedOrNot) {
    std::vector<engine::Image> pictures;
    std::vector<int> renderers;
    for (const bool merged : {true, false}) {
        SBSpriteItemGenerator::useCombining() = merged;
        const auto root = build("layout: /Quillon/Backgrounds/wood");
        runFrames();
        pictures.push_back(engine::screen::capture());
        renderers.push_back(engine::screen::statistics().visibleRenderers);
        // The first background must go before the second is built, or both would be in the second
        // picture.
        engine::destroy(root->object());
    }
    EXPECT_LT(renderers[0] * 2, renderers[1]);
    int different = 0;
    for (std::size_t i = 0; i < pictures[0].bytes.size(); ++i) {
        // Counts bytes, not pixels, that differ by more than 24 of 255. A few may, as merging can
        // change how edges are drawn.
        different += std::abs(pictures[0].bytes[i] - pictures[1].bytes[i]) > 24 ? 1 : 0;
    }
    EXPECT_LT(different, 200);
}

TEST_F(BackgroundTest, ItemsArePlacedAndTintedInsideTheirGroup) {
    const auto root =
        build(R"(groups: [{pos: [10, 0, 5], scl: [2, 2], realRot: 90, repeat: 2, step: [0, 1],
        items: [{id: 0, pos: [1, 0], scl: [-1, 1.5], color: [1, 0.5, 1, 1]}]}])");
    const engine::Transform& first = *root->find("item_0");
    // The item's [1, 0] is scaled to [2, 0], turned by 90 degrees to [0, 2] and moved by the group
    // to [10, 2].
    EXPECT_THAT(first.position(), IsNear(Vec3(10, 2, 5), 0.001f));
    EXPECT_EQ(first.localScale(), Vec3(-2, 3, 2));
    // Colours are stored halved, 0.5 being neutral: [1, 0.5, 1, 1] becomes (0.5, 0.25, 0.5, 0.5).
    EXPECT_EQ(first.component<SBItemInterface>()->getColor(), Color(0.5f, 0.25f, 0.5f, 0.5f));
    // The step is scaled and turned like the items: [0, 1] becomes [-2, 0], which takes x from 10
    // to 8.
    EXPECT_THAT(root->find("item_1")->position(), IsNear(Vec3(8, 2, 5), 0.001f));
}

TEST_F(BackgroundTest, BadIdsAreReportedAndLeaveTheCombinerFree) {
    EXPECT_THROW(build("groups: [{items: [{id: 77}]}]"), std::out_of_range);
    // Comes after the build that threw, to show that the combiner can be used again. Id 2000 does
    // not throw; it only leaves one of the two requests unfound.
    build("groups: [{items: [{id: 1054}, {id: 2000}]}]");
    EXPECT_TRUE(logged("level bg stats found / request 1 / 2"));
    EXPECT_FALSE(build("background: ~"));
}

TEST_F(BackgroundTest, MergedColoursBlendFromThoseBuiltAndWaitUntilSeen) {
    const auto root = build(R"(groups: [{items: [{id: 1054}, {id: 1025, pos: [0, 0, 1]}]}],
        colorSets: [{}, {groups: [{color: [1, 0, 0, 1], itemColors: [[0.5, 1, 1, 1]]}]}])");
    const auto meshes = root->componentsInChildren<SBCombinedMesh>();
    const Color built = meshes.at(1)->mesh->colors.at(0);
    runFrames();
    items->changeColorsTo(1, items->background.colorSets[1], 2);
    run(1);
    // Half of the two seconds has passed, so green is halfway from the neutral 0.5 to 0.
    EXPECT_NEAR(meshes[0]->mesh->colors.at(3).g, 0.25f, 0.02f);
    EXPECT_NEAR(meshes[1]->mesh->colors.at(0).g, built.g / 2, 0.02f);

    // Out of view the blend's time runs on, to 2.5 of its 2 seconds, but the mesh keeps the green
    // it had when last seen.
    camera->transform().setPosition2D({500, 0});
    run(1.5f);
    EXPECT_GT(meshes[0]->mesh->colors.at(3).g, 0.2f);
    camera->transform().setPosition2D({0, 0});
    runFrames();
    // Back in view, the mesh takes the final colour at once: the group's [1, 0, 0, 1] times the
    // item's [0.5, 1, 1, 1].
    EXPECT_THAT(meshes[0]->mesh->colors, Each(Color(0.5f, 0, 0, 1)));
}

TEST_F(BackgroundTest, AMoverWrapsOnceItIsOutOfEveryPossibleView) {
    const auto mover = place<SBMoveForever>(R"(components: [SpriteRenderer,
        SBOrvexSprite: {sprite: self}, SBMoveForever: {xvel: 1, width: 2}])",
                                            "{id: 0, pos: [12.5, 0, 4]}");
    run(0.4f);
    // The mover is at 12.9 now, still short of the limit.
    EXPECT_THAT(mover->xlimits, IsNear(Vec2(-13, 13), 0.001f));
    run(0.2f);
    // It would have reached 13.1. It comes back beyond the left limit, not on it, so that it does
    // not pop up in view.
    EXPECT_NEAR(mover->transform().position().x, -13.9f, 0.1f);
}

TEST_F(BackgroundTest, AFrontSpriteSortsAtTheDepthOfItsState) {
    const auto front = place<SBFrontSprite>(R"(components: [MeshRenderer,
        SBFrontSprite: {sprite: /Quillon/Scenery/wood#bush, ZList: {data: [0.02, 0.1]}}])",
                                            "{id: 1024, pos: [0, 0, 0.5], scl: [2, 2], state: 1}");
    runFrames();
    const auto renderer = front->component<engine::MeshRenderer>();
    // State 1 picks the second entry of `ZList`; neither the item's own depth of 0.5 nor its scale
    // of 2 has a part in it.
    EXPECT_NEAR(renderer->bounds().center.z, 0.1f, 0.001f);
    EXPECT_THAT(renderer->mesh->colors, Each(Color::neutral()));
    EXPECT_EQ(front->getStateName(1), "Z: 0.1");
}

TEST_F(BackgroundTest, SlicesCoverTheirFrameFromTheBottom) {
    const auto sliced = spawn<SBSlicedSprite>(
        "components: [SBSlicedSprite: {sheet: /Quillon/Scenery/wood, frameName: signpost}]");
    sliced->setCount(4);
    // Shrinking must also remove slices: two children are left of the four.
    sliced->setCount(2);
    runFrames();
    ASSERT_EQ(sliced->transform().childCount(), 2);
    const float height =
        engine::load<engine::Sprite>("Quillon/Scenery/wood#signpost")->bounds().size.y;
    // Each of two slices is half the frame high, so the second one starts at half its height.
    EXPECT_NEAR(sliced->transform().child(1).localPosition().y, height / 2, 0.001f);
}

TEST_F(BackgroundTest, MaterialVariantsAreMadeOncePerTexture) {
    writeContent("looks.yaml", R"(
type: SBMaterialSource
originalMaterials: [{shader: Game/Default}, {shader: Game/Additive}]
extras: [{renderQueue: 3000}, {renderQueue: 3007}])");
    const auto source = engine::load<SBMaterialSource>("looks");
    const auto texture = engine::createAsset<engine::Texture>();
    const auto variant = source->getMaterial(texture, 1);
    // The index picks the material and its extra together: 1 gives the second shader and queue
    // 3007.
    EXPECT_EQ(variant->renderQueue(), 3007);
    EXPECT_EQ(source->getMaterial(texture, 1), variant);
    // With a null texture the source hands out the variant made for the earlier texture.
    EXPECT_EQ(source->getMaterial(nullptr, 1)->mainTexture, texture);

    const auto sprite = place<SBOrvexSprite>(
        "components: [SpriteRenderer, SBOrvexSprite: {sprite: self, generator: /looks}]",
        "{id: 0, state: 1}");
    EXPECT_EQ(sprite->State(), 1);
    source->clearCash();
    runFrames();
    // `variant` is const, so it can only test false because its material has been destroyed, even
    // though a placed sprite was using the source.
    EXPECT_FALSE(variant);
}

TEST_F(BackgroundTest, AGeneratedAnimationKeepsItsClipAndLiesFlat) {
    const auto item = place<KXToonBoomItem>(R"(components: [
        TBAnimation: {_animData: /Quillon/Scenery/crow_rig},
        KXToonBoomItem: {anim: self, defaultAnimForGenerator: 2, animVelocity: 0.25}])",
                                            "{id: 1024, scl: [2, 3]}");
    runFrames(2);
    const ClipEntry clip = item->component<TBAnimation>()->currentState();
    EXPECT_EQ(clip->index, 2);
    EXPECT_EQ(clip->speed, 0.25f);
    // The item gives no z scale, yet z becomes 0 and not 1, which flattens the rig.
    EXPECT_EQ(item->transform().localScale(), Vec3(2, 3, 0));
}

TEST_F(BackgroundTest, AnAnimatedItemStartsTheClipOfItsStateOrOfItsGenerator) {
    // The first component follows the item's state, 3, over its own default of 1; the second keeps
    // its generator's clip, 2, whatever the state. Neither template names a speed, so the ones
    // expected here are the components' defaults.
    const std::tuple<std::string_view, int, float> cases[] = {
        {"NVTBAnimItem: {anim: self, defaultAnim: 1}", 3, 0.5f},
        {"KXTBSItem: {anim: self, defaultAnimForGenerator: 2}", 2, 0.3f},
    };
    for (const auto& [component, index, speed] : cases) {
        // Both cases write their template under the same content name, so each gets a fresh start.
        restart();
        const ClipEntry clip =
            place<TBAnimation>(
                fmt::format(
                    "components: [{}, TBAnimation: {{_animData: /Quillon/Scenery/crow_rig}}]",
                    component),
                "{id: 1024, state: 3}")
                ->currentState();
        EXPECT_EQ(clip->index, index);
        EXPECT_EQ(clip->speed, speed);
    }
}

TEST_F(BackgroundTest, ANamedSpriteShowsItsFramesInOneTintAndTheQueueThatItIsGiven) {
    const auto named = place<SBNamedSprite>(R"(components: [SpriteRenderer: {material: {}},
        SBNamedSprite: {sheet: /Quillon/Scenery/wood, renderers: [{frameName: stump, renderer: self}]},
        RenderQueueSetter: {groups: [{rend: self, queue: 5}]}])",
                                            "{id: 1024, color: [1, 0, 0, 1]}");
    runFrames();
    const engine::SpriteRenderer& shown = *named->renderers.at(0).renderer;
    EXPECT_EQ(shown.sprite->rect, engine::load<engine::Sprite>("Quillon/Scenery/wood#stump")->rect);
    EXPECT_EQ(shown.color, Color(0.5f, 0, 0, 0.5f));
    // The queue of 5 is an offset from 3000.
    EXPECT_EQ(shown.sharedMaterial()->renderQueue(), 3005);
}

TEST_F(BackgroundTest, ACoverLiesJustBehindItsPictureMergedOrNot) {
    writeContent("covered.yaml", R"(
type: SBSpriteItemGenerator
sheet: /Quillon/Scenery/wood
backgroundCoverMaterial: {shader: Game/Opaque}
datas: [{frameName: stump, coverGeometry: {vertices: [[0, 0], [1, 0], [0, 1]], triangles: [0, 1, 2]}}])");
    const auto coverDepths = [&] {
        std::vector<float> depths;
        const auto root = build(R"(groups: [{items: [{id: 1024, pos: [0, 0, 1], scl: [2, 2]}]}],
            background: {background: {resourceGeneratorList: [{obj: /covered}]}})");
        for (const auto& renderer : root->componentsInChildren<engine::MeshRenderer>()) {
            // Only the cover has three vertices. The check with covers switched off, which finds
            // none, shows that the stump's own mesh is not mistaken for one.
            if (renderer->mesh->vertexCount() == 3) {
                depths.push_back(renderer->transform().position().z);
            }
        }
        return depths;
    };
    EXPECT_TRUE(coverDepths().empty());
    SBSpriteItemGenerator::useCovers() = true;
    for (const bool merged : {true, false}) {
        SBSpriteItemGenerator::useCombining() = merged;
        // The camera looks from z -10 towards greater z, so 1.004 is just behind the picture at 1.
        // `ElementsAre` with one matcher also demands that there is exactly one cover.
        EXPECT_THAT(coverDepths(), ElementsAre(testing::FloatEq(1.004f)));
    }
}

TEST_F(BackgroundTest, AGradientObjectIsTintedInItsOwnCopyOfTheMesh) {
    const auto creator = spawn<SBGradientCreator>(R"(components: [SBGradientCreator: {generators: [
        {allowColor: true, generator: {size: [4, 2], colors: [[1, 0.5, 0, 1], [0, 0, 1, 1]], locations: [0, 1]}}]}])");
    BackgroundItem item;
    item.color = Color::neutral().withAlpha(1);
    const engine::Mesh& shown =
        *creator->generateItem(item, nullptr)->Tr()->component<engine::MeshRenderer>()->mesh;
    EXPECT_EQ(shown.vertices().back(), Vec3(4, 2, 0));
    // The gradient's first colour, [1, 0.5, 0, 1], times the item's (0.5, 0.5, 0.5, 1).
    EXPECT_EQ(shown.colors.front(), Color(0.5f, 0.25f, 0, 1));
    // A tint written into the generator's own mesh would have made this alpha 1, and later items
    // would inherit it.
    EXPECT_EQ(creator->generators[0].generator.mesh->colors.front().a, 0.5f);
}

TEST(ColorEncodingTest, PacksAndUnpacksChannels) {
    // 0.5 + 0.25 * 0.0625 = 0.515625. Going back, 16 times that is 8.25: the whole 8 gives 8 / 16
    // = 0.5 and the rest is 0.25. These values are exact in binary, so EXPECT_EQ can compare them.
    EXPECT_EQ(SBData::combineChannelsF(0.5f, 0.25f, 16, 0.0625f), 0.515625f);
    EXPECT_EQ(SBData::seperateChannelsF(0.515625f, 16, 0.0625f), Vec2(0.5f, 0.25f));
    // Each channel keeps only four bits: 0.5 comes back as 0x70 / 255, about 0.44, and 1 as 0xF0 /
    // 255, about 0.94.
    EXPECT_THAT(SBData::seperateChannels(SBData::combineChannels(0.5f, 1)),
                IsNear(Vec2(0x70, 0xF0) / 255.0f, 0.001f));

    const Color special = SBData::doubleMultiplierToSpecial({0.8f, 0.3f, 0.2f, 0.25f});
    EXPECT_FLOAT_EQ(special.r, 0.8f);
    EXPECT_NEAR(special.a, 0x77 / 255.0f, 0.001f);
    EXPECT_EQ(SBData::specialToDoubleMultiplier(Color::white()), Color::neutral());
}

}  // namespace
}  // namespace quillon
