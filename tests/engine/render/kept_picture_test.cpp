#include "engine/render/kept_picture.hpp"

#include "engine/render/texture.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/scene.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

using screen::Drawing;

/// Which sorting order the menu takes, over what stands still.
constexpr int menuOrder = 5;

/// A level that stands still under a menu: an opaque floor, a near opaque block, a textured
/// square and a transparent one, and over them the menu's transparent square.
class KeptPictureTest : public RenderTest {
protected:
    KeptPictureTest() { options.display = Display::Offscreen; }

    void SetUp() override {
        RenderTest::SetUp();
        addSquare({0, 0, 8}, {0.2f, 0.6f, 0.3f}, shaders::opaque)
            ->transform()
            .setLocalScale({20, 20, 1});
        block = addSquare({-2, 0, 2}, {0.7f, 0.3f, 0.2f}, shaders::opaque);
        texture = createAsset<Texture>(Image(4, 4));
        for (std::uint8_t& byte : texture->editImage().bytes) {
            byte = 200;
        }
        textured = addSquare({3, 1, 4}, {0.5f, 0.5f, 0.5f, 1.0f}, shaders::standard);
        textured->sharedMaterial()->mainTexture = texture;
        glass = addSquare({1, -1, 3}, {0.2f, 0.2f, 0.9f, 0.6f}, shaders::standard);
        menu = addSquare({0, 0, 1}, {0.9f, 0.9f, 0.7f, 0.5f}, shaders::standard);
        menu->sortingOrder = menuOrder;
        menu->transform().setLocalScale({3, 2, 1});
        screen::keepStillBelow(menuOrder);
        // Paused, as shaders see the game's time.
        time::setScale(0.0f);
    }

    void TearDown() override {
        screen::keepStillBelow(std::nullopt);
        RenderTest::TearDown();
    }

    /// Drawn as the frames draw it, it is the same as drawn plainly.
    /// The next frame is drawn whole, and looks as the kept one did.
    void expectAFrameDrawnWhole() {
        runFrames(1);
        EXPECT_FALSE(screen::keptPictureShown());
        expectTheSamePixels();
    }
    /// Once the game's time stands still, the picture is kept again, and looks the same.
    void expectKeptOnceTimeStops() {
        time::setScale(0.0f);
        runFrames(3);
        EXPECT_TRUE(screen::keptPictureShown());
        expectTheSamePixels();
    }
    void expectTheSamePixels() const {
        const Image plain = screen::capture(1, Drawing::Plain);
        EXPECT_TRUE(screen::capture(1, Drawing::Kept).bytes == plain.bytes);
    }

    Ref<MeshRenderer> block;
    Ref<Texture> texture;
    Ref<MeshRenderer> textured;
    Ref<MeshRenderer> glass;
    Ref<MeshRenderer> menu;
};

TEST_F(KeptPictureTest, KeepsWhatStandsStillOnceItHasAndDrawsOnlyTheRestOverIt) {
    // The first frame sends the texture to the device, which the second sees as a change.
    runFrames(2);
    EXPECT_FALSE(screen::keptPictureShown());
    runFrames(1);
    EXPECT_TRUE(screen::keptPictureShown());
    expectTheSamePixels();

    const screen::Fragments whole = screen::measureFragments(Drawing::Sparing);
    const screen::Fragments kept = screen::measureFragments(Drawing::Kept);
    // The copy of the picture is one screen, and the menu, 6 by 4 of the 20 by 10 units in view,
    // an eighth of one.
    EXPECT_NEAR(kept.rasterised, 1.0f + 24.0f / 200.0f, 0.02f);
    EXPECT_LT(kept.rasterised, whole.rasterised);

    for (int frame = 0; frame < 3; ++frame) {
        menu->transform().setPosition({0.3f * static_cast<float>(frame), 0, 1});
        runFrames(1);
        EXPECT_TRUE(screen::keptPictureShown());
        expectTheSamePixels();
    }
}

TEST_F(KeptPictureTest, DrawsTheFrameWholeOnceAnythingUnderTheMenuChanges) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a square moves",
         [&] {
             glass->transform().setPosition({1.2f, -1, 3});
         }},
        {"a colour",
         [&] {
             glass->sharedMaterial()->color = {1, 0.5f, 0.5f, 1};
         }},
        {"a texture's pixels", [&] { texture->editImage().bytes[0] = 10; }},
        {"its rows", [&] { texture->editRows(1, 1).bytes[20] = 10; }},
        {"the camera",
         [&] {
             camera->transform().setPosition({0.1f, 0, -10});
         }},
        {"a square goes", [&] { block->object().setActive(false); }},
        {"the screen's size",
         [] {
             screen::setSize({240, 100});
         }},
    };
    runFrames(3);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(screen::keptPictureShown());
        change();
        expectAFrameDrawnWhole();
        // A texture changed goes to the device as it is drawn, a change again, and the time
        // stops a frame later.
        expectKeptOnceTimeStops();
    }
}

TEST_F(KeptPictureTest, RedrawsForTheGameTimeOnlyWhereAShaderUnderTheMenuReadsIt) {
    runFrames(3);
    ASSERT_TRUE(screen::keptPictureShown());
    // The game runs on, but nothing under the menu is painted from its time.
    time::setScale(1.0f);
    runFrames(2);
    EXPECT_TRUE(screen::keptPictureShown());
    expectTheSamePixels();

    glass->sharedMaterial()->shader = Shader::fromSource(
        "@name Test/Shimmer\n@fragment\nvoid main() { o_color = mainTexel(v_uv) * v_color * "
        "(0.75 + 0.25 * sin(u_time)); }\n",
        "shimmer");
    ASSERT_TRUE(glass->sharedMaterial()->shader);
    for (int frame = 0; frame < 3; ++frame) {
        expectAFrameDrawnWhole();
    }
    expectKeptOnceTimeStops();
}

TEST_F(KeptPictureTest, TestsTheMenuAgainstTheDepthKept) {
    // Behind the near block, which hides part of it.
    menu->transform().setPosition({-1, 0, 3});
    runFrames(3);
    ASSERT_TRUE(screen::keptPictureShown());
    expectTheSamePixels();
    // Into a target made afresh, which holds no depth of this picture.
    screen::capture(2, Drawing::Plain);
    picture = screen::capture(1, Drawing::Kept);
    // The block alone, at twice its vertex colour: the menu is hidden there, but not over the
    // floor.
    EXPECT_THAT(shownAt(-2, 0), Shows(1.0f, 0.6f, 0.4f));
    EXPECT_THAT(shownAt(1.5f, 1.5f), ::testing::Not(Shows(0.4f, 1.0f, 0.6f)));
    EXPECT_TRUE(picture.bytes == screen::capture(1, Drawing::Plain).bytes);
}

TEST_F(KeptPictureTest, KeepsNothingOnceNothingStandsStill) {
    runFrames(3);
    ASSERT_TRUE(screen::keptPictureShown());
    screen::keepStillBelow(std::nullopt);
    runFrames(1);
    EXPECT_FALSE(screen::keptPictureShown());
    expectTheSamePixels();
}

}  // namespace
}  // namespace engine
