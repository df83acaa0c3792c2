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

class DrawPlanTest : public RenderTest {
protected:
    void build(const Layers& layers) {
        const auto add = [&](Vec3 at, Color color, std::string_view shader, Vec2 sides) {
            const auto square = addSquare(at, color, shader);
            square->transform().setLocalScale(Vec3(sides / 2.0f, 1.0f));
            made_.push_back(square);
            return square;
        };
        add({0, 0, 8}, {0.2f, 0.8f, 0.3f}, shaders::opaque, Vec2(30));
        add(layers.nearAt, {0.7f, 0.3f, 0.2f}, shaders::opaque, {12, 8})
            ->transform()
            .setRotation(angleAxis(layers.turned, {0, 0, 1}));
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
        EXPECT_EQ(after.passing, before.passing);
        EXPECT_EQ(after.changing, before.changing);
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
            pixel[0] = pixel[1] = pixel[2] = (x + y) % 2 ? 255 : 0;
            pixel[3] = 255;
        }
    }
    const auto texture = createAsset<Texture>(std::move(checks));
    texture->mipmaps = true;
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
        const auto step = std::ranges::find_if(plan.steps(), [&](const DrawPlan::Step& each) {
            return picture.list().batches()[each.batch].paint.texture == texture.get();
        });
        ASSERT_NE(step, plan.steps().end());
        EXPECT_EQ(step->texelsPerPixel <= DrawPlan::firstMipmapTexels, spacing.firstMipmapOnly)
            << step->texelsPerPixel;
        destroy(square->object());
    }
}

}  // namespace
}  // namespace engine
