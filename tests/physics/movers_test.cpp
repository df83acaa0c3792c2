/*
 * Tests how a mover's feet find ground and walls, how long they remember them, and how ground
 * events and contact calculators report them. FeetTest builds small scenes from a walker and
 * slabs, and the walker's feet are updated from a fixed-update callback in place of a controller.
 * Tests then set velocities or positions directly and count frames, since much of what they check
 * is a delay of a few steps.
 */
#include "engine/physics/all.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/movers/contact_ground.hpp"
#include "physics/movers/ground_event.hpp"
#include "physics/movers/thin_ground_feet.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"

namespace quillon {
namespace {

using engine::Body;

class FeetTest : public ContentTest {
protected:
    /// A walker, 1 by 1, whose feet are run as its controller would.
    Ref<NVFeet> walker(Vec2 position, std::string_view kind = "NVFeetPlus") {
        // The box is raised by 0.5, so the body's position is the height of its soles: standing on
        // a slab at 2 means y near 2. Friction is 0 so that walls and floors do not hold the
        // walker by themselves.
        const auto feet = spawn<NVFeet>(fmt::format(R"(
            layer: hero
            components:
              - Body
              - BoxCollider: {{offset: [0, 0.5], material: {{friction: 0}}}}
              - {}: {{feetPosition: [0, 0.3], checkDistance: 0.6, minGroundNormalY: 0.6, groundCollider: self}}
              - FixedUpdateNotifier)",
                                                    kind));
        feet->rb->setPosition(position);
        feet->component<FixedUpdateNotifier>()->onFixedUpdate = [feet] {
            feet->fixedUpdate(false);
        };
        return feet;
    }

