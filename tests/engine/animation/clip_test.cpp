/*
 * Plays keyframed clips and state machines on spawned objects, then reads back the fields,
 * transforms and event calls that come of them. The clips are YAML text in the fixtures and tests;
 * tracks and events reach ClipProbe by the names it registers, and its list of marks records which
 * events ran and in what order. One fixture plays clips by name, one looks at clips whose drawing
 * is outside the camera's view and is left unposed until it is seen, and one drives an Animator by
 * flags and triggers. The expected numbers follow from linear keys and from the time that a test
 * lets pass.
 */
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"

namespace engine {

/// Something for clips to drive and to call.
class ClipProbe : public Component {
public:
    Color tint;
    std::string label;
    std::vector<int> marks;

    // Called by the events of the clips, so a repeated or lost event shows up as a repeated or
    // lost number.
    void mark(int number) { marks.push_back(number); }
    // Tracks and events find members by these strings, so a name changed here must change in the
    // YAML too.
    static void describe(TypeBuilder<ClipProbe>& type) {
        type.field("tint", &ClipProbe::tint)
            .field("label", &ClipProbe::label)
            .method("mark", &ClipProbe::mark);
    }
};
ENGINE_REGISTER(ClipProbe);

namespace {

using ::testing::ElementsAre;

class ClipPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lamp sits below arm, yet its tracks say just "lamp:", and the label track omits the
        // component that the tint track names, so both short forms are covered. The keys of slide
        // end at 1, and hover repeats after 0.2.
        player = spawn<ClipPlayer>(R"(
            components:
              - ClipProbe
              - ClipPlayer:
                  clips:
                    slide:
                      tracks:
                        position.x: {0: 0, 1 linear: 10}
                        lamp:rotation: {0: 0, 1 linear: 90}
                        lamp:scale: {0: 1, 1 linear: 3}
                        lamp:active: {0: true, 0.75: false}
                        ClipProbe.tint: {0: "#00000000", 1 linear: "#FFFFFF"}
                        label: {0: start, 0.5: half}
                      events: [[0, mark, 1], [1, mark, 2]]
                    hover: {loop: true, tracks: {position.x: {0: -4, 0.2: -4}}, events: [[0.1, mark, 3]]}
            children: [{name: arm, children: [{name: lamp}]}]
        )");
        probe = player->component<ClipProbe>();
    }

    float x() const { return player->transform().localPosition().x; }

    Ref<ClipPlayer> player;
    Ref<ClipProbe> probe;
};

TEST_F(ClipPlayerTest, DrivesEveryKindOfFieldAndEndsOnItsLastPose) {
    const Ref<Transform> lamp = player->transform().find("arm/lamp");
    EXPECT_FALSE(player->play("nothing"));
    // No length is given in the YAML, so it comes from the last key, at 1.
    EXPECT_FLOAT_EQ(player->play("slide")->length(), 1);
    run(0.6f);
    // At 0.6 the linear keys give 0.6 * 10 = 6, 0.6 * 90 = 54 and 1 + 0.6 * 2 = 2.2. The label has
    // no "linear" and so jumps to "half" at 0.5.
    EXPECT_NEAR(x(), 6, 0.01f);
    EXPECT_NEAR(lamp->localEulerAngles().z, 54, 0.1f);
    EXPECT_THAT(lamp->localScale(), IsNear(Vec3(2.2f), 0.01f));
    EXPECT_NEAR(probe->tint.a, 0.6f, 0.01f);
    EXPECT_EQ(probe->label, "half");

    // This passes the end, at 1.2 of 1. The pose stays at the last keys, and the event that lies
    // exactly on the end is still called.
    run(0.6f);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(lamp->object().activeSelf());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_THAT(probe->marks, ElementsAre(1, 2));
}

