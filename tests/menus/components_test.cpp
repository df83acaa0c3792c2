/*
 * Spawns menu widgets from inline YAML, drives them with pointer input or direct calls and checks
 * their state, colour, scale or text. Where a layout or a transition has to settle, the test runs
 * frames before it looks. Two tests stop the time scale: a rating bar must go on working then,
 * while a button under KXControlRaycastTargetForTimeScale must stop taking presses.
 */
#include "engine/render/text_mesh.hpp"
#include "menus/components/graphic_transition.hpp"
#include "menus/components/localizable_text.hpp"
#include "menus/components/press_trackers.hpp"
#include "menus/components/rating_bar.hpp"
#include "menus/components/raycast_target_for_time_scale.hpp"
#include "menus/components/scaling_button.hpp"
#include "menus/gui/canvas_scaling.hpp"
#include "support/game/menu_test.hpp"

namespace quillon {
namespace {

using ComponentsTest = MenuTest;

TEST_F(ComponentsTest, ARatingBarLightsUpToTheClickedItemAndSurvivesShrinking) {
    const auto bar = spawn<UIRatingBar>(R"(
        components: [ui.Canvas, {ui.GridLayout: {columns: 9}}, {UIRatingBar: {grid: self, ItemReses: [star]}}]
        children:
          - id: star
            components:
              - ui.Box
              - ui.Image
              - ui.Button
              - UIGraphicTransition: {graphic: self, transition: ColorTint, states: [{color: "#000000"}, {color: "#FF0000"}]}
    )");
    engine::time::setScale(0.0f);
    bar->setMaxItem(5);
    runFrames(2);
    clickOn(*bar->getItem(2));
    run(0.3f);
    // Items count from 0 and values from 1, so a click on item 2 gives 3 and leaves item 3 black.
    EXPECT_EQ(bar->CurrentValue(), 3);
    EXPECT_EQ(bar->getItem(2)->graphic->color(), Color(1, 0, 0));
    EXPECT_EQ(bar->getItem(3)->graphic->color(), Color::black());
    EXPECT_FALSE(bar->getItem(2)->enabled());

    // Shrinking from five items to two cuts the value 3 down to 2, and item 1 stays lit.
    bar->setMaxItem(2);
    runFrames();
    EXPECT_EQ(bar->CurrentValue(), 2);
    EXPECT_EQ(bar->getItem(1)->state(), 1);
    EXPECT_EQ(bar->componentsInChildren<UIGraphicTransition>().size(), 2U);
}

TEST_F(ComponentsTest, APressTrackerHearsOfAReleaseElsewhereAndRestsInAPause) {
    const auto button = spawn<UIButton2>(R"(
        components: [ui.Canvas]
        children:
          - components:
              - ui.Box: {size: [100, 100]}
              - Norvak.UI.EmptyRaycastTarget
              - UIButton2
              - KXControlRaycastTargetForTimeScale: {graphics: [self]}
    )");
    int releases = 0;
    button->release = [&] { ++releases; };
    pressAt(pixelOf(*button));
    runFrames();
    EXPECT_TRUE(button->IsPressed());
    engine::input::inject::mouseMove({1, 1});
    releaseMouse();
    runFrames();
    // The release away from the button has already been reported, so this call must not report it
    // again.
    button->releaseIfPressed();
    EXPECT_EQ(releases, 1);

    engine::time::setScale(0.0f);
    // These frames let the component see the stopped time before the press arrives.
    runFrames(2);
    pressAt(pixelOf(*button));
    runFrames();
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ComponentsTest, AScalingButtonClicksAtOnceAndThenShowsThePress) {
    const auto button = spawn<UITextMeshButton>(R"(
        scale: 2
        components: [TextMesh, {UITextMeshButton: {text: self, pressed: {scaleFactor: 0.5}, selectedColor: "#FF0000"}}]
    )");
    int clicks = 0;
    button->OnClick.add([&] { ++clicks; });
    runFrames(2);
    button->doClickWithAnimation();
    // Counted before another frame runs: the click doesn't wait for the animation.
    EXPECT_EQ(clicks, 1);
    runFrames(3);
    // The authored scale 2 times the pressed factor 0.5 gives 1; three frames later the button is
    // back at 2.
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    runFrames(3);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f);

    button->Select();
    EXPECT_EQ(button->text->color, Color(1, 0, 0));
}

TEST_F(ComponentsTest, ALocalizedTextIsEmptyForAMissingKey) {
    const auto label =
        spawn<UILocalizableText>("components: [{UILocalizableText: {key: menu/common/NO}}]");
    runFrames(2);
    EXPECT_EQ(label->text, "No");
    label->setKey("no/such/key");
    EXPECT_EQ(label->text, "");
}

TEST_F(ComponentsTest, ScalersFollowTheDensityAndTheParent) {
    using Norvak::UI::AspectRatioScaler;
    using Norvak::UI::CanvasScalerPlus;
    // With no window shown the density is unknown, and the scaler's fallback decides.
    const auto canvas = spawn<engine::ui::Canvas>(
        "components: [ui.Canvas, {Norvak.UI.CanvasScalerPlus: {scaleMultiplayer: 0.5}}]");
    // The fallback starts at 96, and 96 times the multiplier 0.5 is 48; a fallback of 160 then
    // gives 80. Without an authored multiplier, 300 stays 300.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 48.0f);
    canvas->component<CanvasScalerPlus>()->setFallbackDPI(160.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 80.0f);
    const auto authored = spawn<engine::ui::Canvas>(
        "components: [ui.Canvas, {Norvak.UI.CanvasScalerPlus: {fallbackDPI: 300}}]");
    EXPECT_FLOAT_EQ(authored->scaleFactor(), 300.0f);

    // The parent is 200 by 100 and the child 100 by 100, so the width ratio is 2 and the height
    // ratio 1. FitInParent takes the smaller and FillParent the larger. None keeps the authored x
    // of 3 and applies it to the other axes too, in place of the 7.
    const std::pair<const char*, float> modes[] = {
        {"FitInParent", 1}, {"FillParent", 2}, {"MatchWidth", 2}, {"MatchHeight", 1}, {"None", 3}};
    for (const auto& [mode, scale] : modes) {
        // Braces meant for the YAML are doubled because fmt::format reads this text.
        const auto fitted = spawn<AspectRatioScaler>(fmt::format(R"(
            components: [{{ui.Box: {{size: [200, 100]}}}}]
            children:
              - scale: [3, 7]
                components: [{{ui.Box: {{size: [100, 100]}}}}, {{Norvak.UI.AspectRatioScaler: {{aspectMode: {}}}}}]
        )",
                                                                 mode));
        EXPECT_EQ(fitted->transform().localScale(), Vec3(scale)) << mode;
    }
}

TEST_F(ComponentsTest, APositionerBringsItsChildUnderThePress) {
    const auto pad = spawn<UIChildPositioner>(R"(
        components: [ui.Canvas, ui.Graphic, {UIChildPositioner: {child: knob}}]
        children: [{id: knob, components: [ui.Box]}]
    )");
    runFrames(2);
    pressAt({200, 500});
    runFrames(2);
    EXPECT_THAT(pixelOf(*pad->child), IsNear(Vec2(200, 500), 0.5f));
}

}  // namespace
}  // namespace quillon
