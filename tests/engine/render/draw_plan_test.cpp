/*
 * Compares sparing drawing, which leaves out work that cannot show, with plain drawing of the same
 * picture. Each case builds a small scene, runs a frame so that the presenter holds it, and then
 * captures that picture both ways; the scene is destroyed before the next case. The captures must
 * agree byte for byte, save for one step of rounding where a shade is folded in. Fragment counts,
 * and a DrawPlan made from the last picture, show that the saving took place where it should and
 * not elsewhere.
 */
#include "engine/render/draw_plan.hpp"

#include "engine/render/presenter.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

using screen::Drawing;

/// A near opaque layer over part of a far one, and transparent things about them.
struct Layers {
    const char* what;
    Vec3 nearAt;            ///< Of the near layer's centre; its side is 8, of the 10 units in view.
    float turned = 0.0f;    ///< Degrees about the view.
    float behindAt = 3.0f;  ///< The depth of a transparent square behind the near layer.
    int behindOrder = 0;
};

// Builds one scene of four squares at a time and keeps hold of them, so that clear() can take them
// all away before the next build().
class DrawPlanTest : public RenderTest {
protected:
    void build(const Layers& layers) {
        const auto add = [&](Vec3 at, Color color, std::string_view shader, Vec2 sides) {
            const auto square = addSquare(at, color, shader);
            // The mesh has a side of two, so half of the wanted side is the scale.
            square->transform().setLocalScale(Vec3(sides / 2.0f, 1.0f));
            made_.push_back(square);
            return square;
        };
        add({0, 0, 8}, {0.2f, 0.8f, 0.3f}, shaders::opaque, Vec2(30));
        add(layers.nearAt, {0.7f, 0.3f, 0.2f}, shaders::opaque, {12, 8})
            ->transform()
            .setRotation(angleAxis(layers.turned, {0, 0, 1}));
        // Lies partly under the near layer. A behindOrder above zero draws it after the layers,
        // and then only the depth test keeps it from showing through.
        add({layers.nearAt.x + 2, 0.5f, layers.behindAt}, {0.2f, 0.2f, 0.9f, 0.6f},
            shaders::standard, Vec2(5))
            ->sortingOrder = layers.behindOrder;
        add({-1, -1, -1}, {0.9f, 0.9f, 0.2f, 0.5f}, shaders::standard, Vec2(2));
        runFrames();
    }

    void clear() {
        for (const Ref<MeshRenderer>& square : made_) {
            destroy(square->object());
        }
        made_.clear();
        // Without a frame here the next case could still meet the squares just destroyed.
        runFrames();
    }

private:
    std::vector<Ref<MeshRenderer>> made_;
};

TEST_F(DrawPlanTest, LeavesOutWhatIsHiddenAndPaintsTheSamePixels) {
    const Layers cases[] = {
        {"edges on pixels", {-2, 0, 2}},
        {"edges between pixels", {-2.013f, 0.37f, 2}},
        {"turned", {-1.5f, 0.2f, 2}, 17.0f},
        {"turned a lot", {-1.2f, -0.3f, 1.5f}, 45.0f},
        {"behind, drawn late", {-2, 0, 2}, 0.0f, 3.0f, 5},
        {"transparent at the near layer's depth", {-2.013f, 0, 2}, 0.0f, 2.0f},
        {"near layer beyond the far one", {-2, 0, 9}},
    };
    for (const Layers& layers : cases) {
        SCOPED_TRACE(layers.what);
        build(layers);
        const Image plain = screen::capture(1, Drawing::Plain);
        EXPECT_TRUE(screen::capture(1, Drawing::Sparing).bytes == plain.bytes);
        const screen::Fragments before = screen::measureFragments(Drawing::Plain);
        const screen::Fragments after = screen::measureFragments(Drawing::Sparing);
        // Only fragments that would fail the depth test may be left out, so these two counts must
        // not move at all.
        EXPECT_EQ(after.passing, before.passing);
        EXPECT_EQ(after.changing, before.changing);
        // The near layer covers 12 by 8 of 20 by 10 units, 0.48 of the screen, so well over 0.1 of
        // the far layer can go. At a depth of 9 it lies behind the far layer, and no such saving
        // is asked for.
        if (layers.nearAt.z < 8.0f) {
            EXPECT_LT(after.rasterised, before.rasterised - 0.1f);
        }
        clear();
    }
}

