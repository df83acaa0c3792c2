/*
 * Checks actions, tweens, timed callbacks, layered time scales and quick animations by stepping
 * time and reading what they leave behind. Most callbacks come from note(), which adds one letter
 * to a shared string, so a single comparison shows which callbacks ran, how often and in what
 * order. An action does nothing until it is fired. Finish handlers may be added after firing, as
 * long as no frame has run in between. Some tests change the global time scale and depend on the
 * order of their steps.
 */
#include <stdexcept>

#include "foundation/actions/action_sequence.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/actions/quick_animations.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/actions/tweens.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "foundation/time_scale.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

class ActionsTest : public EngineTest {
protected:
    // The callback writes through this, so it must not run after the test has gone.
    Callback<> note(char letter) {
        return [this, letter] { notes += letter; };
    }

    std::string notes;
};

TEST_F(ActionsTest, TheLastActionTakesTheFinishedOnesPlace) {
    ActionEventAdapter::fireSimple(0, note('a'))->onFinish.add(note('!'));
    ActionEventAdapter::fireSimple(1, note('b'));
    ActionEventAdapter::fireSimple(1, note('c'));
    runFrames(2);
    // The first frame gives "a!bc", the second "cb". Once a has finished, c moves from the end
    // into its place and so runs ahead of b.
    EXPECT_EQ(notes, "a!bccb");
}

TEST_F(ActionsTest, FiringAgainRestartsAndStoppingIsSilent) {
    const auto action = ActionEventAdapter::fireSimple(0.1f, note('.'));
    action->onFinish.add(note('!'));
    runFrames(3);
    action->fire();
    runFrames(3);
    action->stop();
    run(1);
    // Three dots from each fire, and none after the stop. There is no "!" because stop() does not
    // run onFinish.
    EXPECT_EQ(notes, "......");
    EXPECT_TRUE(action->stopped());
}

TEST_F(ActionsTest, DelaysWaitOutAPauseAndEndWithTheirOwner) {
    const auto owner = engine::createObject();
    WaitSec::ExecureDelayed(0.7f, note('a'));
    WaitSec::ExecureDelayed(0.7f, owner->bind(note('b')));
    run(0.5f);
    // With 0.5 of the 0.7 s gone, the pause must hold back both delays. The owner goes during the
    // pause, which drops the callback bound to it. After the pause another 0.3 s make 0.8, enough
    // for a alone.
    TimeScaleManager::SetTimeScale(KXTimeLevel::Menu, 0);
    engine::destroy(owner);
    run(1);
    EXPECT_EQ(notes, "");
    TimeScaleManager::SetTimeScale(KXTimeLevel::Menu, 1);
    run(0.3f);
    EXPECT_EQ(notes, "a");
}

TEST_F(ActionsTest, ASequenceGoesOnWithinTheStepInWhichAnActionEnds) {
    ActionSequence sequence;
    sequence.sequence = {std::make_shared<WaitSec>(0.03f), std::make_shared<ImmediateCall>(),
                         std::make_shared<TimelessActionAdapter>([] { return true; })};
    sequence.sequence[1]->onFinish.add(note('a'));
    sequence.onFinish.add(note('!'));
    sequence.fire();
    runFrames();
    EXPECT_EQ(notes, "");
    // The wait of 0.03 s ends in this step, and the two actions after it take no time. Both must
    // end in the same step, and the sequence with them, instead of costing a frame each.
    runFrames();
    EXPECT_EQ(notes, "a!");
    EXPECT_FALSE(sequence.IsRunning());
}

TEST_F(ActionsTest, TweensPassTheirMiddleAndEndExactly) {
    const auto make = [] { return Ref(engine::createObject()->transform()); };
    const auto moved = make();
    const auto thrown = make();
    const auto curved = make();
    const auto chaser = make();
    // No handle to these tweens is kept, so a fired action has to stay alive until it ends.
    std::make_shared<MoveTo>(1, moved, Vec3(10, 0, 0))->fire();
    std::make_shared<JumpTo>(1, thrown, Vec3(4, 0, 0), Vec3(0, -10, 0))->fire();
    std::make_shared<MoveToWithInitialSpeed>(1, curved, Vec3(10, 0, 0), Vec3(0, 5, 0))->fire();
    std::make_shared<MoveToObject>(1.5f, chaser, moved)->fire();

    run(0.5f);
    EXPECT_THAT(moved->position(), IsNear(Vec3(5, 0, 0), 1e-3f));
    // Half way, the height of 2.5 fits -10 · 0.5 · (0.5 - 1). A plain acceleration of -10 would
    // give 1.25.
    EXPECT_THAT(thrown->position(), IsNear(Vec3(2, 2.5f, 0), 1e-3f));
    EXPECT_GT(curved->position().y, 0.5f);
    // At 1.6 s the chaser's 1.5 s are over too, and its target has stood still since 1.0. The ends
    // are compared without tolerance: tweens must land on their goal exactly.
    run(1.1f);
    EXPECT_EQ(thrown->position(), Vec3(4, 0, 0));
    for (const auto& arrived : {moved, curved, chaser}) {
        EXPECT_EQ(arrived->position(), Vec3(10, 0, 0));
    }
}

