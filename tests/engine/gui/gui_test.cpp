/*
 * Runs the immediate-mode GUI through whole engine frames and checks what controls return, where
 * they lie and which pixels they draw. Each test hands show() a drawing function, which a Panel
 * then runs frame after frame. Input acts only when frames run, so a test injects it, runs frames
 * and then looks at the locals that its function captured.
 */
#include "engine/render/screen.hpp"
#include "support/engine_test.hpp"
#include "support/gui_input.hpp"

namespace engine::gui {
namespace {

struct Panel : Component {
    void drawGui() override {
        const Scope scope(*this);
        draw();
    }

    std::function<void()> draw;
};

class GuiTest : public WithGui<EngineTest> {
protected:
    // The panel goes on drawing, so locals that draw captures by reference must live through each
    // later runFrames().
    void show(std::function<void()> draw) {
        createObject()->addComponent<Panel>()->draw = std::move(draw);
        runFrames(2);
    }
};

TEST_F(GuiTest, AScaledButtonTakesOneClickWhilePausedUnlessDisabled) {
    time::setScale(0.0f);
    int clicks = 0;
    bool enabled = true;
    show([&] {
        settings() = {{2.0f, {100.0f, 0.0f}}, enabled};
        clicks += button("dig", Rect{10.0f, 10.0f, 50.0f, 20.0f}) ? 1 : 0;
    });
    // Scaled by 2 and moved by 100, x is 10 * 2 + 100 = 120. The Rect counts y down from the top,
    // the area up from the bottom of a screen 720 high: 720 - 10 * 2 - 40 = 660.
    EXPECT_EQ(shown("dig")->area, (Rect{120.0f, 660.0f, 100.0f, 40.0f}));
    click("dig");
    enabled = false;
    click("dig");
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, AFieldKeepsTheFocusWhileRowsAppearAndItsOwnerMayRefuseAnEdit) {
    std::string digits;
    show([&] {
        if (!digits.empty()) {
            const Scope above(1);
            button("a new row");
        }
        // A fixed key keeps the field the same control when the row above first appears, after the
        // first digit.
        const Scope row(2);
        label("digits");
        const std::string edited = textField(digits);
        // An edit with an x is dropped and the next frame passes the old digits in again, so 1, x,
        // 2 ends as 12.
        if (edited.find('x') == std::string::npos) {
            digits = edited;
        }
    });
    typeAfter("digits", "1");
    for (const char* typed : {"x", "2"}) {
        input::inject::text(typed);
        runFrames(2);
    }
    EXPECT_EQ(digits, "12");
}

TEST_F(GuiTest, AnUnseenPanelKeepsItsRoomAndTakesNoClicks) {
    bool seen = true;
    int clicks = 0;
    show([&] {
        settings().visible = seen;
        clicks += button("away") ? 1 : 0;
    });
    show([&] { button("stays"); });
    const Rect below = shown("stays")->area;
    const Vec2 away = shown("away")->area.center();
    const Image before = screen::capture();

    seen = false;
    runFrames(2);
    EXPECT_FALSE(shown("away"));
    EXPECT_EQ(shown("stays")->area, below);
    clickAt(away);
    EXPECT_EQ(clicks, 0);
    const Image after = screen::capture();
    // Pictures count their rows from the top.
    const auto blue = [&](const Image& picture) {
        return picture.pixel(static_cast<int>(away.x),
                             screen::height() - static_cast<int>(away.y))[2];
    };
    EXPECT_NE(blue(before), blue(after));
    EXPECT_EQ(blue(after), after.pixel(400, 400)[2]);
}

TEST_F(GuiTest, ASliderLeavesItsValueAloneUntilDragged) {
    float value = 0.123456f;
    show([&] { value = slider(value, 0.0f, 10.0f, Rect{0.0f, 0.0f, 400.0f, 20.0f}); });
    EXPECT_EQ(value, 0.123456f);
    // 710 is 10 below the top, on the slider; 200 is halfway along its 400, hence 5 of 10.
    clickAt({200.0f, 710.0f});
    EXPECT_NEAR(value, 5.0f, 0.1f);
}

TEST_F(GuiTest, AScrollViewClipsAndScrollsAndSurvivesAnErrorInside) {
    Vec2 scroll;
    bool fail = false;
    show([&] {
        scroll = beginScrollView(scroll, Rect{0.0f, 0.0f, 200.0f, 100.0f});
        for (int row = 0; row < 20; ++row) {
            button("row");
        }
        // exchange() clears the flag, so one frame throws, skipping endScrollView(), and the
        // frames after it must still scroll.
        if (std::exchange(fail, false)) {
            throw std::runtime_error("out of twine");
        }
        endScrollView();
    });
    const Image picture = screen::capture();
    EXPECT_GT(picture.pixel(20, 90)[2], picture.pixel(400, 400)[2] + 10);
    EXPECT_EQ(picture.pixel(20, 112)[2], picture.pixel(400, 400)[2]);

    expectError("out of twine");
    fail = true;
    input::inject::mouseMove({50.0f, 680.0f});
    runFrames(2);
    input::inject::mouseWheel({0.0f, -1.0f});
    runFrames(3);
    EXPECT_GT(scroll.y, 10.0f);
}

}  // namespace
}  // namespace engine::gui
