/*
 * Checks the menu elements that live in world space by comparing where cameras project them with
 * the pixels expected, and by dragging and touching them. Most tests spawn their elements from
 * short descriptions, run a couple of frames so that these settle, and then measure. Pixel figures
 * rest on a view of 1280 by 720, whose middle is the point pressed.
 */
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "menus/gui/layer.hpp"
#include "menus/gui/polling_buttons.hpp"
#include "menus/gui/scale_layout.hpp"
#include "menus/gui/scroll_panel.hpp"
#include "support/game/menu_test.hpp"

namespace quillon {
namespace {

namespace inject = engine::input::inject;

class WorldGuiTest : public MenuTest {
protected:
    Ref<ScrollPanel> spawnScrollPanel() {
        const auto panel = spawn<ScrollPanel>(
            "components: [{ScrollPanel: {bounds: [0, 0, 1, 1], z: 10, contentSize: [60, 60]}}]");
        runFrames(2);
        return panel;
    }

    // Leaves the mouse held, so the caller decides when to release. The frame between press and
    // move lets the press be seen at its own place first.
    void dragBy(Vec2 pixels) {
        pressAt(middle);
        runFrames();
        inject::mouseMove(middle + pixels);
        runFrames();
    }

    const Vec2 middle{640, 360};
};

TEST_F(WorldGuiTest, APanelsCameraShowsExactlyItsPartOfTheView) {
    const auto panel =
        spawn<GUIPanel>("components: [{GUIPanel: {bounds: [0.5, 0.25, 0.25, 0.5], z: 8}}]");
    // The upper right corner lies at 0.5 + 0.25 of the width and 0.25 + 0.5 of the height, hence
    // pixel (960, 540). Both cameras must agree on it.
    const Vec3 corner = panel->transform().position() + engine::toVec3(panel->Size() / 2.0f);
    EXPECT_THAT(camera->cam()->worldToScreen(corner), IsNear(Vec2(960, 540), 0.1f));
    EXPECT_THAT(panel->cam->worldToScreen(corner), IsNear(Vec2(960, 540), 0.1f));

    panel->setUniqueLayer(8);
    // Only bit 8 is taken from the main camera, and giving the layer up puts it back.
    EXPECT_EQ(camera->cam()->cullingMask, ~(1 << 8));
    panel->setUniqueLayer(GUIPanel::noLayer);
    EXPECT_EQ(camera->cam()->cullingMask, ~0);
}

TEST_F(WorldGuiTest, ALayoutFollowsTheShapeOfTheScreenAndCanBeReadBack) {
    const auto item = spawn<ScaleLayoutItem>(R"(
        components: [{Layer: {z: 10}}, {ScaleLayout: {layer: self, items: [item]}}]
        children:
          - id: item
            components: [{ScaleLayoutItem: {parent: root, layoutAnchor: [Right], positionOffset: [1, 0.5], scale: [0.1, 0.1]}}]
    )");
    for (const engine::Vec2i& size : {engine::Vec2i(1280, 720), engine::Vec2i(800, 800)}) {
        engine::screen::setSize(size);
        runFrames(2);
        // For 1280 by 720 this is (1152, 360), for 800 by 800 it is (720, 400).
        EXPECT_THAT(camera->cam()->worldToScreen(item->transform().position()),
                    IsNear(Vec2(size) * Vec2(0.9f, 0.5f), 0.1f));
    }
    // Cleared first, so that the values read back can only come from the transform.
    item->positionOffset = item->scale = {};
    item->saveTransform();
    EXPECT_THAT(item->positionOffset, IsNear(Vec2(1.0f, 0.5f), 0.001f));
    EXPECT_THAT(item->scale, IsNear(Vec2(0.1f), 0.001f));
}

TEST_F(WorldGuiTest, AScrollPanelResistsPastItsEndAndSpringsBackExactly) {
    const auto panel = spawnScrollPanel();
    const float unitsPerPixel = panel->Size().x / 1280.0f;
    dragBy({100, 100});
    inject::mouseMove(middle + Vec2(200, 100));
    runFrames();
    // The mouse has gone 200 pixels right but the panel follows by only 140, and not at all
    // upwards.
    EXPECT_THAT(panel->ScrollPos(), IsNear(Vec2(140 * unitsPerPixel, 0), 0.01f));

    releaseMouse();
    run(2.0f);
    EXPECT_EQ(panel->ScrollPos(), Vec2());
    EXPECT_EQ(panel->scrollSpeed, Vec2());
    EXPECT_THROW(panel->getContentSize(ScrollPanel::Type::Both), std::invalid_argument);
}

TEST_F(WorldGuiTest, ADragWhileTheGameStandsStillMovesButDoesNotFling) {
    const auto panel = spawnScrollPanel();
    engine::time::setScale(0.0f);
    dragBy({-128, 0});
    releaseMouse();
    runFrames(2);
    engine::time::setScale(1.0f);
    run(0.2f);
    // 128 of 1280 pixels is a tenth of the width; any speed kept from the drag would have carried
    // it further once time ran again.
    EXPECT_NEAR(panel->ScrollPos().x, -panel->Size().x / 10.0f, 0.01f);
}

TEST_F(WorldGuiTest, PollingButtonsClickOnAnyReleaseButOnlyTheSolidOneByTouch) {
    const auto flat = spawn<Button2D>("components: [ui.Canvas, ui.Image, Button2D]");
    const auto solid = spawn<Button3D>("components: [BoxCollider3D, Button3D]");
    std::string clicks;
    flat->onClick.add([&] { clicks += "flat "; });
    solid->onClick.add([&] { clicks += "solid "; });
    runFrames(2);

    // Ends far off the screen, yet the release still clicks both.
    dragBy({2000, 0});
    releaseMouse();
    runFrames();
    EXPECT_EQ(std::exchange(clicks, ""), "flat solid ");

    pollingButtonsUseTouch() = true;
    inject::touchDown(1, middle);
    inject::touchUp(1);
    runFrames();
    // One frame after a touch that is already over, the flat button shows as pressed, but no click
    // follows.
    EXPECT_EQ(flat->State(), NVButtonState::pressed);
    runFrames(2);
    EXPECT_EQ(clicks, "solid ");
}

}  // namespace
}  // namespace quillon
