/*
 * Runs the game with a test robot that plays levels by itself, and checks how such a run ends.
 * Three tests write a one-world catalogue and a robot of their own and name that robot through
 * `tune`, while the last takes the robot the game ships with. Content, tuning and expected errors
 * have to be in place before `startGame`. Each test then advances frames until the game asks to
 * quit, and judges the run by saved progress or by the failure flag and the logged errors.
 */
#include "menus/menu_manager.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "tools/test_robot.hpp"
#include "tools_test.hpp"

namespace quillon {
namespace {

class RobotTest : public ToolsTest {
protected:
    RobotTest() { options.intent = "com.google.intent.action.TEST_LOOP"; }

    /// A catalogue of one world whose `levels`, a format string, place a short level where they
    /// name `{}`.
    void writeWorld(std::string_view levels) {
        // The path of the new level replaces `{}` in `levels`, so braces meant for the YAML itself
        // have to be doubled there. `fmt::runtime` is needed because the format string is only
        // known at run time.
        const std::string level = writeLevel("short", {}, "exitPoint: [12, 0]");
        writeContent("Quillon/levels.yaml",
                     "type: KXMapData\nlevels:\n  - worlds:\n      - nameKey: world/1/name\n"
                     "        levels: " +
                         fmt::format(fmt::runtime(levels), level));
    }
};

TEST_F(RobotTest, ItPlaysItsLevelsInTurnKeepsTheHeroWholeAndQuits) {
    // The alias repeats the first entry, so one level file fills both [0, 0, 0] and [0, 0, 1].
    writeWorld(R"(
          - &level {{referencePath: {}, objectives: [{{typeID: 0}}, {{typeID: 2}}, {{typeID: 4}}]}}
          - *level)");
    writeContent("robot.yaml", R"(
components:
  - KXTestRobot:
      mainMenuTime: 0.5
      initialLevelSelectMenuTime: 2
      betweenLevelSelectMenuTime: 4
      gameOverDuration: 1
      states:
        - levelPath: [0, 0, 0]
          actions:
            - [3, 0.8, 10]
            - [3, 4, 10]
            - {action: Wait, speed: 2}
            - {action: Attack, pos: [6, 0.8], speed: 5}
            - [13, 0.8, 10]
        - levelPath: [0, 0, 1]
          actions: [[13, 0.8, 10]])");
    tune("benchmarkRobots: [/robot]");
    startGame();

    // Of the route's positions only [3, 4] lies above y 2, so this stops while the robot is on its
    // way there, with steps still to come.
    ASSERT_TRUE(runUntil([] { return context().CurrentMap() && heroPosition().y > 2.0f; }, 30.0f));
    hero().setHealth(1);
    play(1.8f);
    EXPECT_EQ(hero().health(), hero().maxHealth());
    // The next position after the wait is x 6, outside the tolerance of 1.5 around x 3, so this
    // also shows that the hero has not moved on yet.
    EXPECT_NEAR(heroPosition().x, 3.0f, 1.5f);

    ASSERT_TRUE(runUntil([] { return engine::quitRequested(); }, 60.0f));
    // The second level can only be finished if the robot went on after the first.
    EXPECT_TRUE(context().progressData->isFinished({0, 0, 1}));
}

TEST_F(RobotTest, ARouteThatWouldNeverEndEndsTheRunWithAFailureAtOnce) {
    writeWorld("[{{referencePath: {}, objectives: [{{typeID: 0}}]}}]");
    writeContent("robot.yaml", R"(
components:
  - KXTestRobot:
      states:
        - name: still
          levelPath: [0, 0, 0]
          actions: [[3, 0.8, 10], [6, 0.8, 0], [9, 0.8, -2], {action: Wait, speed: .inf}]
        - name: lost
          levelPath: [0, 0, 5]
          actions: [[13, 0.8, 10]])");
    tune("benchmarkRobots: [/robot]");
    // Steps count from 1 and the sound first step draws no error, so the bad ones are 2, 3 and 4.
    // A wait is refused for an infinite speed.
    expectError("step 2 of the test robot's route \"still\" would never end: its speed is 0");
    expectError("step 3 of the test robot's route \"still\" would never end: its speed is -2");
    expectError("step 4 of the test robot's route \"still\" would never end: its speed is inf");
    // The world holds a single level, so index 5 finds nothing.
    expectError("the test robot's route \"lost\" leads to no level");
    startGame();

    ASSERT_TRUE(runUntil([] { return engine::quitRequested(); }, 1.0f));
    EXPECT_TRUE(engine::quitFailed());
    EXPECT_FALSE(engine::findComponent<KXTestRobot>());
}

TEST_F(RobotTest, ARouteThatStopsShortEndsTheRunOnceItsTimeIsUp) {
    writeWorld(
        "[{{referencePath: {}, objectives: [{{typeID: 0}}, {{typeID: 2}}, {{typeID: 4}}]}}]");
    writeContent("robot.yaml", R"(
components:
  - KXTestRobot:
      mainMenuTime: 0.5
      initialLevelSelectMenuTime: 1
      states:
        - name: short
          levelPath: [0, 0, 0]
          actions: [[3, 0.8, 10]]
          timeLimit: 6)");
    tune("benchmarkRobots: [/robot]");
    // The route halts at x 3 while the exit stands at x 12.
    const std::string overrun =
        "the test robot's route \"short\" did not reach the end of its level (game:0 world:0 "
        "level:0) within its time limit of 6 s: it had done its last step, step 1";
    expectError(overrun);
    // Several steps to a frame, as a slow window has.
    frameTime = 0.1;
    startGame();

    ASSERT_TRUE(runUntil([] { return engine::quitRequested(); }, 10.0f));
    EXPECT_GT(engine::time::unscaledNow(), 6.0f);
    EXPECT_TRUE(engine::quitFailed());
    // Running on past the quit would reveal an error logged a second time.
    run(1.0f);
    EXPECT_EQ(countLogged(overrun), 1);
    EXPECT_FALSE(engine::findComponent<KXTestRobot>());
}

TEST_F(RobotTest, TheGamesOwnRobotFinishesEveryLevelOnItsList) {
    startGame();
    const Ref<KXTestRobot> robot = engine::findComponent<KXTestRobot>();
    ASSERT_TRUE(robot);
    // A copy, since the robot may be gone by the time the game quits.
    const std::vector<KXTestRobot::State> levels = robot->States;

    // The allowance grows with the list: three levels would get 360 seconds.
    ASSERT_TRUE(runUntil([] { return engine::quitRequested(); }, 120.0f * levels.size()));
    for (const KXTestRobot::State& level : levels) {
        EXPECT_TRUE(context().progressData->isFinished(level.levelPath)) << level.name;
    }
}

}  // namespace
}  // namespace quillon
