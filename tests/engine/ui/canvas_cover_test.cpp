#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/time.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"

namespace engine::ui {
namespace {

using screen::Drawing;

/// Over a level, a shade over the whole screen on a canvas of its own, and on the canvas above it
/// a card whose middle is opaque, with a button on it.
constexpr const char* menuYaml = R"(
components: [{ui.Canvas: {sortingOrder: 6}}, ui.CanvasScaler]
children:
  - components: [{ui.Canvas: {sortingOrder: 5}}, {ui.Box: {anchor: Fill}}, {ui.Image: {color: "#0F302E8C"}}]
  - id: card
    position: [-40, 10]
    components:
      - ui.Box: {size: [800, 560]}
      - ui.Image: {color: "#F4E8C8", solid: [0.1, 0.1, 0.8, 0.8]}
    children:
      - id: page
        components:
          - ui.Box: {size: [500, 300]}
          - ui.Image: {color: "#FFFBEE", solid: [0, 0, 1, 1]}
      - components: [{ui.Box: {size: [60, 40]}}, {ui.Image: {color: "#E0503080"}}]
)";

class CanvasCoverTest : public EngineTest {
protected:
    CanvasCoverTest() {
        options.windowSize = {320, 180};
        // Each frame drawn, as a window draws it, for the picture kept under a menu.
        options.display = Display::Offscreen;
    }

    void SetUp() override {
        EngineTest::SetUp();
        spawn<Camera>("{position: [0, 0, -10], components: [Camera]}");
        addSquare({0, 0, 8}, {0.2f, 0.6f, 0.3f, 1.0f}, shaders::opaque, 30.0f);
        addSquare({-1, 0.5f, 4}, {0.7f, 0.3f, 0.2f, 0.7f}, shaders::standard, 3.0f);
        addSquare({1.5f, -0.5f, 3}, {0.2f, 0.2f, 0.9f, 0.5f}, shaders::standard, 2.0f);
        menu = spawn<Canvas>(menuYaml);
        runFrames(2);
    }

    void addSquare(Vec3 at, Color color, std::string_view shader, float side) {
        const auto mesh = createAsset<Mesh>();
        mesh->addQuad({-1, -1, 2, 2}, {0, 0, 1, 1}, color);
        const auto square = createObject()->addComponent<MeshRenderer>();
        square->transform().setPosition(at);
        square->transform().setLocalScale({side / 2.0f, side / 2.0f, 1.0f});
        square->mesh = mesh;
        square->setSharedMaterial(Material::create(shader));
    }

    Transform& card() const { return *menu->transform().find("card"); }

    /// Drawn the way the frames draw it, it is the same as drawn plainly, and answers how many
    /// fewer screens of fragments it rasterises.
    float sparedScreens(Drawing drawing = Drawing::Sparing) const {
        const engine::Image plain = screen::capture(1, Drawing::Plain);
        EXPECT_TRUE(screen::capture(1, drawing).bytes == plain.bytes);
        return screen::measureFragments(Drawing::Plain).rasterised -
               screen::measureFragments(drawing).rasterised;
    }

    Ref<Canvas> menu;
};

TEST_F(CanvasCoverTest, WhatAnOpaqueMiddleHidesIsLeftUnpaintedAndTheRestIsAsBefore) {
    // The card's middle, 640 by 448 of the 1280 by 720 that the screen shows, hides the shade and
    // the level's floor, 0.31 screens of each, and the page the card, 0.16 more.
    EXPECT_GT(sparedScreens(), 0.75f);

    const std::pair<const char*, std::function<void()>> hidingNothing[] = {
        {"fading", [&] { card().object().addComponent<Group>()->alpha = 0.9f; }},
        {"turned", [&] { card().setLocalRotation(angleAxis(5.0f, Vec3(0, 0, 1))); }},
        {"masked", [&] { menu->object().addComponent<Mask>(); }},
    };
    for (const auto& [what, change] : hidingNothing) {
        SCOPED_TRACE(what);
        change();
        runFrames(2);
        EXPECT_LT(sparedScreens(), 0.01f);
        destroy(menu->object());
        menu = spawn<Canvas>(menuYaml);
        runFrames(2);
    }
}

TEST_F(CanvasCoverTest, AKeptPictureUnderACardThatMovesIsKeptWhole) {
    screen::keepStillBelow(menu->sortingOrder);
    time::setScale(0.0f);
    runFrames(3);
    ASSERT_TRUE(screen::keptPictureShown());
    for (const float x : {40.0f, -120.0f, 200.0f}) {
        card().setLocalPosition({x, 10, 0});
        runFrames(1);
        EXPECT_TRUE(screen::keptPictureShown());
        sparedScreens(Drawing::Kept);
    }
    screen::keepStillBelow(std::nullopt);
}

using SlicedImageTest = EngineTest;

TEST_F(SlicedImageTest, ItsOpaqueTexelsAreTakenWhereItsSlicesDrawThem) {
    // A card of 144 texels whose border of 48 keeps its size as it grows.
    const Ref<Image> image = spawn<Image>("{components: [ui.Box, ui.Image]}");
    image->sprite = Sprite::create(nullptr, {0, 0, 144, 144});
    image->sprite->border = Vec4(48.0f);
    using Fit = ImageLook::Fit;
    struct Case {
        const char* what;
        Fit fit;
        Rect texels;
        Rect area;
        std::optional<Rect> solid;
    };
    const Rect opaque{12, 12, 120, 120};
    const Case cases[] = {
        {"stretched", Fit::Stretch, opaque, {-300, -150, 600, 300}, Rect{-288, -138, 576, 276}},
        {"repeated", Fit::Repeat, opaque, {-300, -150, 600, 300}, Rect{-288, -138, 576, 276}},
        {"small", Fit::Repeat, opaque, {0, 0, 100, 100}, Rect{12, 12, 76, 76}},
        {"with its borders giving way",
         Fit::Stretch,
         opaque,
         {0, 0, 48, 300},
         Rect{6, 12, 36, 276}},
        {"within the middle, stretched",
         Fit::Stretch,
         {60, 12, 24, 120},
         {0, 0, 600, 300},
         Rect{174, 12, 252, 276}},
        {"within the middle, repeated",
         Fit::Repeat,
         {60, 12, 24, 120},
         {0, 0, 600, 300},
         std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        image->fit = each.fit;
        image->solidTexels = each.texels;
        const std::optional<Rect> solid = image->drawing(each.area).solid;
        ASSERT_EQ(solid.has_value(), each.solid.has_value());
        if (solid) {
            EXPECT_THAT(
                (Vec4{solid->x, solid->y, solid->width, solid->height}),
                IsNear(Vec4{each.solid->x, each.solid->y, each.solid->width, each.solid->height},
                       1e-3f));
        }
    }
}

}  // namespace
}  // namespace engine::ui
