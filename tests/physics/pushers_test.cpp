/*
 * Checks the things that push, carry or turn bodies, from trampolines, wind and blasts to
 * followers, upright correction and thrown objects. Most tests spawn a weightless crate, let one
 * mechanism act on it and read its velocity or position. Tests that need the hero load a level
 * first and place him in it. Some expected values are exact because the mechanism sets them
 * outright or nothing else acts on the body, while others allow for the simulation's steps.
 */
#include "characters/player/player.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/screen.hpp"
#include "input/touch/button.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "physics/body_extension.hpp"
#include "physics/body_followers.hpp"
#include "physics/body_helpers_3d.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/physics_data.hpp"
#include "physics/trampoline.hpp"
#include "physics/trampoline_spawner.hpp"
#include "physics/wind_bomb.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"

namespace quillon {
namespace {

using engine::Body;
using engine::input::Key;

class PushersTest : public GameTest {
protected:
    // Without gravity by default, so that a change in velocity comes from the mechanism under
    // test. Tests that need a falling crate pass a scale of their own.
    Ref<Body> crate(Vec2 position, float mass = 1, float gravityScale = 0) {
        return spawn<Body>(
            fmt::format("{{position: [{}, {}], components: [Body: {{mass: {}, gravityScale: {}}}, "
                        "BoxCollider]}}",
                        position.x, position.y, mass, gravityScale));
    }

