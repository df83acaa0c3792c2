/*
 * Checks how several KXInput instances share the same keys, pad buttons and pointers. Only the
 * highest priority reads them; an instance below it sees nothing pressed until the higher one is
 * destroyed or lowered. Pushes, steps and releases are reported once, so it matters when frames
 * run and who asks first. The fixture keeps one instance for the whole test, and the tests add
 * others beside it. Which controller was used last is a static question, apart from the instances.
 */
#include "input/input.hpp"
#include "engine/input/inject.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

namespace inject = engine::input::inject;
using engine::input::Key;
using engine::input::Stick;

class InputTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The answer is dropped. The call and the two frames come before a test injects anything,
        // so the tests start after the first question has been asked.
        KXInput::LastControllerType();
        runFrames(2);
    }

    KXInput input;
};

TEST_F(InputTest, OnlyTheHighestPriorityReadsAndADroppedInstanceGivesWay) {
    inject::key(Key::Right, true);
    runFrames();
    KXInput settings;
    settings.setPriority(1);
    {
        KXInput popup;
        popup.setPriority(3);
        // Changing the priority must replace the old entry. If the 3 stayed behind when the popup
        // is gone, `settings` with its 1 would remain silent.
        popup.setPriority(10);
        EXPECT_EQ(popup.HorizontalAxis(), 1);
        EXPECT_EQ(settings.HorizontalAxis(), 0);
    }
    // The key has been down all along, so the next highest instance reads it without a new press,
    // while `input` is still outranked.
    EXPECT_EQ(settings.HorizontalAxis(), 1);
    EXPECT_EQ(input.HorizontalAxis(), 0);
    settings.setToMinPriority();
    EXPECT_EQ(input.HorizontalAxis(), 1);
    EXPECT_THROW(input.setPriority(-1), std::invalid_argument);
}

TEST_F(InputTest, AMenuDirectionComesOncePerPush) {
    inject::attachGamepad();
    std::vector<KXInput::Direction> seen;
    // The stronger axis decides, so (1, 0.2) is Right. The second sample is the same push and
    // gives None, 0.3 counts as let go, and so the fourth is a new push to the right.
    for (const Vec2& stick : {Vec2(1, 0.2f), Vec2(1, 0), Vec2(0.3f, 0), Vec2(1, 0), Vec2(0, -1)}) {
        inject::padStick(Stick::Left, stick);
        runFrames();
        seen.push_back(input.MenuDir());
    }
    using enum KXInput::Direction;
    EXPECT_THAT(seen, testing::ElementsAre(Right, None, None, Right, Down));
}

TEST_F(InputTest, ADirectionHeldWhileNobodyAskedIsNotNewWhenAScreenAsks) {
    using enum KXInput::Direction;
    inject::key(Key::Right, true);
    runFrames(5);
    // The key went down five frames ago, so it is no longer a push, but the continuous question
    // still finds it.
    EXPECT_EQ(input.MenuDir(), None);
    EXPECT_EQ(input.MenuDirContinuous(), Right);

    inject::key(Key::Up, true);
    runFrames();
    KXInput other;
    EXPECT_EQ(input.MenuDir(), Up) << "a new direction, though another was already held";
    EXPECT_EQ(other.MenuDir(), None) << "only to the first who asks";
    inject::key(Key::Up, false);
    inject::key(Key::Right, false);
    // Frames with nothing held, so that the next Right counts as new. `other` gets it this time
    // because it is the first to ask.
    runFrames(2);
    inject::key(Key::Right, true);
    runFrames();
    EXPECT_EQ(other.MenuDir(), Right);
}

TEST_F(InputTest, ATapWithinOneFrameIsAPushOfItsDirection) {
    using enum KXInput::Direction;
    // Press and release both arrive before a frame runs, so the keys are already up when they are
    // read. They must still count for that one frame and be gone in the next.
    inject::tap(Key::Down);
    inject::tap(Key::E);
    runFrames();
    EXPECT_EQ(input.MenuDir(), Down);
    EXPECT_EQ(input.HorizontalAxis2Step(), 1);
    runFrames();
    EXPECT_EQ(input.MenuDirContinuous(), None);
    EXPECT_EQ(input.HorizontalAxis2(), 0.0f);
}

