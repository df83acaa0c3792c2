/*
 * Moves a selection through menus by injected keys, pad buttons and mouse, and checks what is
 * selected, clicked or confirmed. The first tests run a bare KXMenuControlWithoutCursor over three
 * wired widgets, where drive calls Update by hand after each frame and reports whether a confirm
 * was taken. The last two use the title menu KXMainMenuUI, which is driven by plain frames and
 * either clicks its selected button or starts the game.
 */
#include "input/touch/button.hpp"
#include "menus/navigation/selection_cursor.hpp"
#include "menus/title/button_list_view.hpp"
#include "support/game/menu_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

using engine::input::Key;
using engine::ui::Selectable;

class NavigationTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The wiring is a down to b, b down to c and c up to b; b's own up leads back to b, a loop
        // that the first test relies on. The items are used in the order a, b, c.
        items = spawn(R"(
            components: [ui.Canvas]
            children:
              - {id: a, components: [ui.Box, {ui.Button: {navigation: {mode: Explicit, down: b}}}]}
              - {id: b, components: [ui.Box, {ui.Toggle: {navigation: {mode: Explicit, down: c, up: b}}}]}
              - id: c
                components:
                  - ui.Box: {size: [200, 20]}
                  - ui.Slider: {flow: RightToLeft, navigation: {mode: Explicit, up: b}}
        )")
                    ->componentsInChildren<Selectable>();
        navigation.Start(items[0], input);
        drive(0.4f);
    }

    /// Answers whether any frame took a confirm.
    bool drive(float seconds) {
        bool confirmed = false;
        // The count rounds up, so even the 0.02 seconds of a short hold give at least one frame
        // with the key down.
        for (int i = 0; i < seconds / frameTime; ++i) {
            runFrames();
            confirmed |= navigation.Update();
        }
        return confirmed;
    }

    bool hold(Key key, float seconds = 0.02f) {
        engine::input::inject::key(key, true);
        // Confirms count while the key is down; the 0.4 seconds after the release let things
        // settle, and their answer is dropped.
        const bool confirmed = drive(seconds);
        engine::input::inject::key(key, false);
        drive(0.4f);
        return confirmed;
    }

    std::vector<Ref<Selectable>> items;
    KXInput input;
    KXMenuControlWithoutCursor navigation;
};

TEST_F(NavigationTest, SkipsWhatIsOutOfUseEvenWhereTheWiringLoops) {
    items[1]->interactable = false;
    hold(Key::Down);
    EXPECT_EQ(navigation.selected(), items[2]);
    // Up leads to b, which is out of use and points to itself; the search has to end there and
    // leave c selected.
    hold(Key::Up);
    EXPECT_EQ(navigation.selected(), items[2]);
}

TEST_F(NavigationTest, ConfirmFlipsAToggleAndPutsASliderUnderTheDirections) {
    hold(Key::Down);
    EXPECT_TRUE(hold(Key::Enter));
    EXPECT_TRUE(items[1].as<engine::ui::Toggle>()->isOn());

    hold(Key::Down);
    // This confirm hands the directions to the slider: Right now changes its value, and Up doesn't
    // move the selection until a second confirm gives them back.
    hold(Key::Enter);
    hold(Key::Right, 0.5f);
    hold(Key::Up);
    EXPECT_NEAR(items[2].as<engine::ui::Slider>()->value(), 0.55f, 0.03f);
    EXPECT_EQ(navigation.selected(), items[2]);

    hold(Key::Enter);
    hold(Key::Up);
    EXPECT_EQ(navigation.selected(), items[1]);
}

