/*
 * Checks what happens when colliders touch: resting, sliding, being pushed out, and the callbacks
 * that report it. A Listener added to an object counts enters, stays and exits, for triggers and
 * solid collisions alike, and the tests compare those counts after moving, mirroring, switching
 * off or filtering the objects. Positions are chosen around ground whose top lies at y = 0, so a
 * unit box at rest has its centre at 0.5.
 */
#include "physics_test.hpp"

namespace engine {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, ABodySlidesOverConcaveGroundWithoutASnagAndWithOneEnterAndExit) {
    const auto heard = comb()->addComponent<Listener>();
    // The box starts 0.01 above the ground, which has no friction, so a drop in speed could come
    // only from catching on a join inside the concave outline.
    const Ref<Body> slider = box({1, 0.51f});
    slider->setFreezeRotation(true);
    slider->setVelocity({10, 0});

    ASSERT_TRUE(runUntil([&] { return slider->position().x > 48; }));
    EXPECT_THAT(slider->velocity(), IsNear(Vec2(10, 0), 0.01f));
    // The ground ends at x = 49.5, so another second at speed 10 carries the slider off it and
    // brings the single exit.
    run(1);
    EXPECT_EQ(heard->enters, 1);
    EXPECT_EQ(heard->exits, 1);
}

TEST_F(ContactsTest, AConcaveDynamicBodyRestsOnGroundAndHoldsWhatFallsIntoIt) {
    comb();
    // The cup is a U whose inner floor is 1 above its base. Once it has dropped to y = 0, the
    // crate inside rests at 1 + 0.5 = 1.5; a convex hull would hold it at 2.5.
    const auto cup = spawn<Body>(R"(
        position: [10, 1]
        components:
          - Body
          - PolygonCollider: {points: [[-2, 0], [-2, 2], [-1, 2], [-1, 1], [1, 1], [1, 2], [2, 2], [2, 0]]})");
    const Ref<Body> crate = box({10, 5});
    run(3);
    EXPECT_NEAR(cup->position().y, 0, 0.05f);
    EXPECT_NEAR(crate->position().y, 1.5f, 0.1f);
}

TEST_F(ContactsTest, ABodyPutInsideTheGroundComesOutOnTop) {
    comb();
    // Most of the box is under the surface, with only its top 0.1 showing, and it still has to
    // come out upwards instead of sinking through the toothed side.
    const Ref<Body> crate = box({10, -0.4f});
    run(2);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, TriggersMeetEveryKindOfColliderAndTellDisabledComponentsOnBothSides) {
    const std::string trigger = "CircleCollider: {trigger: true}";
    // The pairs cover two triggers without bodies, a kinematic body against a static trigger, and
    // a dynamic body against a trigger without a body.
    const std::pair<std::string, std::string> cases[] = {
        {trigger, trigger},
        {"Body: {kind: Kinematic}, BoxCollider", "Body: {kind: Static}, " + trigger},
        {"Body: {gravityScale: 0}, BoxCollider", "BoxCollider: {trigger: true}"},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(first + " / " + second);
        const auto mover = spawn("components: [" + first + "]")->addComponent<Listener>();
        const auto still = spawn("components: [" + second + "]")->addComponent<Listener>();
        still->setEnabled(false);
        runFrames(3);
        // Both shapes reach 0.5 from their centres, so at a distance of 1.05 they have just
        // parted.
        mover->transform().setPosition2D({1.05f, 0});
        runFrames(2);
        for (const Ref<Listener>& side : {mover, still}) {
            // Both sides must report the same counts, including the one whose listener was
            // disabled before the first frame.
            EXPECT_EQ(std::tuple(side->enters, side->stays, side->exits), std::tuple(1, 3, 1));
            destroy(side->object());
        }
        // The next pair spawns at the same place, so the destroyed one gets a frame to go away
        // first.
        runFrames();
    }
}

