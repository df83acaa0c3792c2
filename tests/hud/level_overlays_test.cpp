/*
 * Tests the overlays that appear over a running level: lessons, the item display, two objective
 * lists and the boss bar. Some of them hold the game by setting the time scale to zero, and those
 * tests check both that it is held and that it is freed again. Timing matters throughout, since a
 * press that comes during an entrance must be ignored. The boss bar is driven by sending to the
 * ports of its node and reading what the node reports.
 */
#include "engine/input/inject.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/overlays/boss_health_bar.hpp"
#include "hud/overlays/item_take_menu.hpp"
#include "hud/overlays/joypad_tutorial_ui.hpp"
#include "hud/overlays/objective_description_menu.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "menus/components/press_trackers.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

namespace inject = engine::input::inject;
using Lesson = KXJoypadTutorialUI::State;

class TutorialOverlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        playLevel();
        inject::mouseButton(engine::input::MouseButton::Middle, true);
        inject::mouseButton(engine::input::MouseButton::Middle, false);
        runFrames(3);
    }

    static KXJoypadTutorialUI& overlay() { return *KXJoypadTutorialUI::Shared(); }
    // A held game needs both signs, a stopped clock and controls that are switched off.
    static bool gameIsHeld() {
        return engine::time::scale() == 0.0f && !overlay().controlEnabled();
    }
    // The running game has a time scale above 1, so a comparison with exactly 1 would fail here.
    static bool gameIsFree() { return engine::time::scale() > 1.0f && overlay().controlEnabled(); }

    // Both callbacks count into the fixture, which lets a test tell a completed lesson from a
    // confirmed one.
    void teach(Lesson lesson) {
        overlay().play(
            {}, lesson, [this] { ++completions; }, [this] { ++confirmations; });
    }

    int completions = 0;
    int confirmations = 0;
};

TEST_F(TutorialOverlayTest, ALessonWithAButtonHoldsTheGameUntilALateEnoughPress) {
    teach(Lesson::attackOnAirSimple);
    const engine::Component& ok = *overlay().images[overlay().okButtonImageIndexes[0]].image;
    run(0.5f);
    // This click comes half a second into the lesson, too early to count, so the game is still
    // held a second later.
    clickOn(ok);
    run(1.0f);
    EXPECT_TRUE(gameIsHeld());

    clickOn(ok);
    runFrames(3);
    EXPECT_TRUE(gameIsFree());
    EXPECT_EQ(confirmations, 1);
}

TEST_F(TutorialOverlayTest, StoppingBeforeThePressFreesTheGame) {
    teach(Lesson::attackOnAirSimple);
    run(0.5f);
    // The press that would normally free the game never comes, so stopping has to give back both
    // the clock and the controls.
    overlay().stop();
    run(0.5f);
    EXPECT_TRUE(gameIsFree());
    EXPECT_FALSE(overlay().object().activeSelf());
}

TEST_F(TutorialOverlayTest, AGamepadTakesOverAndConfirmsByItself) {
    teach(Lesson::attackOnAirSimple);
    run(0.5f);
    inject::attachGamepad();
    run(0.6f);
    // The running lesson switches to the state named as its gamepad variant.
    EXPECT_EQ(overlay().shownState(),
              overlay().states[static_cast<int>(Lesson::attackOnAirSimple)].console_state);
    EXPECT_TRUE(gameIsHeld());
    // No button is pressed here. The lesson is still held 0.6 seconds after the gamepad appears
    // and has let go by 0.9.
    run(0.3f);
    EXPECT_TRUE(gameIsFree());

    teach(Lesson::holdPosition);
    // The lesson completes within the call to play, before another frame has run, so whoever waits
    // for it is not left waiting.
    EXPECT_EQ(completions, 1) << "it has no gamepad variant";
}

TEST_F(TutorialOverlayTest, HoldingCompletesOnlyOnceBothFingersHaveLifted) {
    teach(Lesson::holdPosition);
    run(1.5f);
    EXPECT_FALSE(KXJoypadTutorialUI::ShouldShowJoypad());
    for (int finger = 0; finger < 2; ++finger) {
        inject::touchDown(finger, pixelOf(*overlay().holdButtons[finger]));
    }
    // The hold itself is long enough by now, but lifting one finger must not complete the lesson
    // while the other is still down.
    run(1.2f);
    inject::touchUp(0);
    run(0.2f);
    EXPECT_EQ(completions, 0);
    inject::touchUp(1);
    run(0.2f);
    EXPECT_EQ(completions, 1);
    // The joypad was hidden for the lesson and has to come back with its end.
    EXPECT_TRUE(KXJoypadTutorialUI::ShouldShowJoypad());
}

using LevelOverlaysTest = GameTest;

