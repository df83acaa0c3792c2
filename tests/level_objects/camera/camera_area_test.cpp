/*
 * Plays small levels and real ones to check which camera area is in charge and what the view does
 * as areas, shakes and camera nodes come and go. Most tests write one area into a level with
 * playWithArea(), move the hero across its edge or send the node an input, let frames pass, and
 * then ask the area manager for the active area or the camera for its position and frame. Areas
 * are compared by address, so the references taken from the node must belong to the level still
 * being played.
 */
#include "engine/input/gamepad.hpp"
#include "engine/render/camera.hpp"
#include "level_objects/camera/camera_area_manager.hpp"
#include "level_objects/camera/camera_modifier.hpp"
#include "level_objects/camera/camera_nodes.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using In = KXCameraModifier::In;

class CameraAreaTest : public GameTest {
protected:
    /// Over x from 20 to 80.
    KXCameraModifier& playWithArea(std::string_view settings) {
        // The points are relative to pos: 50 - 30 gives the left edge at 20 and 50 + 30 the right
        // edge at 80. Doubled braces come out of fmt as single ones.
        playLevel(
            fmt::format("  - components: [KXCameraModifier: {{pos: [50, 0], settings: {}, "
                        "points: [[-30, -5], [-30, 9], [30, 9], [30, -5]]}}]",
                        settings));
        return *map().getModifiers<KXCameraModifier>().back();
    }

    static KXCamera& camera() { return *KXCamera::Shared(); }
    static KXCameraAreaManager& manager() { return *map().CameraAreaManager(); }
    // Nodes take their inputs by number, hence the cast; the payload stays empty.
    static void send(KXCameraModifier& node, In input) {
        node.handleInput(static_cast<int>(input), {});
    }
};

TEST_F(CameraAreaTest, AHigherPriorityTakesOverAtOnceAndLetsGoAFewFramesLate) {
    const KXCameraArea& area =
        playWithArea("{area: {mode: Static, priority: 1, immediate: true, cameraPos: [1, 6, -14]}}")
            .settings.area;
    placeHero({18.5f, 0});
    play(1.0f);
    placeHero({20, 0});
    runFrames(2);
    // The area's cameraPos is relative to its node: 50 + 1 gives x = 51. Two frames are enough
    // because the area is immediate.
    EXPECT_THAT(camera().position(), IsNear(Vec3(51, 6, -14), 0.001f));

    placeHero({18.5f, 0});
    runFrames(3);
    // The area outlives the hero's leaving by at least three frames and has let go by the seventh.
    EXPECT_EQ(manager().ActiveArea(), &area);
    runFrames(4);
    EXPECT_NE(manager().ActiveArea(), &area);
    EXPECT_EQ(camera()._state, KXCamera::State::followingTarget);
}

TEST_F(CameraAreaTest, ForcingAndReleasingInAnyOrderKeepsTheAuthoredPriority) {
    KXCameraModifier& node = playWithArea("{area: {priority: 3}}");
    // A release with nothing forced comes first, and two forcings are later met by one release.
    // Neither imbalance may shift the authored 3.
    send(node, In::Release);
    send(node, In::ForceOn);
    send(node, In::ForceOn);
    runFrames(10);
    EXPECT_EQ(manager().ActiveArea(), &node.settings.area);
    send(node, In::Release);
    EXPECT_EQ(node.settings.area.priority, 3);
}

TEST_F(CameraAreaTest, StaysForcedWhenTheHeroWasAlreadyInside) {
    KXCameraModifier& node = playWithArea("{area: {priority: 3}}");
    placeHero({50, 0});
    play(1.0f);
    send(node, In::ForceOn);
    // Ten frames are longer than an area takes to let go after the hero has left, so a forcing
    // that failed to last would show here.
    runFrames(10);
    EXPECT_EQ(manager().ActiveArea(), &node.settings.area);
}

TEST_F(CameraAreaTest, EasesTheFrameInsideItsLimits) {
    const KXCameraModifier& node = playWithArea(
        "{area: {priority: 1, cameraPos: [0, 0, -10]}, minY: -1, limitsX: [-20.03, 15]}");
    // The authored -20.03 is read back as exactly -20. Limits count from the node, so the left
    // edge of the view ends at 50 - 20 = 30 and the right edge at 50 + 15 = 65.
    EXPECT_EQ(node.settings.minX(), -20.0f);

    placeHero({22, 0});
    ASSERT_TRUE(runUntil([&] { return manager().ActiveArea() == &node.settings.area; }));
    runFrames(5);
    // Five frames in, the bottom of the frame is still well below its limit of -1: the view glides
    // to its limits instead of jumping.
    EXPECT_LT(camera().frameAt(0).y, -2.0f);
    play(6.0f);
    EXPECT_THAT(camera().frameAt(0).min(), IsNear(Vec2(30, -1), 0.02f));
    placeHero({78, 0});
    play(6.0f);
    EXPECT_NEAR(camera().frameAt(0).xMax(), 65.0f, 0.05f);
}

TEST_F(CameraAreaTest, LeadsTheHeroByAShareOfTheFrame) {
    playWithArea(
        "{area: {priority: 1, immediate: true, cameraPos: [0, 0, -10]}, frontOffsetRate: 0.25}");
    placeHero({22, 0});
    play(1.0f);
    hold(engine::input::Key::D, 4.0f);
    play(5.0f);
    // The rate of 0.25 means a quarter of the frame's width. The hero has been standing for five
    // seconds by now, so the lead is kept at rest.
    EXPECT_NEAR(camera().position().x - heroPosition().x, camera().frameAt(0).width / 4, 0.1f);
}