TEST_F(ContactsTest, MirroringKeepsContactsButSwitchingOffAndOnRenewsThem) {
    floor();
    const auto area =
        spawn("components: [BoxCollider: {trigger: true, size: [9, 1], offset: [0, 1]}]")
            ->addComponent<Listener>();
    const auto walker = spawn<Body>(R"(
        components: [Body: {freezeRotation: true}]
        children: [components: [BoxCollider: {offset: [0.3, 0.5]}]])");
    const auto heard = walker->addComponent<Listener>();
    const auto collider = walker->componentInChildren<Collider>();
    for (int i = 0; i < 21; ++i) {
        runFrames();
        walker->transform().setLocalScale(walker->transform().localScale() * Vec3(-1, 1, 1));
        EXPECT_TRUE(collider->contains({i % 2 == 0 ? -0.7f : 0.7f, 0.5f}));
        EXPECT_FALSE(walker->contacts().empty());
    }
    // The two enters are the floor and the trigger area. They reach the listener on the walker
    // although the collider sits on its child, and 21 flips add no exit.
    EXPECT_EQ(std::pair(heard->enters, heard->exits), std::pair(2, 0));

    const std::function<void(bool)> switches[] = {
        [&](bool on) { collider->setEnabled(on); },
        [&](bool on) { walker->setSimulated(on); },
        [&](bool on) { walker->object().setActive(on); },
    };
    for (int renewals = 1; const auto& turn : switches) {
        // Off and on follow each other with no frame between, yet each turn must end the old
        // contact and begin a new one: after the first turn the area has 2 enters and 1 exit.
        turn(false);
        turn(true);
        runFrames(2);
        EXPECT_EQ(std::pair(area->enters, area->exits), std::pair(renewals + 1, renewals));
        ++renewals;
    }
}

TEST_F(ContactsTest, ACollisionCarriesItsNormalsAndTheSpeedOfTheImpact) {
    const Ref<Collider> ground = floor();
    const Ref<Body> crate = box({0, 1});
    const auto heard = crate->addComponent<Listener>();
    crate->setGravityScale(0);
    crate->setVelocity({0, -8});
    run(0.5f);

    EXPECT_EQ(heard->lastCollision.other, ground);
    // The velocity is that of the other side relative to the crate, 0 - (-8) = 8, taken before the
    // impact stops it. The normal likewise points from the ground towards the crate.
    EXPECT_THAT(heard->lastCollision.relativeVelocity, IsNear(Vec2(0, 8), 0.01f));
    // The two contacts are the lower corners of the box; the assertion guards the index below.
    ASSERT_EQ(heard->lastCollision.contacts.size(), 2u);
    EXPECT_THAT(heard->lastCollision.contacts[0].normal, IsNear(Vec2(0, 1), 0.01f));
    EXPECT_GT(heard->stays, 0);
}

TEST_F(ContactsTest, AHandlerMayChangeTheWorld) {
    const Ref<Collider> ground = floor();
    const Ref<Body> crate = box({0, 0.6f});
    const Ref<Body> doomed = box({3, 0.6f});
    const Ref<Body> carrier = box({0, 9}, BodyKind::Kinematic);
    const auto heard = crate->addComponent<Listener>();
    // The handler runs while contacts are being reported, and destroys, deactivates, clones,
    // reparents, joins and changes the kind of bodies from there.
    heard->onEnter = [&](Collider&) {
        // Clearing the handler first keeps later contacts from running it again.
        heard->onEnter = nullptr;
        destroy(doomed->object());
        doomed->object().setActive(false);
        instantiate(carrier)->setPosition({-5, 1});
        ground->transform().setParent(&carrier->transform());
        crate->addComponent<HingeJoint>()->setConnectedBody(carrier);
        crate->setKinematic(true);
        // The query has to see the new parent at once: the ray at x = 9 passes the carrier's own
        // box and meets the ground, which now belongs to the carrier.
        EXPECT_EQ(physics::raycast({9, 5}, {0, -1}, 10).body, carrier);
    };
    run(1);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(crate->isKinematic());
}

TEST_F(ContactsTest, TheLayerMatrixAndIgnoredPairsLetBodiesThrough) {
    writeContent(
        "Engine/physics.yaml",
        "{type: PhysicsSettings, gravity: [0, -20], meetings: [{layers: [0], meet: [30]}]}");
    const Ref<Collider> ground = floor();
    const auto fallen = [](const Body* body) { return body->position().y < -1; };
    const std::array bodies{box({0, 1}), box({2, 1}), box({4, 1})};
    bodies[1]->object().setLayer(30);
    bodies[2]->object().setLayer(30);
    run(2);
    EXPECT_TRUE(fallen(bodies[0]));
    EXPECT_FALSE(fallen(bodies[1]));

    // The box has been lying on the ground by now, so the change has to release a contact that
    // already exists, not just prevent new ones.
    physics::ignoreCollision(*ground, *bodies[1]->component<Collider>());
    run(1);
    EXPECT_TRUE(fallen(bodies[1]));
    EXPECT_FALSE(fallen(bodies[2]));

    // The layers are given in the opposite order to the settings file; the matrix is symmetric.
    physics::setLayersMeet(30, 0, false);
    run(1);
    EXPECT_TRUE(fallen(bodies[2]));
}

}  // namespace
}  // namespace engine
