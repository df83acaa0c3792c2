/*
 * Checks how a remote's tilts, swipes and shakes turn into steering, attacks and a change of
 * scheme. The pieces are spawned without a hero, fed with injected acceleration and indirect
 * touches and asked for their answer after some time; the dpad manager is called directly. The
 * flag in the shared KXGameValues links two of the tests: one sets it for tilting, and the other
 * checks that the shake has left it off.
 */
#include "engine/input/inject.hpp"
#include "game/tuning/game_values.hpp"
#include "input/joypad/joystick_axis.hpp"
#include "input/remote/remote_input.hpp"
#include "input/remote/remote_touches.hpp"
#include "input/remote/scheme_switcher.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

namespace inject = engine::input::inject;

using RemoteTest = ContentTest;

TEST_F(RemoteTest, ATiltNeedsMoreToStartThanToHold) {
    KXGameValues::Shared()->controlOsTvRemoteLanscape = false;
    const auto remote = spawn<KXRemoteInputManager>("components: [KXRemoteInputManager]");
    remote->xBaseLmit = 0;
    std::vector<float> directions;
    // A tilt of 0.1 is too little to start and 0.12 starts; then 0.09 still holds, and 0.07 lets
    // go.
    for (const float tilt : {0.1f, 0.12f, 0.09f, 0.07f, -0.2f}) {
        // The tilt is a share of a quarter turn, so 0.1 is 9 degrees. Sine and cosine keep the
        // vector at length 1.
        inject::acceleration({std::sin(tilt * engine::pi / 2), 0, std::cos(tilt * engine::pi / 2)});
        runFrames(2);
        directions.push_back(remote->Navigation().x);
    }
    EXPECT_THAT(directions, testing::ElementsAre(0, 1, 1, 0, -1));
}

TEST_F(RemoteTest, ASwipeSteersAndTurnsRoundAtOnce) {
    spawn("components: [Camera]");
    const auto touches =
        spawn<KXIndirectTouchesToDirection>("components: [KXIndirectTouchesToDirection]");
    runFrames(2);
    const auto steerAt = [&](float x) {
        inject::touchMove(1, {x, 300});
        runFrames(2);
        return touches->Navigation().x;
    };
    inject::touchDown(1, {100, 300}, engine::input::TouchType::Indirect);
    runFrames();
    EXPECT_EQ(steerAt(130), 0);
    EXPECT_EQ(steerAt(900), 1);
    // The finger is still 600 to the right of where it went down, but coming back by 200 already
    // steers left. The menu direction below does not follow and stays at 1.
    EXPECT_LT(steerAt(700), -0.9f);
    EXPECT_EQ(touches->MenuNavigation().x, 1);
}

TEST_F(RemoteTest, OnlyASteepLongStrokeDownAttacksAndNotOnARope) {
    const auto attacks = [](Vec2 end, int axes, bool attackButton) {
        KxAppleTvDpadManager pad;
        pad.cursorDown({});
        pad.cursorMoved({}, 40, axes, attackButton);
        pad.cursorUp(end, 100, axes);
        return pad.attack2();
    };
    // The one stroke that attacks: 120 down and 20 across. Each case below changes one thing: too
    // short, wider than it is deep, both axes in use, or an attack button present.
    EXPECT_TRUE(attacks({20, -120}, JoystickAxes::X, false));
    EXPECT_FALSE(attacks({20, -90}, JoystickAxes::X, false));
    EXPECT_FALSE(attacks({130, -120}, JoystickAxes::X, false));
    EXPECT_FALSE(attacks({20, -120}, JoystickAxes::XY, false));
    EXPECT_FALSE(attacks({20, -120}, JoystickAxes::X, true));
}

TEST_F(RemoteTest, AShakeSwitchesTheSchemeOnceInThreeSeconds) {
    spawn("components: [Camera]");
    // The component is disabled, so the test decides when update() runs.
    const auto switcher = spawn<KXAppleTVControlScemeSwitcher>(R"(
        components: [KXAppleTVControlScemeSwitcher: {enabled: false, enableRoot: tilt, disableRoot: swipes}]
        children: [{id: tilt, active: false}, {id: swipes, active: false}]
    )");
    inject::acceleration({8, 0, 0});
    run(3.1f);
    switcher->update();
    // The shake goes on, but only 1 second has passed since the switch. A second switch would have
    // undone the first and failed the checks below.
    run(1);
    switcher->update();
    EXPECT_FALSE(KXGameValues::Shared()->controlOsTvRemoteLanscape);
    EXPECT_TRUE(switcher->enableRoot->object().isActive());
    EXPECT_FALSE(switcher->disableRoot->object().isActive());
}

}  // namespace

}  // namespace quillon
