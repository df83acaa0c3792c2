/*
 * Checks how bodies move: impulses and forces, drag, frozen axes, kinematic pushing and carrying,
 * drawing between steps, and repeatable results. Each test spawns its objects with the fixture's
 * helpers, advances time with run, in seconds, or runFrames, in frames, and compares the state
 * with values worked out by hand. The numbers rest on a fixed step of 0.02 seconds, which is
 * separate from the frame time.
 */
#include "physics_test.hpp"

namespace engine {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, ABodyWithoutAColliderHasMassAndTurnsWithoutWrapping) {
    const auto body = spawn<Body>("components: [Body: {mass: 4, gravityScale: 0, angularDrag: 0}]");
    body->addImpulse({8, 0});
    // An impulse shows in the velocity at once, before a step has run: 8 / 4 = 2.
    EXPECT_EQ(body->velocity(), Vec2(2, 0));
    body->addForce({200, 0});
    body->addTorque(500);
    run(2);
    // The force acts for a single step although two seconds pass: 200 / 4 * 0.02 adds 1 to the 2
    // from the impulse.
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
    EXPECT_GT(body->rotation(), 720);
}

TEST_F(BodiesTest, FrozenAxesHoldAndAnUnsimulatedBodyKeepsItsVelocity) {
    const Ref<Body> body = box({1, 0});
    body->setFreezeX(true);
    body->setFreezeRotation(true);
    // The impulse is applied off the centre, so without the two freezes it would both push the box
    // along x and turn it.
    body->addImpulseAt({5, 0}, {1, 1});
    // Freezing stops the solver from turning the body, not the setter, and 400 has to read back as
    // 400, not as 40.
    body->setRotation(400);
    run(1);
    EXPECT_NEAR(body->position().x, 1, 1e-3f);
    EXPECT_NEAR(body->rotation(), 400, 1e-3f);

    const Vec2 falling = body->velocity();
    body->setSimulated(false);
    // The move is made through the transform while the body is out of the simulation; the body has
    // to take it over on its return, with its old velocity.
    body->transform().setPosition2D({7, 7});
    run(1);
    body->setSimulated(true);
    EXPECT_EQ(body->position(), Vec2(7, 7));
    EXPECT_EQ(body->velocity(), falling);
}

TEST_F(BodiesTest, DragSlowsItAndTheBouncierSurfaceThrowsItBack) {
    physics::setGravity({});
    floor();
    const Ref<Body> dragged = box({10, 5});
    dragged->setDrag(1);
    dragged->setVelocity({4, 0});
    const auto ball = spawn<Body>(
        "{position: [0, 2], components: [Body, CircleCollider: {material: {bounciness: 0.5}}]}");
    ball->setVelocity({0, -8});
    run(1);
    // Drag 1 over one second leaves a factor of 1 / e, so 4 falls to about 1.47; the tolerance
    // covers the error of discrete steps.
    EXPECT_NEAR(dragged->velocity().x, 4 / std::exp(1.0f), 0.05f);
    // The floor sets no bounciness, so the rebound of 8 * 0.5 = 4 shows that the higher of the two
    // values counts, not their mean.
    EXPECT_NEAR(ball->velocity().y, 4, 0.05f);
}

TEST_F(BodiesTest, MoveToTakesOneStepAndPushesWhatIsInTheWay) {
    physics::setGravity({});
    const Ref<Body> pusher = box({0, 0}, BodyKind::Kinematic);
    const Ref<Body> crate = box({1.01f, 0});
    pusher->moveTo({0.1f, 0});
    runFrames(3);
    EXPECT_EQ(pusher->position(), Vec2(0.1f, 0));
    // Covering 0.1 in one step of 0.02 is a speed of 5, which the crate keeps after the pusher has
    // stopped, as nothing slows it.
    EXPECT_NEAR(crate->velocity().x, 5, 0.1f);
}

TEST_F(BodiesTest, BodiesBelowAMovingMirroredOneAreCarriedOnlyWhileAtRest) {
    physics::setGravity({});
    const auto carrier = spawn<Body>(R"(
        scale: [-1, 1]
        components: [Body: {kind: Kinematic}]
        children:
          - {position: [0, 2], components: [Body: {kind: Kinematic}, BoxCollider]}
          - {position: [0, 4], components: [Body: {angularDrag: 0, interpolated: false}]})");
    const auto rider = carrier->transform().child(0).component<Body>();
    const auto loose = carrier->transform().child(1).component<Body>();
    carrier->setVelocity({3, 0});
    // Spinning is enough for a body not to be at rest, so the carrier leaves this one at (0, 4)
    // while the rider goes along to x = 3.
    loose->setAngularVelocity(30);
    run(1);

    EXPECT_THAT(rider->position(), IsNear(Vec2(3, 2), 1e-3f));
    EXPECT_EQ(physics::overlapPoint({3, 2}), rider->component<Collider>());
    EXPECT_THAT(loose->position(), IsNear(Vec2(0, 4), 1e-3f));
    EXPECT_THAT(loose->transform().transformPoint({0, 1, 0}),
                IsNear(loose->worldPoint({0, 1}), 1e-3f));
    EXPECT_NEAR(loose->rotation(), 30, 0.01f);
}

TEST_F(BodiesTest, MotionIsDrawnEvenlyAtAnyFrameRateEvenWhileTheObjectIsMirrored) {
    for (const double rate : {60.0, 75.0, 144.0}) {
        frameTime = 1.0 / rate;
        const Ref<Body> body = box({0, 0}, BodyKind::Kinematic);
        body->setVelocity({6, 0});
        run(0.1f);
        // None of the rates is a multiple of the 50 steps per second, so drawing raw step
        // positions would show uneven jumps of 0.12; at 60 frames each must advance 0.1.
        for (int i = 0; i < 50; ++i) {
            const float before = body->transform().position().x;
            body->transform().setLocalScale({i % 2 == 0 ? -1 : 1, 1, 1});
            runFrames();
            ASSERT_NEAR(body->transform().position().x - before, 6 / rate, 1e-3) << rate;
        }
    }
}

TEST_F(BodiesTest, TheSameRunGivesTheSamePositionsBitForBit) {
    const auto pile = [this] {
        // Restarting and seeding again gives both calls of pile the same start; the comparison
        // below is exact, with no tolerance.
        restart();
        random::seed(7);
        floor();
        std::vector<Ref<Body>> bodies;
        for (int i = 0; i < 30; ++i) {
            bodies.push_back(box({random::range(-1.0f, 1.0f), 1.0f + 1.1f * i}));
        }
        run(4);
        std::vector<Vec2> positions;
        std::ranges::transform(bodies, std::back_inserter(positions),
                               [](const Body* body) { return body->position(); });
        return positions;
    };
    EXPECT_EQ(pile(), pile());
}

}  // namespace
}  // namespace engine
