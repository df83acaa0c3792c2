/*
 * Drives touch input with injected touches and mouse presses and compares what the targets noted
 * with what they should have heard. The handlers that target() hooks up append to the shared
 * string heard, and stroke() hands that string back and empties it, so the notes of one stroke do
 * not leak into the next. Targets overlap in the middle of the screen, which makes the order of
 * the notes the order in which they were served. The later tests feed the same strokes to a tap
 * tracker, a click payload and a drawn trail.
 */
#include "engine/render/line_renderer.hpp"
#include "input/touch/button_manager.hpp"
#include "input/touch/touch_drawer.hpp"
#include "input/touch/triple_tap.hpp"
#include "support/engine_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {

namespace {

namespace inject = engine::input::inject;

constexpr Vec2 center(640, 360);

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        spawn("{position: [0, 0, -10], components: [Camera]}");
    }

    /// A target over the middle of the screen, which notes its presses (v), releases (^) and clicks
    /// (!).
    Button4& target(char name, std::string_view fields) {
        const auto button = spawn<Button4>(
            fmt::format("components: [BoxCollider: {{size: [6, 6]}}, Button4: {{{}}}]", fields));
        // The handlers outlive this call, so name is captured by copy; heard is reached through
        // this.
        button->onPress.add([=, this] { heard += {name, 'v'}; });
        button->onRelease.add([=, this] { heard += {name, '^'}; });
        button->onClick.add([=, this] { heard += {name, '!'}; });
        runFrames(2);
        return *button;
    }

    // Down, move and up get frames of their own, so that no two phases arrive together. The move
    // is sent even when both points are equal.
    std::string stroke(Vec2 from, Vec2 to) {
        inject::touchDown(1, from);
        runFrames();
        inject::touchMove(1, to);
        runFrames();
        inject::touchUp(1);
        runFrames(2);
        return std::exchange(heard, {});
    }

    std::string heard;
};

TEST_F(TouchTest, APressGoesDownThePrioritiesUntilOneHoldsIt) {
    target('c', "priority: 10");
    target('b', "priority: 8");
    Button4& passing = target('a', "priority: 2, holdInput: false");
    // The lowest number hears the press first: a (2) lets it pass, b (8) holds it, and c (10) is
    // never reached.
    EXPECT_EQ(stroke(center, center), "avbva^a!b^b!");
    passing.setEnabled(false);
    // Letting go at the corner, off the target, still brings a release but no click.
    EXPECT_EQ(stroke(center, {5, 5}), "bvb^");
    EXPECT_EQ(stroke({5, 5}, center), "");
}

TEST_F(TouchTest, ATargetThatLosesThePointerHandsItOnWithoutAClick) {
    target('a', "priority: 1, minLooseFocusDistance: 0.1");
    target('b', "priority: 2");
    // Moving 120 pixels makes a let go (a^ without a!), and b takes the press in mid-stroke, so
    // the click is b's.
    EXPECT_EQ(stroke(center, center + Vec2(120, 0)), "ava^bva^b^b!");
}

TEST_F(TouchTest, ACanvasCoversTargetsAndOneMayGoWhileItIsHeld) {
    Button4& button = target('a', "");
    const auto cover = spawn(
        "{components: [ui.Canvas], children: [components: [ui.Box: {anchor: Fill}, ui.Graphic]]}");
    runFrames(2);
    EXPECT_EQ(stroke(center, center), "");

    engine::destroy(cover);
    runFrames();
    button.onPress.add(
        [](Button4& sender, const ButtonEventArgs&) { engine::destroy(sender.object()); });
    // This handler was added after the noting one, so the press is still noted. The target is then
    // gone, and neither release nor click follows.
    EXPECT_EQ(stroke(center, center), "av");
}

TEST_F(TouchTest, TakesTheMouseOrSubstituteTouchesAndLetsGoWithTheFocus) {
    Button4& button = target('a', "");
    pressAt(center);
    releaseMouse();
    runFrames(3);
    EXPECT_EQ(std::exchange(heard, {}), "ava^a!");

    ButtonManager::Singelton()->bacupTouches = {{7, engine::input::TouchPhase::Began, center}};
    runFrames();
    // The substitute touch is listed for a single frame, yet the button stays pressed until the
    // focus goes.
    ButtonManager::Singelton()->bacupTouches.clear();
    EXPECT_TRUE(button.Pressed());
    inject::focus(false);
    runFrames();
    EXPECT_FALSE(button.Pressed());
}

TEST_F(TouchTest, ThreeTapsCountOnlyWhenQuickCloseAndNotDragged) {
    const auto tracker =
        spawn<KXTripleTapTracker>("components: [KXTripleTapTracker: {tripleTapMaxTime: 0.5}]");
    int triples = 0;
    tracker->onTripleTap.add([&] { ++triples; });
    const auto tapThrice = [&](Vec2 apart, Vec2 drag, float pause) {
        // A second of rest keeps the taps of the previous case from counting towards this one.
        run(1);
        for (const float i : {0.0f, 1.0f, 2.0f}) {
            stroke(center + apart * i, center + apart * i + drag);
            run(pause);
        }
        return std::exchange(triples, 0);
    };
    EXPECT_EQ(tapThrice({3, 0}, {3, 0}, 0), 1);
    EXPECT_EQ(tapThrice({200, 0}, {}, 0), 0);
    EXPECT_EQ(tapThrice({}, {200, 0}, 0), 0);
    // Two pauses of 0.3 lie between the first and third tap, and 0.6 is more than the 0.5 allowed.
    EXPECT_EQ(tapThrice({}, {}, 0.3f), 0);
}

TEST_F(TouchTest, TapsOnAScreenOfUnknownDensityAreMeasuredByTheAuthoredOne) {
    const auto tracker = spawn<KXTripleTapTracker>(
        "components: [KXTripleTapTracker: {defaultDPI: 254, maxTouchRadiusCm: 0.5}]");
    // 254 dots per inch are 100 per centimetre, so 0.5 cm make 50 pixels.
    EXPECT_FLOAT_EQ(tracker->radius(), 50.0f);
}

TEST_F(TouchTest, AClickCarriesTheTargetsAuthoredPocket) {
    int carried = 0;
    target('a', "pocket: 7").onClick.add([&](Button4&, const ButtonEventArgs& args) {
        carried = args.pocket.asInt();
    });
    stroke(center, center);
    EXPECT_EQ(carried, 7);
}

TEST_F(TouchTest, ATouchStartsATrailThatReachesTenFramesBack) {
    const auto trail = spawn<KXTouchDrawer>(R"(
        components:
          - LineRenderer
          - KXTouchDrawer: {id: drawer, enabled: false, lr: self, tr: self}
          - EnableComponentOnTouch: {behaviourToEnable: drawer}
    )");
    runFrames(2);
    EXPECT_FALSE(trail->enabled());
    stroke(center, center);
    for (int x = 1; x <= 15; ++x) {
        trail->tr->setLocalPosition2D(Vec2(x, 0));
        runFrames();
    }
    // The last ten positions are x = 6 to 15; the line runs from the newest straight to the
    // oldest.
    EXPECT_THAT(trail->lr->points, testing::ElementsAre(Vec3(15, 0, 0), Vec3(6, 0, 0)));
}

}  // namespace

}  // namespace quillon