/// How a textured square lies, and whether its texels lie close enough for the device to sample
/// only the first mipmap.
struct Spacing {
    const char* what;
    /// Of a square whose side spans 20 pixels in the flat view: at 1, 1.6 texels a pixel.
    float scale;
    bool firstMipmapOnly;
    float turned = 0.0f;  ///< Degrees about the view.
    float tilted = 0.0f;  ///< About the vertical.
    bool perspective = false;
    std::string_view shader = shaders::standard;
    const char* fragmentStage = nullptr;  ///< Of a shader of its own, in place of `shader`.
};

TEST_F(DrawPlanTest, SamplesTheFirstMipmapAloneOnlyWhereTheDeviceWouldChooseIt) {
    // Squares of one texel, black and white: every smaller copy is grey.
    Image checks(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* pixel = checks.pixel(x, y);
            // Neighbours always differ, so any two by two average is grey, and a wrongly chosen
            // level changes the captured picture.
            pixel[0] = pixel[1] = pixel[2] = (x + y) % 2 ? 255 : 0;
            pixel[3] = 255;
        }
    }
    const auto texture = createAsset<Texture>(std::move(checks));
    texture->mipmaps = true;
    // The limit is closed in on from both sides: at 0.77 the square spans 15.4 pixels, 2.08 texels
    // to each, and at 0.75 it spans 15, which makes 2.13. Tilted by 40 degrees in a flat view, 24
    // pixels narrow to 18.4, still only 1.74 texels each. The last case has one texel a pixel by
    // its mesh, but its shader triples the coordinates and so steps over three.
    const Spacing cases[] = {
        {"magnified", 3.2f, true},
        {"as it is", 1.6f, true},
        {"just within", 0.77f, true},
        {"just past", 0.75f, false},
        {"past what the device takes it for", 0.7f, false},
        {"at a quarter", 0.4f, false},
        {"turned", 1.0f, true, 30.0f},
        {"tilted in a flat view", 1.2f, true, 0.0f, 40.0f},
        {"tilted in perspective", 1.2f, false, 0.0f, 40.0f, true},
        {"square to a perspective", 1.2f, true, 0.0f, 0.0f, true},
        {"in front of all", 0.77f, true, 0.0f, 0.0f, false, shaders::overlay},
        {"sampled elsewhere", 1.6f, false, 0.0f, 0.0f, false, shaders::standard,
         "@fragment\nvoid main() { o_color = mainTexel(v_uv * 3.0) * v_color; }"},
    };
    for (const Spacing& spacing : cases) {
        SCOPED_TRACE(spacing.what);
        camera->orthographic = !spacing.perspective;
        const Ref<MeshRenderer> square = addSquare({0.313f, 0.137f, 0}, Color(0.5f, 0.5f, 0.5f));
        square->transform().setLocalScale(Vec3(spacing.scale));
        // The tilt is applied first and the turn after it, about the view.
        square->transform().setRotation(angleAxis(spacing.turned, {0, 0, 1}) *
                                        angleAxis(spacing.tilted, {0, 1, 0}));
        square->setSharedMaterial(
            spacing.fragmentStage
                ? Material::create(Shader::fromSource(spacing.fragmentStage, "a test"), texture)
                : Material::create(spacing.shader, texture));
        runFrames();

        EXPECT_TRUE(screen::capture(1, Drawing::Sparing).bytes ==
                    screen::capture(1, Drawing::Plain).bytes);
        DrawPlan plan;
        const Picture& picture = shared<Presenter>().lastPicture();
        plan.make(picture, screen::size(), DrawPlan::Kind::Sparing);
        // Steps name their batches by index into the picture's list, so the texture is looked up
        // there. It was made for this test, so it picks out the square's own step.
        const auto step = std::ranges::find_if(plan.steps(), [&](const DrawPlan::Step& each) {
            return picture.list().batches()[each.batch].paint.texture == texture.get();
        });
        // Must stop the test here, since the end iterator may not be read below.
        ASSERT_NE(step, plan.steps().end());
        EXPECT_EQ(step->texelsPerPixel <= DrawPlan::firstMipmapTexels, spacing.firstMipmapOnly)
            << step->texelsPerPixel;
        destroy(square->object());
    }
}

/// What lies under a shade laid over the whole screen, and how the shade is made.
struct Shading {
    const char* what;
    bool folds;
    std::string_view beneath = shaders::standard;  ///< Of a translucent square over opaque ones.
    Color color{0.4f, 0.2f, 0.05f, 0.7f};          ///< Its colour, 0.5 grey neutral.
    Vec2 sides{21, 11};                            ///< Of the shade, of 20 by 10 units in view.
    float turned = 0.0f;                           ///< Degrees about the view.
    bool asked = true;                             ///< Whether the frame asks for it.
};