TEST_F(ClipPlayerTest, ShowsAHandWrittenTimeWhileTheGameIsPaused) {
    time::setScale(0);
    const Ref<ClipState> state = player->play("slide");
    // With no speed, a time written by hand stays as it is, and resting on the very end does not
    // finish the clip: it still counts as playing after the next write.
    state->speed = 0;
    state->time = state->length();
    runFrames(3);
    EXPECT_FLOAT_EQ(x(), 10);

    state->time = 0.3f;
    runFrames();
    EXPECT_FLOAT_EQ(x(), 3);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ClipPlayerTest, FadesIntoAQueuedLoopWhoseEventsRepeat) {
    player->play("slide");
    player->crossFadeQueued("hover", 0.2f);
    // The fade of 0.2 begins 0.2 before slide ends, at 0.8, so at 0.9 both clips have about half
    // the weight.
    run(0.9f);
    EXPECT_TRUE(player->isPlaying("hover"));
    EXPECT_NEAR(x(), 2.7f, 1.0f) << "about halfway from 8 to -4";

    // The time is now 1.46. Hover began at about 0.8 and calls its event 0.1 into each round, at
    // 0.9, 1.1 and 1.3, hence three marks. Slide has faded out before its event at 1, so there is
    // no 2.
    run(0.56f);
    EXPECT_FLOAT_EQ(x(), -4);
    EXPECT_THAT(probe->marks, ElementsAre(1, 3, 3, 3));
    player->object().setActive(false);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, NamesTheLineOfATrackThatLeadsNowhere) {
    // The line is counted within the inline YAML, where the clips stand on the third line.
    expectError(":3: inline has no \"ghost:alpha\"");
    spawn<ClipPlayer>(R"(components:
  - ClipPlayer:
      clips: {fade: {tracks: {ghost:alpha: {0: 1}}}})")
        ->play();
}

/// A petal that sways 2 to the side and back in 2 seconds, beside what it is drawn with.
std::string swayingPetal(float x, std::string_view petalComponents) {
    // Doubled braces come out of fmt as single ones; the two plain pairs take the position and the
    // components.
    return fmt::format(R"(
        position: [{}, 0]
        components:
          - ClipPlayer:
              playAutomatically: true
              clips: {{sway: {{loop: true, tracks: {{petal:position.x: {{0: 0, 1 linear: 2, 2 linear: 0}}}}}}}}
        children: [{{name: petal, components: [{}]}}]
    )",
                       x, petalComponents);
}

class ClipOutOfSightTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The camera looks at x = 0, so what stands at x = 200 is out of its sight.
        camera = spawn<Camera>("{position: [0, 0, -10], components: [Camera]}");
    }

    // The pose that the sway's keys give at a time: 2.3 wraps to 0.3 and gives 0.6, while 3.3
    // wraps to 1.3, on the way back, and gives 4 - 2.6 = 1.4.
    static float swayAt(float time) {
        const float inLoop = repeat(time, 2.0f);
        return inLoop < 1.0f ? 2.0f * inLoop : 4.0f - 2.0f * inLoop;
    }
    static float petalX(const ClipPlayer& player) {
        return player.transform().find("petal")->localPosition().x;
    }

    Ref<Camera> camera;
};

TEST_F(ClipOutOfSightTest, AFarDrawingIsInItsPoseWhenACameraComes) {
    const Ref<ClipPlayer> far = spawn<ClipPlayer>(swayingPetal(200, "MeshRenderer"));
    const Ref<MeshRenderer> petal = far->componentInChildren<MeshRenderer>();
    // The camera comes, leaves, comes back, stays and leaves. As 2.3 is no multiple of the 2
    // second loop, a pose left over from before would not match.
    for (const float x : {200.0f, 0.0f, 200.0f, 200.0f, 0.0f}) {
        run(2.3f);
        camera->transform().setPosition2D({x, 0});
        runFrames();
        EXPECT_EQ(petal->isVisible(), x == 200.0f);
        if (x == 200.0f) {
            // The clip's time is compared rather than the time run, so this holds the pose to the
            // state and not to the frame count.
            EXPECT_NEAR(petalX(*far), swayAt(far->state()->time), 1e-4f);
        }
    }
}

TEST_F(ClipOutOfSightTest, AFarDrawingThatIsBroughtNearIsInItsPose) {
    // A clip that moves a drawing below its player, and one that moves the player's own object,
    // which is then seen from where the parent is.
    const std::string swayingSelf = R"(
        position: [200, 0]
        children:
          - components:
              - MeshRenderer
              - ClipPlayer:
                  playAutomatically: true
                  clips: {sway: {loop: true, tracks: {position.x: {0: 0, 1 linear: 2, 2 linear: 0}}}}
    )";
    for (const std::string& yaml : {swayingPetal(200, "MeshRenderer"), swayingSelf}) {
        const Ref<SceneObject> far = spawn(yaml);
        const Ref<ClipPlayer> player = far->componentInChildren<ClipPlayer>();
        const Ref<MeshRenderer> drawing = far->componentInChildren<MeshRenderer>();
        // This is the petal in the first case and the player's own object in the second.
        const Ref<Transform> swaying = drawing->transform();
        run(2.3f);
        EXPECT_FALSE(drawing->isVisible());

        // Here the object moves and the camera stays, so coming into sight must be noticed without
        // any move of the camera.
        far->transform().setPosition2D({0, 0});
        runFrames();
        EXPECT_TRUE(drawing->isVisible());
        EXPECT_NEAR(swaying->localPosition().x, swayAt(player->state()->time), 1e-4f) << yaml;
        destroy(*far);
    }
}