TEST_F(LevelOverlaysTest, AnItemHoldsTheGameUntilItIsDismissedAfterItsEntrance) {
    playLevel();
    const auto menu = spawn<KXItemTakeMenu>("include: /Quillon/menu templates/item alma menusu");
    int dismissals = 0;
    menu->showItem(map(), ItemType::weapon, 1, [&] { ++dismissals; });
    ASSERT_TRUE(runUntil([] { return engine::time::scale() == 0.0f; }));
    // The game is already held, but the entrance is still playing, so this press must not dismiss
    // the item.
    tap(engine::input::Key::Enter);
    run(1.0f);
    EXPECT_EQ(dismissals, 0);
    EXPECT_GT(menu->itemParentNode.anim->component<engine::MeshRenderer>()->mesh->vertexCount(), 0);

    pressAt({300, 300});
    releaseMouse();
    runFrames(3);
    EXPECT_EQ(dismissals, 1);
    // The menu is on its way out. Another press must not run the callback a second time.
    tap(engine::input::Key::Enter);
    run(0.6f);
    EXPECT_EQ(dismissals, 1);
    // The reference turns empty once the menu has been destroyed.
    EXPECT_FALSE(menu);
    EXPECT_GT(engine::time::scale(), 0.0f);
}

TEST_F(LevelOverlaysTest, TheObjectiveListFadesOnceTheHeroWalksOffOrTheLevelGoes) {
    playLevel();
    const auto list = spawn<KXObjectiveDescriptionMenu>(
        "{components: [ui.Canvas], children: [{include: /Quillon/Menus/Overlays/objective_list}]}");
    list->setVisibleForMap(*context().objectiveProgressData);
    // The hero stands still, and the list stays fully visible for these two seconds.
    play(2.0f);
    EXPECT_EQ(list->alpha(), 1.0f);
    EXPECT_GT(list->rows[1].text->text.size(), 1U);
    // Moving the hero to x = 8 counts as walking off, and the list has faded out 0.7 seconds
    // later.
    placeHero({8, 0});
    play(0.7f);
    EXPECT_FALSE(list->object().activeSelf());

    list->setVisibleForMap(*context().objectiveProgressData);
    runFrames(2);
    // Loading no map takes the level away while the list is showing, and the list must not remain
    // after it.
    context().loadMap(std::nullopt, OpeningReason::OpenFromEditor);
    runFrames(6);
    EXPECT_FALSE(list->object().activeSelf());
}

TEST_F(LevelOverlaysTest, TheBossNodeReportsWhatIsLeftAlsoWhenNothingIs) {
    playLevel("- components: [{KXBossHPBarModifier: {hpPairCount: 1, hasPairs: true}}]");
    auto& node = find<KXBossHPBarModifier>();
    const Ref<Probe> probe = listenTo(&node, {0});
    // Port 0 starts the bar and port 1 takes a hit. One pair makes 2 points of health, so the
    // reports read 0 before the start, then 2, 1 and 0, and 0 again for the hit after the last
    // point. Every send gets an answer.
    for (const int port : {1, 0, 1, 1, 1}) {
        send(&node, port);
    }
    EXPECT_EQ(probe->heard(), "0:0 0:2 0:1 0:0 0:0");
}

TEST_F(LevelOverlaysTest, ABossNodeCanGiveTheBarItsOwnFace) {
    playLevel(R"(
- {name: moth, components: [{KXBossHPBarModifier: {face: /Quillon/Menus/Overlays/sheet#boss_face_moth}}]}
- {name: beetle, components: [KXBossHPBarModifier]})");
    const auto showBarOf = [](std::string_view boss) {
        send(engine::findObject(boss)->component<KXBossHPBarModifier>().get(), 0);
        return hud().bossHealthBar->face->shownSprite();
    };
    // Read before any boss has shown the bar, so it is the bar's own sprite. The boss with a face
    // goes first, which proves that its face does not stay for the next one.
    const Ref<engine::Sprite> own = hud().bossHealthBar->face->sprite;
    EXPECT_NE(showBarOf("moth"), own);
    EXPECT_EQ(showBarOf("beetle"), own);
}

TEST_F(LevelOverlaysTest, TheShortListMarksObjectivesAsTheyAreMetOrFailed) {
    using Standing = KXShortObjectiveDescriptionMenu::objectiveState;
    playLevel();
    const auto list = spawn<KXShortObjectiveDescriptionMenu>(
        "components: [ui.Image, ui.Text, {KXShortObjectiveDescriptionMenu: {rows: [{logo: self, "
        "text: self}]}}]");
    const auto standing = [&](int kind, float required, float progress) {
        NVLOObjectiveList level;
        // The empty objective in front is passed over, so row 0 shows the second entry.
        level.objectives = {{}, {required, kind, {.value = progress}}};
        return list->initializeRow(0, level, *context().objectiveProgressData);
    };
    EXPECT_EQ(standing(KXMap::DREAM_WORLD_OBJECTIVE_INDEX, 1, 0), Standing::NotCompleted);
    EXPECT_EQ(standing(KXMap::DREAM_WORLD_OBJECTIVE_INDEX, 1, 1), Standing::Completed);
    // Time is judged the other way round: 30 of 60 seconds is not yet a success, since the limit
    // can still be missed, and 61 is a failure.
    EXPECT_EQ(standing(KXMap::TIME_OBJECTIVE_INDEX, 60, 30), Standing::NotCompleted);
    EXPECT_EQ(standing(KXMap::TIME_OBJECTIVE_INDEX, 60, 61), Standing::Failed);
}

}  // namespace
}  // namespace quillon