// A shade turns a colour x into kx + c. Where a translucent layer blends by shares that add up to
// one, shading both colours first gives the same result as shading the blend. Where light is
// added, c would be counted twice, so such a layer must keep the shade from folding.
TEST_F(DrawPlanTest, PaintsAShadeOverTheWholeScreenIntoWhatLiesBeneathItWhereAsked) {
    // The standard shader doubles colours, so 0.8 becomes 1.6, more than full brightness, while
    // the usual 0.4 becomes 0.8.
    const Color bright{0.8f, 0.4f, 0.1f, 0.7f};
    // The shade must reach every corner. At 19.9 wide it stops 0.05 units, half a pixel, short on
    // either side. Turned by 10 degrees, a shade of 21 by 11 would have to reach 10.7 along its
    // length to cover the corner at (10, 5), but ends at 10.5; one of 30 by 30 reaches 15.
    const Shading cases[] = {
        {"over opaque and translucent layers", true},
        {"over what is brighter than its alpha", false, shaders::standard, bright},
        {"over the same in a shader that scales colours less", true, shaders::plain, bright},
        {"over what adds light", false, shaders::additive},
        {"over what multiplies", false, "Test/Multiply"},
        {"not asked for", false, shaders::standard, {0.4f, 0.2f, 0.05f, 0.7f}, {21, 11}, 0, false},
        {"short of the screen's edge",
         false,
         shaders::standard,
         {0.4f, 0.2f, 0.05f, 0.7f},
         {19.9f, 11}},
        {"turned so that a corner shows",
         false,
         shaders::standard,
         {0.4f, 0.2f, 0.05f, 0.7f},
         {21, 11},
         10.0f},
        {"turned, but large enough",
         true,
         shaders::standard,
         {0.4f, 0.2f, 0.05f, 0.7f},
         {30, 30},
         10.0f},
    };
    const Ref<Shader> multiply =
        Shader::fromSource("@name Test/Multiply\n@blend multiply", "a test");
    for (const Shading& shading : cases) {
        SCOPED_TRACE(shading.what);
        std::vector<Ref<MeshRenderer>> made;
        made.push_back(addSquare({0, 0, 8}, {0.2f, 0.8f, 0.3f}, shaders::opaque));
        made.back()->transform().setLocalScale(Vec3(15, 15, 1));
        made.push_back(addSquare({-2.013f, 0.37f, 2}, {0.7f, 0.3f, 0.2f}, shaders::opaque));
        made.back()->transform().setLocalScale(Vec3(6, 4, 1));
        made.push_back(addSquare({1, 1, 1}, shading.color, shaders::standard));
        made.back()->setSharedMaterial(shading.beneath == "Test/Multiply"
                                           ? Material::create(multiply)
                                           : Material::create(shading.beneath));
        made.back()->transform().setLocalScale(Vec3(3, 3, 1));
        made.back()->sortingOrder = 1;
        made.push_back(addSquare({0, 0, -5}, {0.06f, 0.19f, 0.18f, 0.55f}, shaders::overlay));
        made.back()->transform().setLocalScale(Vec3(shading.sides / 2.0f, 1.0f));
        made.back()->transform().setRotation(angleAxis(shading.turned, {0, 0, 1}));
        made.back()->sortingOrder = 2;
        // Asked anew for each case: the one that does not ask follows several that did, so a
        // request must not outlast its frame.
        if (shading.asked) {
            screen::foldShade();
        }
        runFrames();

        DrawPlan plan;
        plan.make(shared<Presenter>().lastPicture(), screen::size(), DrawPlan::Kind::Sparing);
        EXPECT_EQ(plan.shade().has_value(), shading.folds);
        const Image plain = screen::capture(1, Drawing::Plain);
        const Image sparing = screen::capture(1, Drawing::Sparing);
        // The loop reads both images by one index, so unequal sizes must end the test.
        ASSERT_EQ(sparing.bytes.size(), plain.bytes.size());
        int mostApart = 0;
        for (std::size_t at = 0; at < plain.bytes.size(); ++at) {
            mostApart =
                std::max(mostApart, std::abs(int{plain.bytes[at]} - int{sparing.bytes[at]}));
        }
        // Folding blends in another order, so rounding to bytes may differ by one step; with no
        // fold there is no such excuse.
        EXPECT_LE(mostApart, shading.folds ? 1 : 0);
        if (shading.folds) {
            // The shade's own screen, and what the near layer hides of the far one.
            EXPECT_GT(screen::measureFragments(Drawing::Plain).rasterised -
                          screen::measureFragments(Drawing::Sparing).rasterised,
                      1.0f);
        }
        for (const Ref<MeshRenderer>& square : made) {
            destroy(square->object());
        }
        runFrames();
    }
}

}  // namespace
}  // namespace engine