TEST_F(ActionsTest, TweensStopQuietlyWhenTheirTargetGoes) {
    const auto doomed = engine::createObject();
    const std::vector<std::shared_ptr<AbstractAction>> tweens{
        std::make_shared<ScaleTo>(1, doomed->transform(), Vec3(2)),
        std::make_shared<RotateTo>(1, doomed->transform(), Vec3(0, 0, 90)),
        std::make_shared<TurnTo>(1, doomed->transform(), engine::fromEuler({0, 0, 90})),
        std::make_shared<TurnAngleAxisTo>(0, 90, Vec3(0, 0, 1), *doomed, 1)};
    for (const auto& tween : tweens) {
        tween->onFinish.add(note('!'));
        tween->fire();
    }
    run(0.5f);
    // Three of the tweens turn the same object from 0 to 90 degrees in one second, so they must
    // agree on 45 half way.
    EXPECT_NEAR(doomed->transform().localEulerAngles().z, 45, 0.01f);
    engine::destroy(doomed);
    run(1);
    // Firing with the target gone must leave a tween stopped at once and without its "!".
    for (const auto& tween : tweens) {
        tween->fire();
        EXPECT_TRUE(tween->stopped());
    }
    EXPECT_EQ(notes, "");
}

TEST_F(ActionsTest, TimedCallbacksAddedInAPassWaitForTheNext) {
    NVActionManager list;
    // The first pass ends a, whose finish adds c while the list is being walked. c waits, so the
    // pass gives "ab" and leaves b and c. The second gives "bc", and c's finish then empties the
    // list from inside the walk.
    list.doTimedAction(0.1f, note('a'),
                       [&] { list.doTimedAction(0, note('c'), [&] { list.stopAllActions(); }); });
    list.doTimedAction(1, note('x'))->stop();
    list.doTimedAction(1, note('b'));
    list.Update(0.2f);
    EXPECT_EQ(notes, "ab");
    EXPECT_EQ(list.count(), 2);
    list.Update(0.2f);
    EXPECT_EQ(notes, "abbc");
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ActionsTest, ATimedCallbackThatThrowsLeavesNoEntryTwice) {
    NVActionManager list;
    list.doTimedAction(0, nullptr, [] { throw std::runtime_error("fault"); });
    list.doTimedAction(1, note('.'), note('!'));
    EXPECT_THROW(list.Update(0.5f), std::runtime_error);
    list.Update(0.5f);
    list.Update(0.5f);
    // The pass that throws never reaches the second entry. The two later passes add 0.5 s each,
    // giving two dots and one finish; an entry left in twice would add more.
    EXPECT_EQ(notes, "..!");
}

TEST_F(ActionsTest, TheSlowestLayerOfTheHighestPriorityRulesTime) {
    using enum KXTimeLevel;
    // Each row is layer, scale, priority and the resulting time scale, and builds on the rows
    // before it. With Popup at 0 and LoadingScreen at 1, both of priority 1, the result is 0. When
    // Popup drops to priority 0, LoadingScreen rules alone with 1, although Menu still asks for 0.
    // A scale of 99 takes a layer out of the contest, as slower ones win.
    const std::tuple<KXTimeLevel, float, int, float> steps[] = {
        {Game, 1.25f, 0, 1},       {Menu, 99, 0, 1.25f},     {Menu, 0, 0, 0},
        {Popup, 0, 1, 0},          {LoadingScreen, 1, 1, 0}, {Popup, 99, 0, 1},
        {Menu, 99, 0, 1},          {LoadingScreen, 0, 1, 0}, {LoadingScreen, 99, 0, 1.25f},
        {Tutorial, 0.8f, 0, 0.8f}, {Game, 0.5f, 0, 0.5f},    {Game, 1, 0, 0.8f}};
    for (const auto& [layer, scale, priority, expected] : steps) {
        TimeScaleManager::SetTimeScale(layer, scale, priority);
        EXPECT_EQ(engine::time::scale(), expected) << engine::enumName(layer) << " " << scale;
    }
}

TEST_F(ActionsTest, QuickAnimationsEaseWaitAndCanIgnoreAPause) {
    const auto move = spawn<QAMove>(R"(
        components:
          - QAMove: {tr: self, targets: [[0, 0], [1, 0]], moveType: EaseIn, state: MovingIgnoreTimeScale})");
    const auto x = [&] { return move->transform().localPosition().x; };
    engine::time::setScale(0);
    runFrames();

    move->goToPosition(1);
    run(0.1f);
    // 0.25 is 0.5 squared: the ease is half way through 0.2 s. Asking for the same target again
    // must not restart it, since 0.12 s more are enough to arrive.
    EXPECT_NEAR(x(), 0.25f, 1e-3f);
    move->goToPosition(1);
    run(0.12f);
    EXPECT_EQ(x(), 1);
    EXPECT_FALSE(move->enabled());

    move->goToPositionWithDelay(0, 0.5f);
    run(0.5f);
    EXPECT_EQ(x(), 1);
    // The delay of 0.5 s and the move of 0.2 s fit into the 0.8 s run so far.
    run(0.3f);
    EXPECT_EQ(x(), 0);

    move->goToPositionWithDelay(1, 0);
    run(0.1f);
    EXPECT_NEAR(x(), 0.25f, 1e-3f);
}

}  // namespace

}  // namespace quillon
