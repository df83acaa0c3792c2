/*
 * Sends inputs to the nodes that push, weld and move bodies, and checks the resulting motion.
 * Bodies float without gravity, so the nodes alone set them moving. Each node works on one target
 * that must be set first and can be exchanged later, which the welding test uses to handle the
 * carrier and then its passenger.
 */
#include "engine/physics/all.hpp"
#include "logic/bodies/body_operations.hpp"
#include "logic/values/vector_nodes.hpp"
#include "support/game/probe.hpp"

namespace quillon {

namespace {

class BodyNodesTest : public EngineTest {
protected:
    Ref<engine::Body> floatingBody(Vec2 position = {}) {
        const auto body = spawn<engine::Body>("components: [Body: {gravityScale: 0, mass: 2}]");
        body->setPosition(position);
        return body;
    }
};

TEST_F(BodyNodesTest, AForceActsOnlyWhileItHasABodyAndAStrength) {
    using In = NVRigidbody2DForce::In;
    const auto node =
        spawn<NVRigidbody2DForce>("components: [NVRigidbody2DForce: {force: [4, 0]}]");
    const auto body = floatingBody();
    run(0.5f);
    send(node, In::SetBody, body);
    run(1);
    send(node, In::SetForce, Vec3(0.001f, 0.001f, 0));
    EXPECT_FALSE(node->enabled());
    run(1);
    // A force of 4 on a mass of 2 adds a speed of 2 in one second. The half second without a body
    // is not made up for, and the tiny force switches the node off, so the last second adds
    // nothing.
    EXPECT_THAT(body->velocity(), IsNear(Vec2(2, 0), 0.05f));
}

TEST_F(BodyNodesTest, AWeldedBodyKeepsItsDistanceFromItsCarrier) {
    using In = NVRigidbody2DOperations::In;
    const auto node = spawn<NVRigidbody2DOperations>("components: [NVRigidbody2DOperations]");
    const auto probe = listenTo(node, {0, 1, 2, 3});
    const auto carrier = floatingBody({3, 1});
    send(node, In::SetBody, carrier);
    send(node, In::MakeKinematic);
    send(node, In::SetVelocity, Vec3(2, 0, 0));
    send(node, In::SendVelocity);
    send(node, In::TestDynamic);
    EXPECT_EQ(probe->inputs.at(1).second.asVector(), Vec3(2, 0, 0));
    EXPECT_EQ(probe->heard(), "0 1 2");

    // The node now drives a new body at the origin instead of the carrier, which keeps moving at 2
    // per second.
    send(node, In::SetBody, floatingBody());
    send(node, In::WeldTo, carrier);
    run(1);
    // The carrier goes from (3, 1) to (5, 1), so its passenger goes from (0, 0) to (2, 0).
    EXPECT_THAT(send(node, In::GetPosition).asVector(), IsNear(Vec3(2, 0, 0), 0.05f));
}

TEST_F(BodyNodesTest, ATransformIsMovedInTheRightSpaceAndGivenABody) {
    using In = NVTransformOperations::In;
    const auto node = spawn<NVTransformOperations>("components: [NVTransformOperations]");
    engine::Transform& moved = spawn("position: [1, 2, 3]")->transform();
    send(node, In::SetTarget, moved);
    send(node, In::SetParent, spawn("position: [10, 10]")->transform());
    send(node, In::SetLocalY, 5);
    send(node, In::Shift, Vec3(1, 0, 0));
    // Taking the parent keeps the world position (1, 2, 3). A local y of 5 under a parent at 10 is
    // then 15 in the world, and the shift raises x to 2.
    EXPECT_EQ(send(node, In::GetPosition).asVector(), Vec3(2, 15, 3));

    const auto body = send(node, In::AddBody).asObject<engine::Body>();
    EXPECT_EQ(&body->transform(), &moved);
    EXPECT_TRUE(body->isKinematic() && body->interpolated());
}

}  // namespace

}  // namespace quillon