TEST_F(ClipOutOfSightTest, AFarDrawingNapsAlsoAfterItsPlayerWasSwitchedOffAndOn) {
    const Ref<ClipPlayer> far = spawn<ClipPlayer>(swayingPetal(200, "MeshRenderer"));
    for (const bool switchedBefore : {false, true}) {
        run(2.3f);
        // Napping, it is not posed until a camera comes.
        const float napped = petalX(*far);
        // Half a second would move a posed petal by up to 1, so an equal position shows that the
        // clip was not applied.
        run(0.5f);
        EXPECT_EQ(petalX(*far), napped) << switchedBefore;
        far->setEnabled(false);
        // The frame in between lets the player be seen switched off before it is switched on
        // again.
        runFrames();
        far->setEnabled(true);
    }
}

TEST_F(ClipOutOfSightTest, AClipStoppedAsItBeginsANapLeavesThePoseItShowedLast) {
    const Ref<ClipPlayer> far = spawn<ClipPlayer>(swayingPetal(200, "MeshRenderer"));
    run(2.3f);
    camera->transform().setPosition2D({200, 0});
    run(0.7f);
    // It naps again from the culling of this frame, before it is next animated.
    camera->transform().setPosition2D({0, 0});
    runFrames();
    const float shown = petalX(*far);
    // Stopping must not apply the time that has passed since the last pose, or the petal would
    // jump.
    far->stop();
    EXPECT_NEAR(petalX(*far), shown, 1e-4f);
}

TEST_F(ClipOutOfSightTest, ADrawingThatIsNotAloneKeepsItsPoseOutOfSight) {
    // A collider or another component may depend on where the petal is, so in these cases it has
    // to be posed although no camera sees it.
    for (const std::string_view others : {"MeshRenderer, BoxCollider", "ClipProbe"}) {
        const Ref<ClipPlayer> far = spawn<ClipPlayer>(swayingPetal(200, others));
        run(3.3f);
        EXPECT_NEAR(petalX(*far), swayAt(far->state()->time), 1e-4f) << others;
    }
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Closing has no tracks, just a length of 0.4 that speed 2 cuts to 0.2, and leads on to
        // closed by itself. The outer "when" is not tied to a state, so restart can lead to
        // opening from opening itself.
        animator = spawn<Animator>(R"(
            components:
              - ClipProbe
              - Animator:
                  unscaledTime: true
                  states:
                    closed: {when: {open: opening}}
                    opening: {clip: {tracks: {position.x: {0: 0, 1 linear: 1}}}, when: {not open: closing}}
                    closing: {clip: {length: 0.4, events: [[0.4, mark, 7]]}, speed: 2, next: closed}
                  when: {restart: opening}
        )");
    }

    float x() const { return animator->transform().localPosition().x; }

    Ref<Animator> animator;
};

TEST_F(AnimatorTest, FollowsFlagsAndTriggersAndCallsEventsWhilePaused) {
    time::setScale(0);
    animator->setBool("open", true);
    run(0.5f);
    EXPECT_TRUE(animator->isInState("opening"));
    animator->setTrigger("restart");
    // The trigger began the state anew, so this reads 0.2 and not the 0.7 of both runs together.
    run(0.2f);
    EXPECT_NEAR(x(), 0.2f, 0.01f);

    animator->setBool("open", false);
    runFrames();
    EXPECT_FLOAT_EQ(animator->stateLength(), 0.2f);
    run(0.3f);
    EXPECT_TRUE(animator->isInState("closed"));
    EXPECT_THAT(animator->component<ClipProbe>()->marks, ElementsAre(7));
}

TEST_F(AnimatorTest, FreezesWhileDisabledAndStartsOverAfterDeactivation) {
    // Without this flag the condition "not open" would lead out of opening at once.
    animator->setBool("open", true);
    animator->play(Animator::hashOf("opening"), 0.5f);
    animator->setEnabled(false);
    run(1);
    animator->setEnabled(true);
    run(0.1f);
    // It began at 0.5 and ran for 0.1; the second spent disabled adds nothing.
    EXPECT_NEAR(x(), 0.6f, 0.01f);

    // Switching the object off and on, unlike the component, gives up the state that was reached,
    // and the animator is back in closed, the first one listed.
    animator->object().setActive(false);
    animator->object().setActive(true);
    runFrames();
    EXPECT_TRUE(animator->isInState("closed"));
}

}  // namespace
}  // namespace engine