TEST_F(NavigationTest, AfterTheMouseTheFirstConfirmOnlyShowsWhereTheCursorIs) {
    int clicks = 0;
    items[0].as<engine::ui::Button>()->onClick.add([&] { ++clicks; });
    pressAt({1, 1});
    releaseMouse();
    drive(0.4f);
    ASSERT_FALSE(KXMenuSelectionCursor::shared()->isVisible());

    // The confirm is reported as taken although it clicks nothing; the next one clicks.
    EXPECT_TRUE(hold(Key::Enter)) << "the screen makes no other use of it";
    EXPECT_TRUE(KXMenuSelectionCursor::shared()->isVisible());
    EXPECT_EQ(clicks, 0);
    hold(Key::Enter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavigationTest, RestsUnderADialog) {
    // With false the dialog stays up even if Enter answers it, so the menu is covered until the
    // end.
    KXPopup::showDialog("?", {"ok"}, {}, false);
    drive(0.6f);
    hold(Key::Down);
    EXPECT_FALSE(hold(Key::Enter));
    EXPECT_EQ(navigation.selected(), items[0]);
}

TEST_F(NavigationTest, WithNothingValidTheCursorHidesOnceAndForAll) {
    int changes = 0;
    navigation.controlTypeCanged.add([&] { ++changes; });
    items[0]->interactable = false;
    drive(0.5f);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(KXMenuSelectionCursor::shared()->object().activeSelf());
}

using ButtonListTitleTest = MenuTest;

TEST_F(ButtonListTitleTest, FliesTheCameraInAndThenWrapsRoundItsButtons) {
    camera->setEnabled(true);
    const auto view = spawn<KXMainMenuUI>(R"(
        components:
          - KXMainMenuUI:
              {camStartPos: [0, 9, -10], camNormalPos: [0, 2, -10], camStartAnimTime: 0.5,
               startAnimationCurve: [[0, 0], [1, 1]], buttonsParent: list, selectables: [a, b]}
        children: [{id: list, children: [{id: a, components: [Button4]}, {id: b, components: [Button4]}]}]
    )");
    view->startAction();
    // Pressed during the half second of flight, so it must select nothing.
    press(Key::Up);
    EXPECT_FALSE(view->getSelectedButton());
    run(0.6f);
    EXPECT_THAT(camera->position(), IsNear(Vec3(0, 2, -10), 0.01f));

    press(Key::Down);
    EXPECT_TRUE(view->selectables[1]->IsSelected());
    press(Key::Up);
    EXPECT_TRUE(view->selectables[0]->IsSelected());

    view->goAway(true);
    runFrames();
    EXPECT_FALSE(camera->extraRule());
}

TEST_F(ButtonListTitleTest, OnePressEitherClicksTheSelectedButtonOrStartsTheGame) {
    namespace inject = engine::input::inject;
    using engine::input::PadButton;
    const struct {
        const char* name;
        std::function<void(bool)> hold;
        bool clicks;
    } presses[] = {
        {"the pad's command button", [](bool down) { inject::padButton(PadButton::Command, down); },
         false},
        {"the pad's attack", [](bool down) { inject::padButton(PadButton::Action3, down); }, true},
        {"Enter", [](bool down) { inject::key(Key::Enter, down); }, true},
    };
    inject::attachGamepad();
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        const auto view = spawn<KXMainMenuUI>(R"(
            components:
              - KXMainMenuUI: {camStartAnimTime: 0.2, buttonsParent: list, selectables: [a]}
            children: [{id: list, children: [{id: a, components: [Button4]}]}]
        )");
        view->startAction();
        int clicks = 0;
        int plays = 0;
        view->selectables[0]->onClick.add([&](Button4&, const ButtonEventArgs&) { ++clicks; });
        view->playGame = [&](const IKXMainMenuUI::PlayFunc&) { ++plays; };
        this->press(Key::Up);
        run(0.3f);
        this->press(Key::Down);
        ASSERT_TRUE(view->selectables[0]->IsSelected());

        // Down and up get two frames each, so a menu that reacted to both would be caught counting
        // twice.
        for (const bool down : {true, false}) {
            press.hold(down);
            runFrames(2);
        }
        EXPECT_EQ(clicks, press.clicks ? 1 : 0);
        EXPECT_EQ(plays, press.clicks ? 0 : 1);
        // Otherwise the view of this round could hear the next round's press as well.
        engine::destroy(view->object());
        runFrames();
    }
}

}  // namespace
}  // namespace quillon