    // Builds a kinematic bomb with two trigger circles, one for each wave. A body 4 away lies
    // inside both the circle of 5 and that of 8.
    Ref<NVWindBomb> blast() {
        return spawn<NVWindBomb>(R"(
            layer: areas
            components:
              - Body: {kind: Kinematic}
              - CircleCollider: {id: near, trigger: true, radius: 5}
              - CircleCollider: {id: far, trigger: true, radius: 8}
              - NVWindBomb:
                  rb: self
                  side: 1
                  waveDuration: 0.6
                  windDuration: 0.3
                  waves: [{col: near, force: 1}, {col: far, force: 1}]
                  characterEffect: {cash: /Quillon/Mechanics/water/river_effects, effectIndex: 1})");
    }
};

TEST_F(PushersTest, ATrampolineThrowsHeavyBodiesMoreSlowlyAndASlamFast) {
    playLevel("  - {include: /Quillon/Mechanics/trampoline, position: [5, 0]}");
    auto& spawner = find<NVTrampolineSpawner>();
    spawner.body->slowThrowVelocity = 20;
    // Listens to two outputs: 1 is heard when the crate is thrown and 0 when the hero slams down.
    // Reading heard() also empties the log, which is why the second wait below can start afresh.
    const Ref<Probe> throws = listenTo(&spawner, {0, 1});
    const Ref<Body> heavy = crate({5, 4}, 4, 1);
    ASSERT_TRUE(runUntil([&] { return !throws->inputs.empty(); }));
    EXPECT_EQ(throws->heard(), "1");
    // Exact, because the wait ends as soon as the throw is reported, before another step can move
    // the crate.
    EXPECT_EQ(heavy->position(), Vec2(5, 1.5f));
    EXPECT_EQ(heavy->velocity(), Vec2(0, 15));
    // The crate would otherwise fall back and add throws of its own to the log.
    engine::destroy(heavy->object());

    placeHero({5, 7});
    play(0.2f);
    tap(Key::K);
    ASSERT_TRUE(runUntil([&] { return !throws->inputs.empty(); }));
    EXPECT_EQ(throws->heard(), "0");
    EXPECT_FLOAT_EQ(hero().velocity().y, 21);

    // He is still in the air and comes down again within these three seconds, so silence means
    // that the trampoline is off.
    send(&spawner, NVTrampolineSpawner::In::SwitchOff);
    play(3);
    EXPECT_EQ(throws->heard(), "");
}

TEST_F(PushersTest, WindDrivesABodyUpToItsOwnSpeedAndLeavesFasterOnesAlone) {
    spawn(
        "{layer: areas, components: [BoxCollider: {trigger: true, size: [99, 9]}, NVWindEffector: "
        "{maxForce: 10}]}");
    const Ref<Body> still = crate({0, 0});
    // Stands 3 higher, clear of the first crate but within the area's height of 9. It already
    // outruns the wind, which may neither speed it up nor slow it, so its velocity has to stay
    // exactly 6.
    const Ref<Body> fast = crate({0, 3});
    fast->setVelocity({6, 0});
    run(2);
    EXPECT_NEAR(still->velocity().x, 5.1f, 0.11f);
    EXPECT_EQ(fast->velocity(), Vec2(6, 0));
}

TEST_F(PushersTest, AnUpdraftTossesTheHeroAsHighAsItsTemplateSaysAndKeepsHimUp) {
    playLevel("- {include: /Quillon/Mechanics/updraft, position: [4, 0]}");
    placeHero({4.5f, 0.0f});
    float highest = 0.0f;
    float lowest = 99.0f;
    for (int frame = 0; frame < 500; ++frame) {
        runFrames();
        highest = std::max(highest, heroPosition().y);
        // Leaves out the first hundred frames, in which he is still on his way up from the ground.
        // The highest point does count them, because the first toss is part of what is measured.
        lowest = frame > 100 ? std::min(lowest, heroPosition().y) : lowest;
    }
    EXPECT_NEAR(highest, 9.3f, 0.15f);
    EXPECT_NEAR(lowest, 6.0f, 0.3f);
}

TEST_F(PushersTest, ABlastPushesEachLightBodyOnceAndHarderFartherOut) {
    const Ref<NVWindBomb> bomb = blast();
    const Ref<Body> light = crate({4, 0});
    const Ref<Body> heavy = crate({-4, 0}, 5);
    run(0.2f);
    // Both crates already overlap the circles, yet nothing may move before Play.
    EXPECT_EQ(light->velocity(), Vec2());
    bomb->Play();
    // Waits for the whole blast to end, so the velocity read below is the final one, with nothing
    // more to be added by a later wave.
    ASSERT_TRUE(runUntil([&] { return !bomb->isVisible(); }));
    EXPECT_EQ(light->velocity(), Vec2(2, 0));
    EXPECT_EQ(heavy->velocity(), Vec2());
}

TEST_F(PushersTest, ABlastCarriesACharacterAndLetsGoOfItsEffectAfterwards) {
    playLevel();
    const Ref<NVWindBomb> bomb = blast();
    placeHero({0, 9});
    bomb->explodeAtPos({-2, 9, 0});
    play(0.1f);
    EXPECT_GT(hero().velocity().x, 3);
    // The reference is taken while the blast still lists the hero. Calling at(0) also makes the
    // test fail here if he was not caught.
    const Ref<NVFullEffect> effect = bomb->banlist.at(0).effect;
    play(0.4f);
    EXPECT_FALSE(effect->isPlaying());

    // Starts the effect again from outside while the bomb is still running. Having let go of it
    // once, the bomb must not stop it a second time.
    effect->restart();
    play(0.1f);
    ASSERT_TRUE(bomb->isVisible());
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(PushersTest, ARiderKeepsItsSeatOnATurningBodyAndAFollowerKeepsUp) {
    const Ref<Body> wheel = spawn<Body>("components: [Body: {kind: Kinematic, angularDrag: 0}]");
    const auto rider = spawn<KXRigidbody2DChild>(
        "{position: [2, 0], components: [Body: {kind: Kinematic}, KXRigidbody2DChild: {rb: "
        "self}]}");
    const auto follower = spawn<KXPhysicalFollower>(
        "components: [Body: {kind: Kinematic}, KXPhysicalFollower: {rb: self}]");
    follower->target = rider->transform();
    // The seat is taken where the rider is now, at (2, 0) from the wheel's centre. At 90 degrees
    // per second it reaches (0, 2) after one second.
    rider->setTarget(wheel);
    wheel->setAngularVelocity(90);
    frameTime = 0.02;
    run(1);
    // The wheel turns on for another second without the rider, so both bodies must still be at (0,
    // 2) and not at (-2, 0).
    rider->setTarget(nullptr);
    run(1);
    EXPECT_THAT(rider->rb->position(), IsNear(Vec2(0, 2), 0.01f));
    EXPECT_THAT(follower->rb->position(), IsNear(Vec2(0, 2), 0.01f));
}

TEST_F(PushersTest, AParachuteBrakesOnlyAFallThatIsTooFast) {
    const Ref<Body> body = crate({0, 0}, 1, 0.8f);
    frameTime = 0.02;
    runFrames();
    // Pairs of falling speed and expected impulse, with the limit at -3. Just under the limit
    // nothing is added. At -20 the impulse is 4, which is the force of 200 over a step of 0.02 s.
    for (const auto& [fall, impulse] : {std::pair(-2.99f, 0.0f), {-5.0f, 2.4f}, {-20.0f, 4.0f}}) {
        body->setVelocity({0, fall});
        EXPECT_NEAR(PhysicsExtension::addParachuteImpulse(*body, -3, 200).y, impulse, 1e-4f);
    }
}

TEST_F(PushersTest, LayerDataCopiesTheMatrixBothWays) {
    const auto data = spawn<LayerData>("components: [LayerData]");
    data->initCollisionInfo();
    data->readCollisionData();
    // Reading with at() throws if the table is too short, so the unchecked write to entry 18 below
    // stays within it.
    EXPECT_TRUE(data->collisionInfo.at(18));
    data->collisionInfo[18] = false;
    data->writeCollisionData();
    EXPECT_TRUE(engine::physics::layersMeet(3, 5));
    EXPECT_TRUE(engine::physics::layersMeet(layers::hero, layers::triggers));
}

TEST_F(PushersTest, NamedNotifiersCallTheirMethodForTheChosenColliderAndBearAMissingOne) {
    // The first notifier is bound to the left box, the second to no box and to a method that does
    // not exist. The sound component is disabled and must still play when the notifier calls it.
    spawn(R"(
        components:
          - BoxCollider: {id: left}
          - BoxCollider: {offset: [5, 0]}
          - AKBasicEvent: {id: thud, playEvent: Rock_Hit, enabled: false}
          - CollisionEnterExitNotifierSerializable: {thisCollider: left, target: thud, methodName: playOnCollisionEnter}
          - CollisionEnterExitNotifierSerializable: {target: thud, methodName: missing})");
    // Lands on the right box. It must stay silent, and the notifier with the missing method must
    // get through the collision.
    crate({5, 1.2f}, 1, 1);
    run(1);
    EXPECT_EQ(engine::audio::postCount("Rock_Hit"), 0);
    crate({0, 1.2f}, 1, 1);
    run(1);
    EXPECT_EQ(engine::audio::postCount("Rock_Hit"), 1);
}

TEST_F(PushersTest, ABodyIsTurnedUprightTheShorterWayAndNoFurther) {
    // The limit of 1 is in radians, about 57.3 degrees. So 90 comes down to 32.7, 270 goes up to
    // 327.3 towards 360, and 10 is within reach and stops at 0 without overshooting.
    for (const auto& [before, after] : {std::pair(10.0f, 0.0f), {90, 32.7f}, {270, 327.3f}}) {
        const Ref<Body> body = crate({});
        body->setRotation(before);
        PhysicsExtension::correctAngle(*body, 1);
        EXPECT_NEAR(body->rotation(), after, 0.1f);
    }
}

TEST_F(PushersTest, ADraggedBodyIsThrownOnceAndItsBoxStretchesAlongTheFlight) {
    // At 10 units from the camera a view of 90 degrees is 20 units high. On 200 pixels that makes
    // 10 pixels to a unit, so the drag from 100 to 110 moves the object by 1.
    engine::screen::setSize({200, 200});
    spawn("{position: [0, 0, -10], components: [Camera: {fieldOfView: 90}]}");
    const auto held = spawn<HoldableObject>(R"(components: [Body3D, BoxCollider3D,
        Button4: {col: self}, HoldableObject: {obj: self}])");
    const auto body = held->component<engine::Body3D>();
    const auto box = held->component<engine::BoxCollider3D>();
    BoxColliderExtender::construct(*body, *box, 0.1f);

    for (const float x : {100.0f, 110.0f}) {
        held->obj->state = NVButtonState::pressed;
        engine::input::inject::mouseMove({x, 100});
        runFrames();
    }
    // While it is held the box keeps its size; the stretch belongs to the flight.
    EXPECT_EQ(box->size, Vec3(1));
    held->obj->state = NVButtonState::idle;
    runFrames(3);
    EXPECT_THAT(body->velocity, IsNear(Vec3(3, 0, 0), 0.01f));
    EXPECT_THAT(box->size, IsNear(Vec3(1.6f, 1, 1), 0.01f));
    // The centre moves by half of the added 0.6, so the back face stays at -0.5 while the front
    // goes from 0.5 to 1.1.
    EXPECT_THAT(box->center, IsNear(Vec3(0.3f, 0, 0), 0.01f));
}

}  // namespace
}  // namespace quillon
