/*
 * Checks the camera's own arithmetic without a level: a bare object serves as the target, tests
 * move it or change the screen, clock or rule, run frames and read the position back. SetUp()
 * spawns an engine camera at z = -10 and points the shared camera at the target, so the tests
 * start from that same view. The last two tests cover the separate width-keeping and
 * target-following cameras.
 */
#include "level_objects/camera/camera.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "level_objects/camera/horizontal_sized_camera.hpp"
#include "level_objects/camera/target_camera.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        spawn("{position: [0, 0, -10], components: [Camera]}");
        camera = KXCamera::Shared();
        target = engine::createObject()->transform();
        camera->setTarget(target);
    }

    void moveTarget(Vec3 way) { target->setPosition(target->position() + way); }

    Ref<KXCamera> camera;
    Ref<engine::Transform> target;
};

TEST_F(CameraTest, LooksAheadOfARunnerUpToItsLimit) {
    // Speed 5 leads by 2, but speed 10 leads by 3.5 and not by 4, because the limit steps in.
    for (const auto& [speed, lookAhead] : {std::pair(5.0f, 2.0f), std::pair(10.0f, 3.5f)}) {
        for (int frame = 0; frame < 100; ++frame) {
            moveTarget({speed * frameTime, 0, 0});
            runFrames();
        }
        EXPECT_NEAR(camera->targetPos().x - target->position().x, lookAhead, 0.01f);
    }
}

TEST_F(CameraTest, CoversTheSameGroundAtAnyFrameRate) {
    camera->stayAtPoint({10, 0, -10});
    for (const int rate : {30, 120}) {
        // Running as many frames as the rate makes one second in both cases, so the two must end
        // at the same place.
        frameTime = 1.0 / rate;
        camera->setPosition({0, 0, -10});
        runFrames(rate);
        // The remaining gap shrinks by the factor 0.973 per sixtieth of a second: 0.973 to the
        // power of 60 is about 0.19, which leaves the camera near x = 8.06.
        EXPECT_NEAR(camera->position().x, 10 * (1 - std::pow(0.973f, 60)), 0.01f);
    }
}

TEST_F(CameraTest, BacksAwayOnANarrowScreenAndKeepsItsFrameInBounds) {
    engine::screen::setSize({1024, 768});
    camera->setBounds({100, 0, 4, 50});
    moveTarget({0, 200, 0});
    camera->goTargetImmediate();

    // The 4:3 screen stretches the distance of 10 by 1.125, while CurrentZForAllScreens() keeps
    // reporting the distance before that stretch.
    EXPECT_FLOAT_EQ(camera->position().z, -11.25f);
    EXPECT_FLOAT_EQ(camera->CurrentZForAllScreens(), -10.0f);
    // The target at (0, 200) lies left of and above the bounds, so the frame stops at their left
    // edge, 100, and their top, 50.
    EXPECT_FLOAT_EQ(camera->frameAt(0).x, 100.0f);
    EXPECT_FLOAT_EQ(camera->frameAt(0).yMax(), 50.0f);
}

TEST_F(CameraTest, MeasuresNoSpeedFromAShiftOrFromAMoveWhilePaused) {
    runFrames(2);
    moveTarget({5, 0, 0});
    // Target and camera jump by the same amount, which must not read as a speed of 5 units within
    // one frame.
    camera->shiftImmediate({5, 0, 0});
    runFrames();
    EXPECT_EQ(camera->_speedState.velocity, Vec2());

    engine::time::setScale(0);
    runFrames();
    moveTarget({5, 0, 0});
    runFrames();
    EXPECT_EQ(camera->_speedState.velocity, Vec2());
}

TEST_F(CameraTest, StaysPutWhenItsGoalIsNotANumber) {
    camera->stayAtPoint({engine::notSet, 3, -10});
    runFrames(2);
    EXPECT_TRUE(logged("nan: "));
    // One bad coordinate discards the whole goal: y stays at 0 too, although its goal of 3 was
    // valid.
    EXPECT_EQ(camera->position(), Vec3(0, 0, -10));
}

TEST_F(CameraTest, ANewRuleDoesNotInheritTheTiltOfTheLast) {
    camera->setExtraRule([](KXCamera::CameraPosModifyArgs& args) {
        args.newRotation = engine::fromEuler({0, 0, 9});
    });
    runFrames();
    EXPECT_NEAR(camera->Tr().eulerAngles().z, 9.0f, 0.01f);
    // This rule sets no rotation, so any tilt left afterwards would come from the rule before it.
    camera->setExtraRule([] {});
    runFrames();
    EXPECT_EQ(camera->Tr().rotation(), Quat());
}

TEST_F(CameraTest, AHorizontallySizedCameraKeepsItsWidth) {
    engine::screen::setSize({1000, 500});
    const auto view = spawn<engine::Camera>(
        "components: [Camera, HorizontalSizedCamera: {size: 10, fieldOfView: 90}]");
    // At 1000 by 500 the height is half the width, so size 10 gives 5. In perspective, a field of
    // 90 degrees spans 1 to either side at distance 1, as the tangent of 45 degrees is 1.
    EXPECT_FLOAT_EQ(view->orthographicSize, 5.0f);
    EXPECT_NEAR(view->halfSizeAt(1).x, 1.0f, 0.001f);
}

TEST_F(CameraTest, ATargetCameraSettlesBelowItsTargetAndShakesBriefly) {
    const auto follower = spawn<TargetCamera>(
        "{position: [0, 0, -7], components: [TargetCamera: {topRight: [8, 100]}]}");
    follower->target = target;
    moveTarget({20, 9, 0});
    run(3.0f);
    // The target's x of 20 is cut to the limit of 8, and the camera rests five below the target's
    // y of 9; z is its own.
    EXPECT_THAT(follower->transform().position(), IsNear(Vec3(8, 4, -7), 0.01f));

    follower->shake();
    runFrames(2);
    EXPECT_GT(std::abs(follower->transform().position().y - 4), 1.0f);
    run(0.4f);
    // Compared exactly: the shake must leave no remainder behind.
    EXPECT_EQ(follower->transform().position(), follower->Pos());
}

}  // namespace
}  // namespace quillon