TEST_F(CameraAreaTest, AShakeThatIsRestartedRunsItsFullTimeAndEndsUpright) {
    playLevel("  - components: [NVCameraShake: {rotationalShakeAmount: 3, time: 1}]");
    find<NVCameraShake>().handleInput(0, {});
    // The second input arrives while the first shake has just begun. At 0.7 the shake is still on,
    // and at 1.1, past its time of 1, both the tilt and the rumble must be exactly zero.
    find<NVCameraShake>().handleInput(0, {});
    play(0.7f);
    EXPECT_NE(camera().Tr().rotation(), Quat());
    EXPECT_EQ(engine::input::rumbleStrength(), Vec2(0.5f));
    play(0.4f);
    EXPECT_EQ(camera().Tr().rotation(), Quat());
    EXPECT_EQ(engine::input::rumbleStrength(), Vec2());
}

TEST_F(CameraAreaTest, AShakeOutOfReachIsNotFelt) {
    playLevel("  - components: [NVCameraShake: {pos: [30, 0], maxCameraDistance: 10}]");
    find<NVCameraShake>().handleInput(0, {});
    // The shake sits at x = 30 and reaches 10, which is too short for the camera at the start of
    // the level.
    runFrames(3);
    EXPECT_EQ(engine::input::rumbleStrength(), Vec2());
}

TEST_F(CameraAreaTest, ALevelThatEndsInAShakeLeavesNoRumbleOrRuleBehind) {
    // The unary plus turns both lambdas into plain function pointers; without it their types would
    // differ and the list would not compile.
    for (const auto endLevel :
         {+[] { map().chrFallFromScreen(); },
          +[] { context().loadMap(std::nullopt, OpeningReason::OpenFromEditor); }}) {
        playLevel();
        manager().shake(5, 8, {1, 0, 0});
        runFrames(3);
        endLevel();
        runFrames(3);
        EXPECT_EQ(engine::input::rumbleStrength(), Vec2());
        EXPECT_FALSE(camera().extraRule());
    }
}

TEST_F(CameraAreaTest, NodesCanTravelWithTheCameraAndFilterItsPicture) {
    writeContent("Tests/haze.yaml", "name: haze");
    playLevel(
        "  - components: [KXFollowCamera: {componentRes: /Tests/haze}, KXCameraPostEffect: {mat: "
        "{}}]");
    placeHero({40, 0});
    play(5.0f);
    // The followed object is looked up by the name given in its own content, not by the path it
    // was loaded from.
    EXPECT_NEAR(engine::findObject("haze")->transform().position().x, 40.0f, 0.1f);

    EXPECT_TRUE(camera().cam()->postMaterial);
    find<KXCameraPostEffect>().setEnabled(false);
    runFrames();
    EXPECT_FALSE(camera().cam()->postMaterial);
}

TEST_F(CameraAreaTest, NoFramePassesWithoutAnAreaWhenOneHandsOverToTheNext) {
    const KXCameraArea& inner = playWithArea("{area: {priority: 1}}").settings.area;
    placeHero({25, 0});
    play(2.0f);
    ASSERT_EQ(manager().ActiveArea(), &inner);

    placeHero({15, 0});
    // The wait ends on the first frame in which the inner area is no longer active, so a gap of
    // even one frame would show up as null in the next check.
    EXPECT_TRUE(runUntil([&] { return manager().ActiveArea() != &inner; }));
    EXPECT_TRUE(manager().ActiveArea());
}

TEST_F(CameraAreaTest, TheFirstViewOfALevelAndOfEachReloadIsWhereItsCameraSettles) {
    // As the hero settles from his spawn height, the view moves by a few hundredths.
    constexpr float settling = 0.1f;
    for (const char* level : {"0.0.0", "0.0.1", "0.0.2", "0.0.3", "0.1.0", "0.1.1", "0.1.2"}) {
        openLevel(level);
        // The view is read before any further frame is run, then compared with where it stands six
        // seconds later.
        const Vec3 first = camera().position();
        play(6.0f);
        EXPECT_THAT(first, IsNear(camera().position(), settling)) << level;
    }

    // 1-1 starts inside two areas at once, and its first checkpoint inside another two.
    openLevel("0.0.0");
    play(6.0f);
    placeHero({74, 1.2f});
    ASSERT_TRUE(runUntil([] { return map().CurrentCheckpoint == 1; }, 3));
    play(1.0f);
    map().chrFallFromScreen();
    // The reference turns empty once the old map is destroyed. The wait therefore needs the old
    // map gone, a new one in place and an area active in it, or the position below might belong to
    // the old view.
    const Ref<KXMap> before = context().CurrentMap();
    ASSERT_TRUE(
        runUntil([&] { return !before && context().CurrentMap() && manager().ActiveArea(); }, 10));
    const Vec3 respawned = camera().position();
    play(6.0f);
    EXPECT_THAT(respawned, IsNear(camera().position(), settling));
    // Standing at 74 shows that the view began at the checkpoint and not at the level's start.
    EXPECT_NEAR(respawned.x, 74, 0.1f);
}

TEST_F(CameraAreaTest, TheUsualAreaKeepsTheGroundInViewThroughAJump) {
    playLevel();
    play(3.0f);
    tap(engine::input::Key::Space);
    float apex = 0;
    for (int frame = 0; frame < 100; ++frame) {
        runFrames();
        apex = std::max(apex, heroPosition().y);
        // Checked on every frame of the jump, since a check at the end would miss a brief loss of
        // the ground. The apex afterwards proves that the hero really rose.
        ASSERT_LT(camera().frameAt(0).y, -0.9f);
    }
    EXPECT_GT(apex, 5.0f);
}

}  // namespace
}  // namespace quillon