    /// Its top is at `position`.
    Ref<Body> slab(Vec2 position, float width, std::string_view settings = "kind: Static",
                   int layer = 0) {
        // The box is 1 high and lowered by 0.5, which puts its top at the position. The settings
        // go unchanged between the braces of Body, so they must be in YAML flow form.
        return spawn<Body>(
            fmt::format("{{layer: {}, position: [{}, {}], components: [Body: {{{}}}, BoxCollider: "
                        "{{size: [{}, 1], offset: [0, -0.5]}}]}}",
                        layer, position.x, position.y, settings, width));
    }
};

TEST_F(FeetTest, StayGroundedForAMomentPastALedgeButNotAfterAJump) {
    for (const char* kind : {"NVFeet", "NVFeetPlus"}) {
        // Clears the scene of the previous kind, whose ledge and walker would otherwise share the
        // same places.
        restart();
        const Ref<Body> ledge = slab({0, 0}, 4);
        const Ref<NVFeet> feet = walker({0, 0.02f}, kind);
        run(0.2f);
        EXPECT_EQ(feet->GroundBody(), ledge);

        feet->forceOnAir(0.2f);
        // Brackets the 0.2 s ban: still in the air at 0.18 s, grounded again by 0.24 s.
        run(0.18f);
        EXPECT_FALSE(feet->onGround());
        run(0.06f);
        EXPECT_TRUE(feet->onGround());

        // The ledge spans x from -2 to 2, so at 9 nothing is underfoot. The ledge is remembered
        // for three frames, and the fourth clears the collider too.
        feet->rb->setPosition({9, 0});
        runFrames(3);
        EXPECT_EQ(feet->GroundBody(), ledge);
        runFrames();
        EXPECT_FALSE(feet->onGround());
        EXPECT_FALSE(feet->GroundCollider);
    }
}

TEST_F(FeetTest, JumpThroughThinGroundRideItAndDropThroughIt) {
    for (const char* kind : {"NVFeetPlus", "NVThickMover"}) {
        SCOPED_TRACE(kind);
        restart();
        const Ref<Body> ledge = slab({0, 2}, 40, "kind: Kinematic", layers::thinGround);
        const Ref<NVFeet> feet = walker({0, 0}, kind);
        // The ledge fills heights 1 to 2, so the walker has to pass up through it before it can
        // land on top.
        feet->rb->setVelocity({0, 12});
        run(3);
        EXPECT_NEAR(feet->rb->position().y, 2, 0.02f);

        ledge->setVelocity({3, 1});
        run(2);
        EXPECT_THAT(feet->rb->velocity(), IsNear(Vec2(3, 1), 0.1f));

        EXPECT_TRUE(feet->goDown());
        run(0.6f);
        // Measured against the ledge's present height, because the ledge goes on rising at 1 per
        // second. With nothing left underfoot, a second goDown has to refuse.
        EXPECT_LT(feet->rb->position().y, ledge->position().y - 2);
        EXPECT_FALSE(feet->goDown());
    }
}

TEST_F(FeetTest, OnlyAMovableWallCountsAsFullAndWallsLingerForOneStep) {
    slab({0, 0}, 40);
    // This wall's right face is at -0.5 and the walker's left side starts at -0.4, a gap of 0.1.
    // The slab at 3 has mass and so can be pushed, which is what earns it the FullRight bit as
    // well.
    slab({-1, 1}, 1);
    slab({3, 1.02f}, 1, "mass: 50");
    const Ref<NVFeet> feet = walker({0.1f, 0.02f});
    feet->rb->setVelocity({-2, 0});
    run(0.2f);
    EXPECT_EQ(feet->touchedWalls, NVBaseMover::Left);

    feet->rb->setVelocity({5, 0});
    ASSERT_TRUE(runUntil([&] { return feet->touchingWall(NVBaseMover::Right); }));
    EXPECT_EQ(feet->touchedWalls, NVBaseMover::Right | NVBaseMover::FullRight);

    // From here wall checks are refused. The flag from the last touch survives one frame and is
    // gone after the second.
    feet->wallControl = [] { return false; };
    runFrames();
    EXPECT_TRUE(feet->touchingWall(NVBaseMover::Right));
    runFrames();
    EXPECT_FALSE(feet->touchingWall(NVBaseMover::Right));
}

TEST_F(FeetTest, ASleepingBodyStaysGrounded) {
    slab({0, 0}, 4);
    const Ref<NVFeet> feet = walker({0, 0.02f});
    run(3);
    EXPECT_FALSE(feet->rb->isAwake());
    // The time lies ahead of now, so it serves as a deadline up to which the feet count as
    // grounded.
    EXPECT_GT(feet->lastGroundTime(), engine::time::now());
}

TEST_F(FeetTest, TheGroundEventWaitsForItsDelayAndAnyListenerCanBeSelected) {
    slab({0, 0}, 4);
    const auto event = spawn<NVMoverOnGroundEvent>(R"(
        components:
          - NVMoverOnGroundEvent: {groundDelay: 0.2, onGroundChanged: [[a, setActive], [b, setActive]]}
        children: [id: a, id: b])");
    event->mover = walker({0, 0.02f});
    const auto shown = [&] {
        return std::pair(event->transform().child(0).object().isActive(),
                         event->transform().child(1).object().isActive());
    };
    // With a delay of 0.2, nothing may show at 0.15 s and both listeners must show at 0.3 s.
    run(0.15f);
    EXPECT_EQ(shown(), std::pair(false, false));
    run(0.15f);
    EXPECT_EQ(shown(), std::pair(true, true));

    // The value picks one listener by its index and turns the other off, although both were on.
    send(event, 0, 0);
    EXPECT_EQ(shown(), std::pair(true, false));
    send(event, 0, 1);
    EXPECT_EQ(shown(), std::pair(false, true));
    send(event, 0, NVMoverOnGroundEvent::switchedOff);
    run(0.1f);
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(FeetTest, ContactsTellGroundFromWallsForOneStepMore) {
    IsOnGroundCalculater ground;
    ground.setStoreCollisions(true);
    // A contact with a sideways normal is a touch but not ground.
    ground.onCollisionStay2D({.contacts = {{{0, 0}, {1, 0}}}}, {0, 1});
    EXPECT_EQ(ground.OnGround(), IsOnGroundCalculater::BottomOnAir);
    // Both normals point up, so the touch position is the mean of 2 and 4, which is 3. The
    // sideways contact at 0 is left out, or the mean would be 2. Two collisions are stored, not
    // three contacts.
    ground.onCollisionStay2D({.contacts = {{{2, 0}, {0, 1}}, {{4, 0}, {0, 1}}}}, {0, 1});
    ground.fixedUpdate();
    EXPECT_EQ(ground.OnGround(), IsOnGroundCalculater::Grounded);
    EXPECT_EQ(ground.TouchPos(), Vec2(3, 0));
    EXPECT_EQ(ground.Collisions()->size(), 2u);

    ground.banGround(0.01f);
    EXPECT_EQ(ground.OnGround(), IsOnGroundCalculater::GroundBan);
    ground.fixedUpdate();
    EXPECT_EQ(ground.OnGround(), IsOnGroundCalculater::OnAir);
}

}  // namespace
}  // namespace quillon