TEST_F(InputTest, TheSecondAxisStepsOncePerPushAndNotForOneHeldBeforeAnyoneAsked) {
    inject::attachGamepad();
    inject::key(Key::Q, true);
    runFrames(3);
    EXPECT_EQ(input.HorizontalAxis2(), -1.0f);
    EXPECT_EQ(input.HorizontalAxis2Step(), 0) << "held before it was asked";

    // Makes a change and returns the step in its frame and in the one after. A second value of 0
    // shows that a push is not repeated while it is held.
    const auto steps = [&](const std::function<void()>& change) {
        change();
        runFrames();
        const int step = input.HorizontalAxis2Step();
        runFrames();
        return std::pair(step, input.HorizontalAxis2Step());
    };
    using engine::input::PadButton;
    EXPECT_EQ(steps([] { inject::key(Key::Q, false); }), std::pair(0, 0));
    EXPECT_EQ(steps([] { inject::padButton(PadButton::RightBumper, true); }), std::pair(1, 0));
    EXPECT_EQ(steps([] { inject::key(Key::Q, true); }), std::pair(0, 0))
        << "the keys before the bumpers, and from one side straight to the other is no push";
    // Both sides are let go at once here, and a return to the middle is no step either.
    EXPECT_EQ(steps([] {
                  inject::key(Key::Q, false);
                  inject::padButton(PadButton::RightBumper, false);
              }),
              std::pair(0, 0));
    KXInput popup;
    popup.setPriority(10);
    EXPECT_EQ(steps([] { inject::key(Key::PageUp, true); }), std::pair(0, 0)) << "silenced";
    popup.setToMinPriority();
    // PageUp went down while the popup had the input, so for `input` it is an old push and not a
    // new one.
    EXPECT_EQ(input.HorizontalAxis2Step(), 0) << "and still held when it speaks again";
}

TEST_F(InputTest, AHeldActionKeyIsReleasedOnceHoweverLongItIsHeld) {
    // One frame for each call, written as a letter: v for pressed, ^ for released, a dot for
    // neither. A press hides a release that falls in the same frame.
    const auto poll = [&] {
        runFrames();
        return input.Action1Down() ? 'v' : (input.Action1Up() ? '^' : '.');
    };
    inject::key(Key::Q, true);
    // Elements in braces are evaluated from left to right, so the letters stand for frames in
    // order. As arguments of an ordinary call their order would be open.
    EXPECT_EQ((std::string{poll(), poll(), poll()}), "v..");
    inject::key(Key::Q, false);
    EXPECT_EQ((std::string{poll(), poll()}), "^.");
    // Although both halves of the tap arrive together, they are told apart: the press in one
    // frame, the release in the next.
    inject::tap(Key::Q);
    EXPECT_EQ((std::string{poll(), poll(), poll()}), "v^.");

    inject::key(Key::Q, true);
    EXPECT_EQ(poll(), 'v');
    KXInput popup;
    popup.setPriority(10);
    // The key is still down, but being outranked ends it for `input`, which reports one release so
    // that nothing it started stays held.
    EXPECT_EQ((std::string{poll(), poll()}), "^.");
}

TEST_F(InputTest, KnowsWhichControllerWasUsedLast) {
    const auto typeAfterAWhile = [&] {
        runFrames(4);
        return KXInput::LastControllerType();
    };
    EXPECT_EQ(typeAfterAWhile(), KXInput::Unknown);
    inject::tap(Key::A);
    EXPECT_EQ(typeAfterAWhile(), KXInput::Keyboard);
    inject::mouseButton(engine::input::MouseButton::Left, true);
    inject::mouseButton(engine::input::MouseButton::Left, false);
    EXPECT_EQ(typeAfterAWhile(), KXInput::Mouse);
    inject::touchDown(1, {5, 5});
    inject::touchUp(1);
    EXPECT_EQ(typeAfterAWhile(), KXInput::TouchScreen);
    inject::attachGamepad();
    // Attaching the pad is enough, with no button pressed. Once it is detached, the answer goes
    // back to the touch screen that was used before it.
    EXPECT_EQ(typeAfterAWhile(), KXInput::GameController);
    inject::detachGamepad();
    EXPECT_EQ(typeAfterAWhile(), KXInput::TouchScreen);
}

}  // namespace

}  // namespace quillon
