/*
 * Plays short scenes in which keys, a gamepad, the mouse and touches steer a hero, and checks what
 * each control scheme makes of them. A test enters a level, injects raw input, lets frames or
 * seconds run and then reads the hero's velocity, position, attacks and mushrooms. Injected input
 * shows no result until frames have run, so the order of injecting, running and reading is part of
 * each case. The touch scheme is picked before the level is entered, while a joypad is picked
 * during a pause and appears on resume.
 */
#include <functional>
#include <ranges>

#include "characters/actions/walk_action.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/gestures/gesture_pad.hpp"
#include "input/input_blocker.hpp"
#include "input/joypad/dynamic_joypad.hpp"
#include "input/joypad/joypad_button.hpp"
#include "input/joypad/static_joypad.hpp"
#include "input/joysticks/dynamic_joystick.hpp"
#include "input/joysticks/static_joystick.hpp"
#include "input/schemes/joypad_control.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/game/hero_test.hpp"
#include "support/game/probe.hpp"
#include "support/pointer_input.hpp"

namespace quillon {

namespace {

namespace inject = engine::input::inject;

// The left point is where the tests press to steer, the right one where clicks and flicks attack,
// jump or slam. The two must fall to different controls, or the test with two thumbs could not
// walk and jump at once.
constexpr Vec2 leftThumb(250, 200);
constexpr Vec2 rightThumb(1000, 300);

class ControlSchemesTest : public HeroTest {
protected:
    // Needs a level whose GrowthManager is a KXJoypadControl. The tests that call useTouchScheme
    // go to GrowthManager() without this cast.
    static KXJoypadControl& scheme() { return *context().GrowthManager().as<KXJoypadControl>(); }
    static bool paused() { return hud().Paused(); }
    /// Where a point of the plane z = 0 shows on the screen.
    static Vec2 pixelAt(Vec2 world) {
        return Vec2(engine::Camera::main()->worldToScreen(engine::toVec3(world)));
    }

    /// Presses the mouse and moves it, in a frame each.
    void drag(Vec2 from, Vec2 by) {
        // The frames between the press and the move let the press be seen at its own place first.
        // The button is still down on return, so a test can look at the hero in the middle of a
        // stroke; letGo ends it. An empty `by` makes a plain click of the pair.
        pressAt(from);
        runFrames(2);
        inject::mouseMove(from + by);
        runFrames(2);
    }

    void letGo() {
        releaseMouse();
        runFrames(2);
    }

