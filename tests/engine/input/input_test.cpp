/*
 * Feeds made-up input into the engine and checks what a game reads from it, frame by frame. Four
 * tests use the inject functions; the other two go through a virtual SDL gamepad and SDL's event
 * queue. Input shows from the next runFrames() on, so the checks come after it. Edges and touch
 * phases last a single frame, so the number of frames between two steps matters.
 */
#include <SDL.h>

#include "engine/input/inject.hpp"
#include "support/engine_test.hpp"

namespace engine::input {
namespace {

using InputTest = ContentTest;

TEST_F(InputTest, NamedAxesAreRawAndButtonEdgesLastOneFrame) {
    inject::key(Key::D, true);
    inject::key(Key::Space, true);
    runFrames();
    EXPECT_EQ(axis("Horizontal"), 1.0f);
    EXPECT_TRUE(buttonPressed("Jump"));

    inject::key(Key::Left, true);
    runFrames();
    // D and Left pull opposite ways and cancel out.
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FALSE(buttonPressed("Jump"));
    EXPECT_TRUE(buttonHeld("Jump"));

    // Losing the focus lets go of whatever is held: no key is injected as up, yet Jump reads as
    // released.
    inject::focus(false);
    runFrames();
    EXPECT_TRUE(buttonReleased("Jump"));
    EXPECT_FALSE(anyKeyHeld());
}

TEST_F(InputTest, AKeyOrButtonTappedWithinOneFrameIsDownForThatFrameAndUpInTheNext) {
    inject::attachGamepad();
    runFrames();
    // Press and release both come before the same frame. The release is held back until the next
    // one, so that code which polls once a frame does not miss the tap.
    inject::tap(Key::Right);
    inject::tap(Key::Space);
    inject::padButton(PadButton::Up, true);
    inject::padButton(PadButton::Up, false);
    runFrames();
    EXPECT_EQ(axis("Horizontal"), 1.0f);
    EXPECT_TRUE(buttonPressed("Jump"));
    EXPECT_TRUE(buttonHeld("Jump"));
    EXPECT_FALSE(buttonReleased("Jump")) << "not before it has been seen held";
    EXPECT_EQ(gamepad().direction(), Vec2(0, 1));

    runFrames();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FALSE(buttonPressed("Jump"));
    EXPECT_TRUE(buttonReleased("Jump"));
    EXPECT_EQ(gamepad().direction(), Vec2());
    EXPECT_TRUE(gamepad().released(PadButton::Up));
    runFrames();
    EXPECT_FALSE(buttonReleased("Jump"));

    // A tap and a press in one frame leave the key held; a held key let go and pushed again in one
    // frame reads both edges, and held, as it always did.
    inject::tap(Key::Left);
    inject::key(Key::Left, true);
    runFrames(3);
    EXPECT_EQ(axis("Horizontal"), -1.0f);
    inject::key(Key::Left, false);
    inject::key(Key::Left, true);
    runFrames();
    EXPECT_TRUE(pressed(Key::Left) && released(Key::Left) && held(Key::Left));
    inject::key(Key::Left, false);
    runFrames();
    EXPECT_TRUE(released(Key::Left));
    EXPECT_EQ(axis("Horizontal"), 0.0f) << "a key held since an earlier frame lets go at once";
}

TEST_F(InputTest, EnterTypesACharacterAndEscapeDoesNot) {
    inject::tap(Key::Escape);
    runFrames();
    EXPECT_TRUE(buttonPressed("Cancel"));
    EXPECT_EQ(typedText(), "");

    inject::tap(Key::Enter);
    inject::tap(Key::J);
    runFrames();
    EXPECT_EQ(typedText(), "\nj");
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsBothPhases) {
    inject::touchDown(70, {5, 6});
    inject::touchDown(81, {7, 8});
    inject::touchUp(70);
    runFrames();
    ASSERT_EQ(touches().size(), 2U);
    EXPECT_EQ(touches()[0].phase, TouchPhase::Began);

    // Touch 70 was lifted before the first frame, but its end waits until its beginning has been
    // seen.
    runFrames();
    EXPECT_EQ(touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches()[1].phase, TouchPhase::Stationary);

    inject::touchMove(81, {9, 8});
    runFrames();
    ASSERT_EQ(touches().size(), 1U);
    // The ids are the engine's own, not 70 and 81, and stay with the finger: the second touch
    // keeps 1 though it has moved up to index 0.
    EXPECT_EQ(touches()[0].id, 1);
    EXPECT_EQ(touches()[0].delta, Vec2(2, 0));
}

TEST_F(InputTest, AGamepadIsAttachedReadAndDetachedInMidRun) {
    // Without this hint SDL ignores joystick events while the program has no window in focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    int detached = 0;
    gamepadDetached().add([&] { ++detached; });
    runFrames();
    EXPECT_LT(gamepad().lastInputTick + 1, tick());

    // This gives a device index, which detaching takes. SDL_JoystickFromInstanceID() wants an
    // instance id and finds only joysticks already opened, so a frame has to run in between.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    runFrames();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(gamepad().id);
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // SDL's y axis grows downwards, so its minimum is up, (0, 1) to the engine.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    // 3000 of 32767 is about 0.09, little enough to read as a stick at rest.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 3000);
    runFrames();
    EXPECT_TRUE(gamepad().pressed(PadButton::Action1));
    EXPECT_THAT(gamepad().direction(), IsNear(Vec2(0, 1), 0.001f));
    EXPECT_EQ(gamepad().stick(Stick::Right), Vec2());
    EXPECT_EQ(gamepad().lastInputTick, tick());

    SDL_JoystickDetachVirtual(index);
    runFrames();
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(gamepad().direction(), Vec2());
    // SDL counts the users of a subsystem; this one evens out the SDL_InitSubSystem() above.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

/// Input as SDL reports it, to a window that nobody sees.
class WindowInputTest : public ContentTest {
protected:
    WindowInputTest() {
        options.display = Display::Offscreen;
        options.windowSize = {400, 300};
    }
};

TEST_F(WindowInputTest, AStillMouseStaysOverTheSamePlaceAsTheWindowChangesSize) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_Event motion{};
    motion.motion = {
        .type = SDL_MOUSEMOTION, .windowID = SDL_GetWindowID(window), .x = 100, .y = 50};
    SDL_PushEvent(&motion);
    runFrames();
    // SDL counts y from the top, and the position is the middle of the pixel: 100 + 0.5 across,
    // 300 - 50 - 0.5 = 249.5 up.
    EXPECT_EQ(mousePosition(), Vec2(100.5f, 249.5f)) << "from the bottom left";

    // No new motion is pushed, so y has to be worked out again from the new height: 200 - 50.5 =
    // 149.5, then 600 - 50.5 = 549.5.
    for (const Vec2i& size : {Vec2i(500, 200), Vec2i(300, 600)}) {
        SDL_SetWindowSize(window, size.x, size.y);
        runFrames();
        EXPECT_EQ(mousePosition(), Vec2(100.5f, size.y - 50.5f)) << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace engine::input
