/*
 * Checks hinges, sliders, springs and welds by where they hold their bodies and what they report.
 * A joint without a connected body is fixed to the world, which is how the chain, the wheel and
 * the springs hang. Expected values follow from the default gravity of 9.81 unless a test sets its
 * own.
 */
#include "physics_test.hpp"

namespace engine {
namespace {

using JointsTest = PhysicsTest;

TEST_F(JointsTest, AChainHoldsTenTimesAPiecesMassForAMinute) {
    physics::setGravity({0, -25});
    std::vector<Ref<Body>> chain;
    for (int i = 0; i <= 30; ++i) {
        const auto link = spawn<Body>(
            "components: [Body: {mass: 0.2}, BoxCollider: {size: [0.3, 0.5], offset: [0, -0.25]}, "
            "HingeJoint]");
        // Each piece hangs from its own origin and is 0.5 long, so it is placed at the lower end
        // of the piece before it and only then joined.
        link->setPosition({0, -0.5f * i});
        link->component<Joint>()->setConnectedBody(chain.empty() ? nullptr : chain.back());
        chain.push_back(link);
    }
    chain.back()->setMass(2);
    chain.back()->setVelocity({8, 0});
    for (int second = 0; second < 60; ++second) {
        run(1);
        for (int i = 1; i <= 30; ++i) {
            // The gap is measured between a piece's origin and the lower end of the one above, in
            // every second of the swing.
            ASSERT_LT(glm::distance(chain[i]->position(), chain[i - 1]->worldPoint({0, -0.5f})),
                      0.03f);
        }
    }
}

TEST_F(JointsTest, AHingeCountsFromItsFirstAngleAndDrivesUpToItsLimit) {
    const Ref<Body> wheel = box({0, 0});
    const auto hinge = wheel->addComponent<HingeJoint>();
    hinge->setEnabled(false);
    wheel->setRotation(-20);
    hinge->setEnabled(true);
    // The angle still counts from the rotation at which the hinge began, not from the one at which
    // it is enabled again. It grows as the wheel turns the other way, so -20 reads as 20.
    EXPECT_NEAR(hinge->angle(), 20, 1e-3f);

    hinge->setMotorEnabled(true);
    hinge->setMotorSpeed(40);
    hinge->setLimits({0, 80});
    hinge->setLimitsEnabled(true);
    run(1);
    // From 20 the motor reaches 60 after one second and is still running; it meets the limit of 80
    // half a second later.
    EXPECT_NEAR(hinge->speed(), 40, 0.1f);
    run(1);
    EXPECT_NEAR(wheel->rotation(), -80, 2.1f);
    // The hinge then carries just the weight of the wheel, 1 * 9.81.
    EXPECT_NEAR(glm::length(hinge->reactionForce()), 9.81f, 0.01f);
}

TEST_F(JointsTest, ASliderCanBeReadAtOnceAfterItsBodyIsSwappedAndLetsGoOfADestroyedOne) {
    const Ref<Body> low = box({0, 2}, BodyKind::Kinematic);
    const Ref<Body> high = box({0, 5}, BodyKind::Kinematic);
    const auto slider = spawn<SliderJoint>(
        "components: [Body, SliderJoint: {angle: 90, connectedAnchor: [0, 0], motorEnabled: true, "
        "motorSpeed: -1}]");
    slider->setConnectedBody(low);
    run(1);
    // The translation starts at 2, the height of the connected body above this one, and the motor
    // takes off 1 in a second.
    EXPECT_NEAR(slider->translation(), 1, 0.01f);
    slider->setConnectedBody(high);
    // No step runs after the swap, so the new value, 5 - 1 = 4, must be right at once.
    EXPECT_NEAR(slider->translation(), 4, 0.01f);

    destroy(high->object());
    run(1);
    EXPECT_FALSE(slider->connectedBody());
    // Losing its connected body frees the slider's body to fall, instead of fixing it to the
    // world.
    EXPECT_LT(slider->body()->velocity().y, -5);
}

TEST_F(JointsTest, SpringsSagByTheirFrequencyAndWeldsHold) {
    const auto springy = spawn<Body>(
        "components: [Body, SpringJoint: {connectedAnchor: [0, 2], frequency: 1, dampingRatio: "
        "1}]");
    const auto rigid = spawn<Body>(
        "components: [Body, SpringJoint: {connectedAnchor: [0, 2], frequency: 0, distance: 3}]");
    const auto welded = spawn<Body>("components: [Body, FixedJoint: {anchor: [1, 0]}]");
    run(4);
    // A spring sags by g / (2 * pi * frequency)^2, here about 0.25. Damping ratio 1 lets it settle
    // without swinging.
    EXPECT_NEAR(springy->position().y, -9.81f / (4 * pi * pi), 0.01f);
    // Frequency 0 makes the spring a stiff rod, which holds the body 3 below the anchor at y = 2.
    EXPECT_NEAR(rigid->position().y, -1, 0.01f);
    EXPECT_THAT(welded->position(), IsNear(Vec2(), 0.01f));
}

}  // namespace
}  // namespace engine
