/*
 * Drives the clip controllers, event sounds and trigger players through real engine frames, and
 * checks which clip, sound or pose comes out. Scenes are spawned from YAML text: the CutoutTest
 * cases use the fixture's twenty-frame figure, whose body has the frame number as its x, and the
 * EngineTest cases bring a clip or skeleton of their own. Expected values rest on how many frames
 * or seconds were run before them, so changing a clip's length or speed moves them.
 */
#include "animation/controllers/clip_event_players.hpp"
#include "animation/controllers/skeletal_controller.hpp"
#include "animation/cutout_fixture.hpp"
#include "animation/props/animating_object.hpp"
#include "animation/props/clip_states.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/body.hpp"
#include "support/sound_files.hpp"

namespace quillon {
namespace {

// The order counts, since the tests address both groups and clips by number. Group 0 is in force
// at the start. The weight in group 1 is no chance but the group to jump to: 2.95 comes out as 3.
constexpr const char* groupedFigure = R"(
    TBAnimation: {_animData: /figure},
    TBAnimationController: {stateGroups: [
      {playMode: FullRandomOnce, states: [{index: 2}]},
      {playMode: PlayOneAndJump, states: [{index: 0, weight: 2.95}]},
      {playMode: Ordered, states: [{index: 1, speed: 2}, {index: 0}]},
      {playMode: FullRandomOnce, states: [{index: 3}], disableCrossFade: true}]})";

TEST_F(CutoutTest, GroupsPlayOnceJumpOnHoldAndStop) {
    const auto controller = show(groupedFigure)->component<TBAnimationController>();
    EXPECT_EQ(controller->currentAnimName(), "looping");

    // The payload 2.5 selects group 2, whose first state is ten frames at speed 2, so the answer
    // is five frames of 1/60 s. Eight frames later that single play is over.
    EXPECT_FLOAT_EQ(controller->handleInput(1, 2.5f).asFloat(), 5.0f / 60);
    EXPECT_EQ(controller->currentAnimId(), secondHalf);
    runFrames(8);
    EXPECT_EQ(controller->currentAnimId(), looping) << "the current group comes back";

    // The group to jump to is set at once, before the clip has played. Twelve frames then outlast
    // the ten of firstHalf, and group 3 shows its one state.
    controller->setCurrentGroup(1);
    EXPECT_EQ(controller->idleAnimIndex, 3);
    runFrames(12);
    EXPECT_EQ(controller->currentAnimId(), still);

    // At speed 2 secondHalf is done after five frames, so frame eight falls in firstHalf. Twenty
    // more frames run past the end of the list, which does not start over.
    controller->setCurrentGroup(2);
    runFrames(8);
    EXPECT_EQ(controller->currentAnimId(), firstHalf);
    runFrames(20);
    EXPECT_EQ(controller->currentAnimId(), -1) << "an ordered group holds its last frame";
    EXPECT_ANY_THROW(controller->setCurrentGroup(4));
}

TEST_F(CutoutTest, LeavingAGroupWithoutCrossFadesCutsHard) {
    const auto controller = show(groupedFigure)->component<TBAnimationController>();
    controller->setCurrentGroup(3);
    runFrames();
    EXPECT_EQ(bodyX(*controller->component<TBAnimation>()), 15);
    // The first frame after the change must already show frame 0 of the looping clip. With a
    // cross-fade, x would still lie between 15 and 0.
    controller->setCurrentGroup(0);
    runFrames();
    EXPECT_EQ(bodyX(*controller->component<TBAnimation>()), 0);
}

// The third value of a state is a running total, not its own share: 1, 3 and 4 give shares of 1, 2
// and 1. A draw takes the first state whose total is greater, so 1.0 already belongs to the
// second, and a draw equal to the last total still gets the last state.
TEST(AnimationGroupTest, PicksByRunningTotals) {
    const AnimationGroup group{.states = {{0, 1, 1}, {1, 1, 3}, {2, 1, 4}}};
    for (const auto& [draw, index] : {std::pair{0.99f, 0}, {1.0f, 1}, {3.0f, 2}, {4.0f, 2}}) {
        EXPECT_EQ(group.stateForDraw(draw).index, index) << draw;
    }
}

TEST_F(CutoutTest, TimedEventsPlayOncePerPassAndLoopsCarryOver) {
    using engine::audio::postCount;
    const auto animation = show(R"(
        TBAnimation: {_animData: /figure},
        AKTBSound: {infos: [
          {id: looping, needsUpdate: true, eventList: [{id: left, delay: 0.25}, {id: right, delay: 0.75}]},
          {id: 1, eventList: [{id: hum}], stopBehaviour: loopEvent, stopEvent: hush},
          {id: 0, eventList: [{id: hum}], stopBehaviour: loopEvent, stopEvent: hush}]})")
                               ->component<TBAnimation>();
    // A pass is ten frames, so 31 frames hold three. The delays are parts of a pass, not seconds:
    // 0.25 s would be fifteen frames, longer than the pass itself.
    animation->playAnimation(looping);
    runFrames(31);
    EXPECT_EQ(postCount("left"), 3);
    EXPECT_EQ(postCount("right"), 3);

    // Both clips list the same looping event. At frame 16 the second clip is playing, yet hum was
    // posted once and hush not at all, because the sound is carried across. The stop event comes
    // when the queue ends, after twenty frames.
    animation->playAnimation(firstHalf);
    animation->addToQueue(secondHalf);
    runFrames(16);
    EXPECT_EQ(postCount("hum"), 1);
    EXPECT_EQ(postCount("hush"), 0);
    runFrames(10);
    EXPECT_EQ(postCount("hush"), 1);

    // Destroying the object in mid-clip must end the running sound too, hence the second hush.
    animation->playAnimation(firstHalf);
    runFrames();
    engine::destroy(animation->object());
    runFrames();
    EXPECT_EQ(postCount("hush"), 2);
}

TEST_F(CutoutTest, AnAnimatingObjectAnswersItsPorts) {
    using In = KXAnimatingObject::In;
    // The prop is loaded from a file by the node, so it has to be written before the spawn.
    writeContent("prop.yaml", fmt::format("components: [{}]", groupedFigure));
    const auto node = spawn<KXAnimatingObject>(
        "components: [KXAnimatingObject: {animationRes: /prop, pos: [1, 2], scale: 2}]");
    const auto send = [&](In port, const Value& payload = {}) {
        node->handleInput(static_cast<int>(port), payload);
    };
    send(In::Tint, Color::black());
    send(In::Flip);
    send(In::SetZ, 3);
    EXPECT_EQ(node->body->Color(), Color::black());
    EXPECT_EQ(node->body->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(node->body->transform().localScale(), Vec3(-2, 2, 2));
    // The `body` of the node is the loaded prop, which gets no physics body here.
    EXPECT_FALSE(node->body->component<engine::Body>());

    send(In::NextOneTime);
    node->handleInput(5, {});
    // secondHalf opens group 2, while the idle index is still 0: playing a group once leaves the
    // idle group alone. The next call on port 5 does change it.
    EXPECT_EQ(node->body->currentAnimId(), secondHalf);
    EXPECT_EQ(node->body->idleAnimIndex, 0);
    node->handleInput(5, {});
    EXPECT_EQ(node->body->idleAnimIndex, 2);
}

TEST_F(CutoutTest, APlantBendsTheWayThatABodyPasses) {
    const auto plant = show(R"(
        TBAnimation: {_animData: /figure}, BoxCollider: {trigger: true},
        PlayAnimOnTrigger: {idleAnim: 2, rightAnim: 0, leftAnim: 1, speed: 1})")
                           ->component<TBAnimation>();
    // The body starts to the right of the plant and moves left, so leftAnim, clip 1, is due.
    // Without gravity it stays level and crosses the trigger. The idle clip must return
    // afterwards.
    spawn<engine::Body>("{position: [2, 0], components: [Body: {gravityScale: 0}, BoxCollider]}")
        ->setVelocity({-5, 0});
    EXPECT_TRUE(runUntil([&] { return plant->currentStateId() == secondHalf; }, 1));
    EXPECT_TRUE(runUntil([&] { return plant->currentStateId() == looping; }, 1));
}

TEST_F(EngineTest, ClipStatesRunTheirPartOfAClipEitherWay) {
    const auto states = spawn<Norvak::AnimationExtesion>(R"(
        components:
          - ClipPlayer: {clips: {slide: {tracks: {position.x: {0: 0, 4 linear: 4}}}}}
          - Norvak.AnimationExtesion:
              anim: self
              _updateAnimation: true
              states:
                0: {animName: slide, startPlace: 0.25, speed: 2}
                1: {animName: slide, startPlace: 0.25, speed: -2}
                2: {animName: slide, speed: -2}
                3: {animName: missing}
    )");
    // The slide's x equals its time, 0 to 4. State 0 starts at 1 and covers three seconds at speed
    // 2: 1.5 s, halfway at 2.5. State 1 runs from 1 back to 0 in 0.5 s. State 2 names no start and
    // runs backward through the whole clip, 4 to 0, in 2 s.
    for (const auto& [id, seconds, halfway] :
         {std::tuple{0, 1.5f, 2.5f}, {1, 0.5f, 0.5f}, {2, 2.0f, 2.0f}}) {
        EXPECT_FLOAT_EQ(states->getLength(id), seconds);
        states->reflectionPlayState(id);
        run(seconds / 2);
        EXPECT_NEAR(states->transform().position().x, halfway, 0.1f) << id;
        run(seconds);
        // The component switches itself off at the end, so playing the next state has to switch it
        // on again.
        EXPECT_FALSE(states->enabled());
    }
    EXPECT_EQ(states->getLength(3), 0);
    EXPECT_FALSE(states->reflectionPlayState(3));
}

TEST_F(EngineTest, ASkeletonPlaysGroupsAndReportsItsAttachment) {
    const auto controller = spawn<Skeletal::AnimationController>(R"(
        components:
          - Skeleton:
              animations:
                idle: {length: 2}
                wave: {length: 2, tracks: {hand:position.y: {0: 1}, hand:attachment: {0: fist, 1: open}}}
          - Skeletal.AnimationController:
              skeleton: self
              stateGroups: [{playMode: FullRandomOnce, states: [{index: 0}]}, {states: [{index: 1, speed: 2}]}]
          - KXSkeletalAttachmentEvent: {anim: self, attachmentName: open, stateChaged: [spark, setActive]}
        children:
          - {id: hand, components: [SkeletonSlot: {attachment: fist}]}
          - id: spark
    )");
    const engine::SceneObject& spark = controller->transform().find("spark")->object();
    // Five seconds of a two-second loop leave the time at 1.
    run(5);
    EXPECT_NEAR(controller->Time(), 1, 0.05f);
    EXPECT_FALSE(spark.activeSelf());

    EXPECT_FLOAT_EQ(controller->getOneShotTimeForGroup(1), 1);
    controller->PlayOneTime(1);
    // At speed 2, 0.7 s is 1.4 in the clip's time, past the key at 1 that changes the attachment
    // to open and so activates the spark.
    run(0.7f);
    EXPECT_TRUE(spark.activeSelf());
    // After 1.2 s the one-second play is over. Idle has no tracks for the hand, so its height and
    // attachment must go back to what they were before the wave.
    run(0.5f);
    EXPECT_EQ(controller->currentAnimName(), "idle");
    EXPECT_EQ(controller->transform().find("hand")->position().y, 0);
    EXPECT_FALSE(spark.activeSelf());
}

TEST_F(EngineTest, ClipStatesOnUnscaledTimeTakeTheirLengthWhilePaused) {
    frameTime = 0.01;
    const auto states = spawn<Norvak::AnimationExtesion>(R"(
        components:
          - ClipPlayer: {clips: {slide: {tracks: {position.x: {0: 0, 4 linear: 4}}}}}
          - Norvak.AnimationExtesion:
              {anim: self, _updateAnimation: true, _useUnscaledTime: true, states: {0: {animName: slide}}}
    )");
    // With the scale at 0, scaled time stands still, and x could not leave 0. One unscaled second
    // brings the slide to 1.
    engine::time::setScale(0);
    states->reflectionPlayState(0);
    run(1);
    EXPECT_NEAR(states->transform().position().x, 1, 0.05f);
}

TEST_F(CutoutTest, AClipSoundPlaysFromItsListAndStopsWithItsClip) {
    writeContent("hum.wav", toneFile(2.0f));
    writeContent("sounds.yaml", "{type: NVSData, soundInfos: [{clip: /hum, volume: 0.5}]}");
    const auto object = show(R"(AudioSource, TBSAnimation: {_animData: /figure},
        TBSSound: {audioSource: self, soundData: /sounds, infos: [{id: first, stopBehaviour: Stop}]})");
    const auto source = object->component<engine::AudioSource>();
    object->component<ITBAnimation>()->playAnimation(firstHalf);
    runFrames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume, 0.5f);
    // Fifteen frames in all outlast the ten of the clip, and its Stop behaviour ends the sound
    // with it.
    runFrames(12);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace quillon
