/*
 * Tries the pieces of the on-screen joysticks without a level or a hero. The gesture calculator is
 * driven by direct calls and answers through callbacks. The stick with its arrow, the dot drawer
 * and the fading group are spawned from scene text; of these the stick and the group take injected
 * input and need frames to follow it.
 */
#include "engine/ui/ui.hpp"
#include "input/controller_reactions.hpp"
#include "input/gestures/dot_drawer.hpp"
#include "input/gestures/gesture_calculator.hpp"
#include "input/joysticks/direction_arrow.hpp"
#include "input/joysticks/drag_joystick.hpp"
#include "support/engine_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {

namespace {

using JoysticksTest = ContentTest;

TEST_F(JoysticksTest, APressGivesOneGestureAtMost) {
    KXGestureCalculator gestures(10);
    std::string seen;
    gestures.jump = [&] { seen += "jump "; };
    gestures.attack = [&] { seen += "attack "; };
    // The drag is sent twice, so a jump reported for each drag would show up as two words. The
    // exchange hands over the words and empties the list for the next press.
    const auto press = [&](float wait, float distance) {
        gestures.pointerDown({});
        run(wait);
        gestures.update();
        gestures.drag({distance, 0}, 10);
        gestures.drag({distance, 0}, 10);
        gestures.pointerUp();
        return std::exchange(seen, {});
    };
    // A drag of 10 is still a click and 11 is a jump. After a wait of 0.2 the press is already an
    // attack, and even a drag of 50 adds no jump.
    EXPECT_EQ(press(0.1f, 10), "attack ");
    EXPECT_EQ(press(0.1f, 11), "jump ");
    EXPECT_EQ(press(0.2f, 50), "attack ");
}

TEST_F(JoysticksTest, TheDragJoystickSnapsAndItsArrowFollows) {
    spawn("{position: [0, 0, -10], components: [Camera]}");
    const auto stick = spawn<Joystick>(R"(
        components: [ui.Canvas]
        children:
          - components:
              - ui.Box: {size: [200, 200]}
              - ui.Graphic
              - Joystick: {snappingEnabled: true, OnValueChange: [self, updateAxis]}
              - KXJoystickVisualization: {joystick: self, arrow: arrow}
            children: [id: arrow]
    )");
    runFrames(2);
    pressAt(pixelOf(*stick));
    for (const Vec2& offset : {Vec2(), Vec2(-30, 20), Vec2(-60, 50)}) {
        runFrames();
        engine::input::inject::mouseMove(pixelOf(*stick) + offset);
    }
    run(0.5f);
    // The box is 200 wide, so 60 of the 100 from its middle to its edge gives -0.6. The 50 upwards
    // is smaller than the 60 sideways and snaps to 0.
    EXPECT_THAT(stick->JoystickAxis(), IsNear(Vec2(-0.6f, 0), 0.01f));
    const engine::Transform& arrow = *stick->component<KXJoystickVisualization>()->arrow;
    EXPECT_NEAR(arrow.localEulerAngles().z, 180, 0.1f);
    EXPECT_EQ(arrow.localScale().x, 1);

    releaseMouse();
    runFrames(2);
    EXPECT_EQ(stick->JoystickAxis(), Vec2());
    EXPECT_EQ(arrow.localScale().x, 0);
}

TEST_F(JoysticksTest, DotsAreReused) {
    const auto drawer = spawn<UIDotDrawer>(
        "{components: [UIDotDrawer: {dotRes: dot}], children: [{id: dot, components: "
        "[ui.Image]}]}");
    drawer->drawDot({1, 2}, Color::white());
    drawer->drawDot({3, 4}, Color::white());
    drawer->clear();
    drawer->drawDot({5, 6}, Color::black());
    // The template and two dots: the third drawing takes a dot that clear() had put away.
    EXPECT_EQ(drawer->transform().childCount(), 3);
    const auto shown = drawer->componentsInChildren<engine::ui::Image>();
    // Neither the template nor the idle dot is found here, so one image means one visible dot.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().localPosition(), Vec3(5, 6, 0));
}

TEST_F(JoysticksTest, AGroupFadesOutForTheControllersThatItNames) {
    const auto group = spawn<engine::ui::Group>(
        "components: [ui.Group, KXCanvasGroupVisibilityForControlType: {canvasGroups: [self], "
        "hideCursorWhen: [TouchScreen, Mouse]}]");
    runFrames(2);
    pressAt({5, 5});
    run(0.14f);
    // The press counts as the mouse, which is on the list, and 0.14 is about half of the fade.
    EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
    releaseMouse();
    runFrames(2);
    engine::input::inject::tap(engine::input::Key::A);
    run(0.3f);
    // The keyboard is not on the list, so its use brings the group back in full.
    EXPECT_EQ(group->alpha, 1);
}

}  // namespace

}  // namespace quillon
