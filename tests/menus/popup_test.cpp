/*
 * Asks questions through KXPopup, answers them by pointer, keys and pad, and gathers the reported
 * indices in answers. Dialogs share one popup and queue: the next appears when the one before has
 * closed, and the game stands still meanwhile. Buttons are dead while a dialog opens, so tests
 * wait before they answer.
 */
#include "engine/audio/audio.hpp"
#include "menus/navigation/selection_cursor.hpp"
#include "support/game/menu_test.hpp"

namespace quillon {
namespace {

using engine::input::Key;
using testing::ElementsAre;

class PopupTest : public MenuTest {
protected:
    auto ask(std::vector<std::string> choices, bool closeOnSelect = true) {
        return KXPopup::showDialog(
            "?", std::move(choices), [this](int index) { answers.push_back(index); },
            closeOnSelect);
    }

    void click(int index) {
        // ButtonAt throws for an index that the dialog on show lacks, so the right dialog has to
        // be up before the click.
        clickOn(popup->ButtonAt(index));
        runFrames(2);
    }

    std::vector<int> answers;
};

TEST_F(PopupTest, DialogsShowInTurnAndHoldTheGameUntilTheLastHasClosed) {
    ask({"a", "b", "c", "d"});
    ask({"only"});
    run(0.36f);
    click(1);
    EXPECT_TRUE(answers.empty()) << "the buttons are dead while it opens";
    run(0.2f);
    click(3);
    // The dialog is answered by now, so a second choice is refused.
    EXPECT_FALSE(popup->simulateClick(0));
    EXPECT_EQ(engine::audio::postCount("UI_No"), 1);

    run(1.0f);
    // The second dialog is up: time still stands, and it has one button, so index 1 is out of
    // range.
    EXPECT_EQ(engine::time::scale(), 0.0f);
    EXPECT_THROW(popup->ButtonAt(1), std::out_of_range);
    click(0);
    run(0.5f);
    EXPECT_THAT(answers, ElementsAre(3, 0));
    EXPECT_FALSE(KXPopup::isVisible());
    EXPECT_GT(engine::time::scale(), 0.0f);
}

TEST_F(PopupTest, AKeptDialogWaitsForItsHandle) {
    const auto kept = ask({"retry"}, false);
    const auto queued = ask({"ok"});
    run(0.6f);
    // A kept dialog can't be closed before it has been answered.
    EXPECT_FALSE(kept->CloseDialog());
    click(0);
    // The buttons are off after the first answer, so this click adds nothing;
    // makeButtonsInteractable turns them on again for the third.
    click(0);
    EXPECT_FALSE(queued->makeButtonsInteractable());
    EXPECT_TRUE(kept->makeButtonsInteractable());
    click(0);
    EXPECT_THAT(answers, ElementsAre(0, 0));

    EXPECT_TRUE(kept->CloseDialog());
    run(0.5f);
    EXPECT_FALSE(kept->popup);
    EXPECT_EQ(queued->popup, popup);
}

TEST_F(PopupTest, IsAnsweredByKeyboardWithAGlidingCursorThatTheMouseHides) {
    ask({"a", "b", "c"});
    run(1.0f);
    const KXMenuSelectionCursor& cursor = *KXMenuSelectionCursor::shared();
    const auto gapTo = [&](int index) {
        return glm::distance(cursor.getCurrent().center,
                             cursor.getPoints(popup->ButtonAt(index).selectable->box()).center);
    };
    EXPECT_LT(gapTo(0), 0.001f);
    EXPECT_EQ(cursor.overrideSortingOrder(), popup->canvas->sortingOrder + 1);

    engine::input::inject::key(Key::Right, true);
    run(0.16f);
    // After 0.16 seconds the cursor is still on its way to the next button.
    EXPECT_GT(gapTo(1), 0.01f * cursor.z);
    run(1.0f);
    EXPECT_LT(gapTo(1), 0.001f) << "a held direction moves one step";

    pressAt({1, 1});
    releaseMouse();
    run(0.3f);
    EXPECT_FALSE(cursor.isVisible());
    press(Key::Tab);
    press(Key::Enter);
    EXPECT_THAT(answers, ElementsAre(1));
}

TEST_F(PopupTest, BackAnswersAQuestionAsItsNoDoesAndLeavesANoticeStanding) {
    namespace inject = engine::input::inject;
    using engine::input::PadButton;
    const std::vector<std::pair<std::string, std::function<void()>>> backs{
        {"Escape tapped", [] { inject::tap(Key::Escape); }},
        {"Escape held",
         [this] {
             inject::key(Key::Escape, true);
             run(0.5f);
             inject::key(Key::Escape, false);
         }},
        {"B", [this] { pressPadButton(PadButton::Action2, 2); }},
        {"Start", [this] { pressPadButton(PadButton::Command, 2); }},
    };
    inject::attachGamepad();
    for (const auto& [name, back] : backs) {
        for (const std::vector<std::string>& question :
             {std::vector<std::string>{"yes", "no"}, {"rate", "later", "never"}}) {
            // The notice at the end of the round before was answered with 0, which must not count
            // here.
            answers.clear();
            ask(question);
            run(0.1f);
            back();
            EXPECT_THAT(answers, ElementsAre()) << name << ": not while it opens, as for a click";
            run(1.0f);
            back();
            run(1.0f);
            // Back reports noOption for two and for three choices alike.
            EXPECT_THAT(answers, ElementsAre(KXPopup::noOption)) << name;
            EXPECT_FALSE(KXPopup::isVisible()) << name;
        }

        ask({"ok"});
        run(1.0f);
        back();
        run(1.0f);
        EXPECT_TRUE(KXPopup::isVisible()) << name << ": a notice has no no to give";
        // Answers the notice, so that it is gone before the next round asks.
        EXPECT_TRUE(popup->simulateClick(0));
        run(1.0f);
    }
}

}  // namespace
}  // namespace quillon