    /// As the settings do: the choice is made in the pause.
    void chooseJoypad(int type) {
        tap(Key::Escape);
        play(1);
        const auto preferences = context().userPreferences;
        const auto device = preferences->deviceTypePreferences();
        // The number is cast as it is, without a check. With 1 the scheme shows the
        // KXStaticJoypadUI after the resume, and with 7 its UI is a KXJoypadUI.
        device->screenJoypadType = static_cast<KXUserPreferences::ScreenJoypadType>(type);
        preferences->setDeviceTypePreferences(device);
        hud().pauseClick();
        play(1);
    }
};

TEST_F(ControlSchemesTest, APauseOrAPopupKeepsTheKeysFromTheHero) {
    enter({floor()});
    tap(Key::Escape);
    play(1);
    ASSERT_TRUE(paused());
    tap(Key::Space);  // Chooses to go on.
    play(1);
    ASSERT_FALSE(paused());
    // The Space that answered the pause must not also reach the hero as a jump, which would have
    // left a mushroom.
    EXPECT_TRUE(mushrooms().empty());

    KXPopup::showDialog("?", {"Yes", "No"}, nullptr, true);
    play(1);
    press(Key::Right);
    runFrames(3);
    // The key is held and not just tapped, so a walk would show in the target. That the game is
    // not paused either proves that the popup alone holds the key back.
    EXPECT_EQ(hero().WalkTarget().x(), 0);
    EXPECT_FALSE(paused());
}

TEST_F(ControlSchemesTest, AJumpInTheVeryFirstFrameOfTheControlsIsTaken) {
    // Opened from the command line, the level shows with no curtain: the controls start to read
    // the keys in the frame of the press.
    enter({floor()});
    options.level = "0.0.0";
    restart();
    engine::loadScene("main");
    // The context may still be null and its map unset while the scene loads, so they are asked
    // first. The wait ends as soon as manlyEnabled turns true, and the tap must follow at once:
    // another frame in between would lose the case under test.
    ASSERT_TRUE(runUntil([] {
        const Ref<KXLevelContext> opened = KXLevelContext::Shared();
        return opened && opened->CurrentMap() && opened->GrowthManager()->manlyEnabled();
    }));
    tap(Key::Space);
    EXPECT_GT(apex(), 4);
}

TEST_F(ControlSchemesTest, KeysObeyTheLevelsControlBitsAndAGamepadDoesNot) {
    // With no control bit set, neither Space nor J may do anything, though the same level answers
    // the pad further down.
    enter({floor()}, "enabledControls: 0");
    int attacks = 0;
    hero().onAttack.add([&] { ++attacks; });
    tap(Key::Space);
    tap(Key::J);
    EXPECT_TRUE(mushrooms().empty());
    EXPECT_EQ(attacks, 0);

    inject::attachGamepad();
    inject::padStick(engine::input::Stick::Left, {-1, 0});
    play(0.5f);
    EXPECT_NEAR(hero().velocity().x, -6, 0.1f);
    inject::padButton(engine::input::PadButton::Action1, true);
    play(0.2f);
    inject::padButton(engine::input::PadButton::Action3, true);
    runFrames();
    // One of each: Action1 has grown the mushroom and Action3 has struck. The keys added nothing,
    // as both counts were still zero when the pad was attached.
    EXPECT_EQ(mushrooms().size(), 1u);
    EXPECT_EQ(attacks, 1);
}

TEST_F(ControlSchemesTest, AFilterStopsTheWalkForAsLongAsItLives) {
    struct Veto : engine::Object, ControlFilter {
        // The only refusal in this filter; the other questions are answered with true, so what
        // stands still does so because of this one.
        bool shouldWalk(WalkArgs&) override { return false; }
        bool shouldPlantMushroom(Vec2, Vec2) override { return true; }
        bool shouldShowMushroomSimulation(Vec2, Vec2) override { return true; }
        bool shouldTouch(Vec3, int) override { return true; }
        void touchReleased(int) override {}
        void touchMoved(Vec3, Vec3, int, tstate) override {}
    };
    enter({floor()});
    press(Key::Right);
    {
        // The key stays down from before this block until the end of the test. The filter dies at
        // the closing brace without controlFilter being reset, so the walk that follows shows that
        // a dead filter no longer has a say.
        Veto veto;
        scheme().controlFilter = veto;
        play(0.5f);
        EXPECT_NEAR(position().x, 0, 0.01f);
    }
    play(0.5f);
    EXPECT_GT(position().x, 2);
}

TEST_F(ControlSchemesTest, TheCreditsLetNoKeyOrPadButtonJumpStrikeOrDive) {
    using engine::input::PadButton;
    openLevel("0.1.3");
    ASSERT_TRUE(runUntilCurtainHasGone());
    inject::attachGamepad();
    int attacks = 0;
    hero().onAttack.add([&] { ++attacks; });
    // Both helpers turn a button into a function of down or up, so that keys and pad buttons can
    // share one table and one loop.
    const auto key = [](Key key) { return [key](bool down) { inject::key(key, down); }; };
    const auto pad = [](PadButton button) {
        return [button](bool down) { inject::padButton(button, down); };
    };
    const std::vector<std::pair<const char*, std::function<void(bool)>>> presses = {
        {"Space", key(Key::Space)},
        {"J", key(Key::J)},
        {"K", key(Key::K)},
        {"pad A", pad(PadButton::Action1)},
        {"pad X", pad(PadButton::Action3)},
        {"pad B", pad(PadButton::Action2)},
    };
    for (const auto& [name, hold] : presses) {
        SCOPED_TRACE(name);
        hold(true);
        float rise = 0;
        // The press lasts one frame, and from then on the loop only watches. The peak is kept
        // because a short hop could be over by the last of the 40 frames.
        for (int frame = 0; frame < 40; ++frame) {
            runFrames();
            hold(false);
            rise = std::max(rise, hero().velocity().y);
        }
        // A jump lifts the hero faster than 10, as the test with two thumbs shows, so a peak below
        // 2 rules one out and still leaves room for small bumps.
        EXPECT_LT(rise, 2);
        EXPECT_EQ(attacks, 0);
        EXPECT_TRUE(mushrooms().empty());
        EXPECT_FALSE(hero().downAttack->activeAction());
    }

    // The filter hears the stick too, so steering back holds off the stroll.
    inject::padStick(engine::input::Stick::Left, {-1, 0});
    play(0.5f);
    EXPECT_LT(hero().velocity().x, -1);
    inject::padStick(engine::input::Stick::Left, {});
    play(1);
    EXPECT_NEAR(hero().velocity().x, 0, 0.2f);
}

TEST_F(ControlSchemesTest, TheDynamicJoystickWalksUntilAKeyHidesIt) {
    enter({floor()});
    drag(leftThumb, {60, 30});
    play(0.4f);
    EXPECT_NEAR(hero().velocity().x, 6, 0.05f);
    // The thumb also went up by 30, but this joystick passes on no vertical part.
    EXPECT_EQ(scheme().UI()->yInput(), 0);
    // It was dragged along, so the way back is short.
    inject::mouseMove(leftThumb + Vec2(300, 0));
    runFrames(2);
    // The thumb is now 120 back from its farthest point but still 180 to the right of where it was
    // pressed. A stick that had stayed at the press would read 1 here, not -1.
    inject::mouseMove(leftThumb + Vec2(180, 0));
    runFrames(2);
    EXPECT_EQ(scheme().UI()->xInput(), -1);

    letGo();
    // Sets an input by hand, so that the zero below is the work of hiding the stick and not just
    // of letting it go.
    scheme().UI()->setInput({1, 0});
    tap(Key::X);
    runFrames();
    EXPECT_FALSE(scheme().UI()->visible());
    EXPECT_EQ(scheme().UI()->xInput(), 0);
}

TEST_F(ControlSchemesTest, OnThePadAClickAttacksAFlickJumpsAndAFlickDownSlams) {
    enter({floor()});
    int attacks = 0;
    hero().onAttack.add([&] { ++attacks; });
    // An empty move: the thumb goes down and up on one spot, which is a click.
    drag(rightThumb, {});
    letGo();
    EXPECT_EQ(attacks, 1);
    play(0.5f);

    drag(rightThumb, {0, 11});
    letGo();
    EXPECT_GT(apex(), 5);
    // Further sideways than down, 20 against 17, and still taken as a flick down.
    drag(rightThumb, {20, -17});
    EXPECT_TRUE(hero().downAttack->activeAction());
    // Still the one attack from the click: neither the jump nor the slam raises onAttack.
    EXPECT_EQ(attacks, 1);
}

TEST_F(ControlSchemesTest, TwoThumbsWalkAndJumpAtOnce) {
    enter({floor()});
    inject::touchDown(1, leftThumb);
    runFrames(2);
    inject::touchMove(1, leftThumb - Vec2(70, 0));
    play(0.3f);
    // The first finger is still down and holding its drag, so each touch has to be followed by its
    // own id.
    inject::touchDown(2, rightThumb);
    runFrames();
    inject::touchMove(2, rightThumb + Vec2(0, 40));
    play(0.2f);
    EXPECT_LT(hero().velocity().x, -6);
    EXPECT_GT(hero().velocity().y, 10);
}

TEST_F(ControlSchemesTest, TheStaticJoypadComesOnResumeAndFadesAButtonThatIsTakenAway) {
    enter({floor()});
    chooseJoypad(1);
    const auto joypad = scheme().UI().as<KXStaticJoypadUI>();
    ASSERT_TRUE(joypad && joypad->object().isActive());
    drag(pixelOf(*joypad->joystick), {50, 0});
    play(0.5f);
    EXPECT_NEAR(hero().velocity().x, 6, 0.05f);
    letGo();
    clickOn(*joypad->jumpButton);
    runFrames(3);
    EXPECT_EQ(mushrooms().size(), 1u);

    // The fade is measured against the alpha that the button really had, which need not be 1.
    const float shown = joypad->attackButton->alpha();
    scheme().setControlEnabled(KXBaseControl::Attack, false);
    run(0.18f);
    // The fade runs evenly and is over within 0.36: after 0.18 half of the alpha is left, after
    // another 0.18 none. The jump button keeps its alpha throughout.
    EXPECT_NEAR(joypad->attackButton->alpha(), shown / 2, 0.05f);
    run(0.18f);
    EXPECT_EQ(joypad->attackButton->alpha(), 0);
    EXPECT_EQ(joypad->jumpButton->alpha(), shown);

    chooseJoypad(7);
    EXPECT_TRUE(scheme().UI().as<KXJoypadUI>());
}

TEST_F(ControlSchemesTest, AnActionKeyHoldsALeverOnceItsButtonsHaveFadedIn) {
    enter({floor(), "{include: /Quillon/Machines/lever, id: lever, position: [6, 0]}"});
    const auto probe =
        listenTo(engine::findObject("lever")->component<SlotfulComponent>(), {0, 1, 2, 3, 4});
    place({6, 0});
    play(0.1f);
    tap(Key::Q);
    play(0.4f);
    // The tap is over before the buttons are in, so slot 0 stays silent. Only its absence is asked
    // for, which leaves the other slots free to have been heard.
    EXPECT_THAT(probe->heard(), testing::Not(testing::HasSubstr("0")));

    press(Key::Q);
    play(1);
    EXPECT_EQ(probe->heard(), "0");
    release(Key::Q);
    play(0.5f);
    // What was heard before is not repeated: the hold gave 0, and the release adds just 2 and 3.
    EXPECT_EQ(probe->heard(), "2 3");
}

TEST_F(ControlSchemesTest, UnderTouchControlASwipeOutOfTheFloorGrowsAMushroomAndAFlickDownSlams) {
    useTouchScheme();
    enter({floor()});
    play(2);
    // Starts 0.2 under the floor's surface like the stroke that succeeds below, but a move of 5
    // pixels each way is too little to grow anything.
    drag(pixelAt({4, -0.2f}), {5, 5});
    letGo();
    // Out and back in the air at height 3, so the stroke has no ground to come out of.
    drag(pixelAt({4, 3}), {80, 0});
    inject::mouseMove(pixelAt({4, 3}));
    runFrames(2);
    letGo();
    EXPECT_TRUE(mushrooms().empty());

    drag(pixelAt({4, -0.2f}), {100, 25});
    letGo();
    ASSERT_EQ(mushrooms().size(), 1u);
    // The stroke climbs 1 for every 4 across. From 0.2 under the surface it comes out after 0.2 *
    // 4 = 0.8, hence 4 + 0.8 = 4.8.
    EXPECT_THAT(mushrooms()[0]->position(), IsNear(Vec2(4.8f, 0), 0.1f));
    // The stroke itself rises at only about 14 degrees, while the mushroom is held to about 33
    // degrees above the floor.
    EXPECT_THAT(mushrooms()[0]->dir(), IsNear(Vec2(0.835f, 0.55f), 0.01f));

    place({0, 8});
    drag({600, 500}, {0, -60});
    letGo();
    EXPECT_TRUE(hero().downAttack->activeAction());
}

TEST_F(ControlSchemesTest, UnderTouchControlASwipeGrowsTheMushroomThatItShowed) {
    /// Notes the mushrooms that a stroke in progress would grow.
    struct Preview : engine::Object, ControlFilter {
        bool shouldWalk(WalkArgs&) override { return true; }
        bool shouldPlantMushroom(Vec2, Vec2) override { return true; }
        // Lets everything through, so that it watches the stroke without changing it.
        bool shouldShowMushroomSimulation(Vec2 place, Vec2 dir) override {
            shown.emplace_back(place, dir);
            return true;
        }
        bool shouldTouch(Vec3, int) override { return true; }
        void touchReleased(int) override {}
        void touchMoved(Vec3, Vec3, int, tstate) override {}

        std::vector<std::pair<Vec2, Vec2>> shown;
    };
    // All in world units. The first point of `through` is where the mouse is pressed and the
    // others are moves; `place` and `dir` are what must both be shown and grown.
    struct Stroke {
        std::vector<Vec2> through;
        Vec2 place;
        Vec2 dir;
    };
    // In the last stroke the line from (9, -0.2) to (10, 2) leaves the floor at 9 + 0.2 / 2.2 =
    // 9.091. A line straight to the end point (12, 1) would leave it at 9.5, far outside the
    // tolerance of 0.02, so the case tells a search that goes on from one that starts over.
    const Stroke strokes[] = {
        // Across a block and let go inside it, where the surface found lies ahead of the finger.
        {{{-2, 4}, {-1, 4}, {1, 4}}, {1.3f, 4}, {1, 0}},
        {{{-2, 4}, {-1, 4}, {2.5f, 4}}, {1.3f, 4}, {1, 0}},
        // Out of the floor and on: the search goes on from where the stroke came out, and leans
        // the mushroom no further than it may.
        {{{9, -0.2f}, {9.5f, 1}, {10, 2}, {12, 1}}, {9.091f, 0}, {0.835f, 0.55f}},
    };

    useTouchScheme();
    enter({floor(), ground("[[0.5, 3.5], [1.3, 3.5], [1.3, 4.5], [0.5, 4.5]]")});
    play(2);
    Preview preview;
    context().GrowthManager()->controlFilter = preview;
    Ref<KXMushroom2> grown;
    map().mushroomGrowed.add([&](KXMushroom2& mushroom) { grown = mushroom; });
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(testing::PrintToString(stroke.through));
        // Forgets the mushroom of the stroke before, so that a stroke which grows none cannot pass
        // on an old one.
        grown = nullptr;
        pressAt(pixelAt(stroke.through.front()));
        runFrames(2);
        // Two frames at each point: a finger that holds still is searched for again, and must show
        // the same mushroom.
        for (const Vec2& point : stroke.through | std::views::drop(1)) {
            // Cleared at every point, so that after the loop only the two frames at the last point
            // are left. That is why exactly two previews are expected below, and why letting go
            // must add none.
            preview.shown.clear();
            inject::mouseMove(pixelAt(point));
            runFrames(2);
        }
        letGo();
        ASSERT_TRUE(grown);
        EXPECT_THAT(grown->position(), IsNear(stroke.place, 0.02f));
        EXPECT_THAT(grown->dir(), IsNear(stroke.dir, 0.01f));
        ASSERT_EQ(preview.shown.size(), 2u);
        for (const auto& [place, dir] : preview.shown) {
            EXPECT_THAT(place, IsNear(stroke.place, 0.02f));
            EXPECT_THAT(dir, IsNear(stroke.dir, 0.01f));
        }
    }
}

TEST_F(ControlSchemesTest, ABlockerKeepsKeysAndPressesFromTheHero) {
    enter({floor()});
    const auto blocker = spawn<KXInputBlocker>("include: /Quillon/Map/input_blocker");
    EXPECT_FALSE(blocker->Activated());
    blocker->setActivated(true);
    hold(Key::Right, 0.3f);
    drag(leftThumb, {80, 0});
    play(0.3f);
    letGo();
    // Key and drag both steer to the right, so one slipping through could not be hidden by the
    // other.
    EXPECT_NEAR(position().x, 0, 0.01f);

    blocker->setActivated(false);
    hold(Key::Right, 0.3f);
    EXPECT_GT(position().x, 0.5f);
}

TEST_F(ControlSchemesTest, ARemoteThatSteersByTiltAttacksOnATapAndJumpsOnAStroke) {
    enter({floor()});
    KXGameValues::Shared()->controlOsTvRemoteLanscape = false;
    spawn("components: [KXIndirectTouchesToDirection: {priority: 0}]");
    runFrames(2);
    const auto stroke = [&](Vec2 by) {
        inject::touchDown(1, rightThumb, engine::input::TouchType::Indirect);
        runFrames();
        inject::touchMove(1, rightThumb + by);
        runFrames();
        inject::touchUp(1);
        runFrames(2);
    };
    // A rise of 50 still counts as a tap and attacks, while the 100 below is a stroke and jumps.
    stroke({0, 50});
    EXPECT_TRUE(hero().currentAttack().attack->activeAction());
    EXPECT_TRUE(mushrooms().empty());
    play(1);
    stroke({0, 100});
    EXPECT_EQ(mushrooms().size(), 1u);
}

}  // namespace

}  // namespace quillon
