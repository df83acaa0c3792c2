/*
 * Drives a walking character through its public calls and checks the body's motion, the animation
 * group and the action that is running. Actions are stood in for by probes whose answers a test
 * sets and whose polls and cancels it counts. The walking tests give an order, let time pass and
 * then read the body, so their durations belong to what they check. The last tests call the force
 * calculation directly, pace the older walker in two variants, and switch a foot spawner through
 * its ports.
 */
#include "characters/feet_extras.hpp"
#include "characters/legacy_controller.hpp"
#include "characters/walk_force.hpp"
#include "walker_test.hpp"

namespace quillon {

namespace {

/// Counts the calls that it gets.
struct Probe : KXBaseCharacter2Action {
    // A test sets these two: `wants` is the answer to a poll, and `goesOn` keeps a started action
    // running until it turns false.
    bool wants = false;
    bool goesOn = true;
    int polls = 0;
    int cancels = 0;

    bool doAction() override {
        ++polls;
        return wants;
    }
    bool update() override { return goesOn; }
    void cancel() override { ++cancels; }
};

class WalkingCharacterTest : public WalkerTest {
protected:
    // The walker polls its list in order, so probes are asked in the order of these calls. The
    // character and priority are set before the probe joins the list.
    Probe& probe(int priority) {
        const auto added = walker->addComponent<Probe>();
        added->character = walker;
        added->setPriority(priority);
        walker->actions.push_back(added);
        return *added;
    }
};

TEST_F(WalkingCharacterTest, PollsInOrderAndDropsAFinishedActionWithoutCancellingIt) {
    Probe& first = probe(0);
    Probe& second = probe(0);
    Probe& third = probe(0);
    second.wants = true;
    runFrames(3);
    // In the first frame the first probe refuses and the second accepts. Polling then stops while
    // the second runs, so three frames leave the counts at 1 and 0.
    EXPECT_TRUE(second.activeAction());
    EXPECT_EQ(first.polls, 1);
    EXPECT_EQ(third.polls, 0);

    // An action that ends by its own update is dropped; cancel() is kept for one that is
    // interrupted.
    second.goesOn = false;
    runFrames();
    EXPECT_TRUE(walker->availableForActions());
    EXPECT_EQ(second.cancels, 0);
}

TEST_F(WalkingCharacterTest, OnlyAHigherPriorityOrForceInterrupts) {
    Probe& running = probe(5);
    ASSERT_TRUE(running.handleAction());
    // An equal priority is refused: 5 does not displace 5, but 6 does.
    EXPECT_FALSE(probe(5).handleAction());
    EXPECT_EQ(running.cancels, 0);
    EXPECT_TRUE(probe(6).handleAction());
    EXPECT_EQ(running.cancels, 1);

    // Puts priority 5 back over the running 6, which the ordinary path would not allow.
    walker->forcedSetCurrentAction(running);
    EXPECT_TRUE(running.activeAction());
}

TEST_F(WalkingCharacterTest, ATurnHoldsUpTheWalkAndBlocksLowPriorities) {
    walker->controller->turnAnimGroup = 5;  // Half a second.
    walker->turningPriority = 5;
    walker->controller->walk(-4);
    // Still inside the half second of the turn, so the body must not have moved.
    run(0.4f);
    EXPECT_NEAR(body().position().x, 0, 0.01f);
    EXPECT_FALSE(walker->canBeInterruptedByPriority(5));
    EXPECT_TRUE(walker->canBeInterruptedByPriority(6));

    // One second after the order, half has gone to the turn and half to reaching full speed.
    run(0.6f);
    EXPECT_NEAR(body().velocity().x, -4, 0.1f);
    EXPECT_EQ(group(), anim_groups::walk);
}

TEST_F(WalkingCharacterTest, WalksUpToItsTarget) {
    walker->minWalkDistance = 2;
    walker->lockToEnemy(another({-8, 0}));
    EXPECT_FALSE(walker->facingRight());
    // At x = -6.2 it is 1.8 from the target at -8, inside the distance of 2, so the walk must have
    // ended.
    ASSERT_TRUE(runUntil([&] { return body().position().x < -6.2f; }, 3));
    EXPECT_FALSE(walker->controller->walking());
}

TEST_F(WalkingCharacterTest, IdlesAgainstAWallOrTurnsBackFromIt) {
    // The wall fills x from 2 to 4 and y from 0 to 4, so the walker is stopped short of x = 2
    // while its order to walk still stands.
    block({3, 2}, {2, 4});
    walker->controller->walk(4);
    run(1);
    EXPECT_EQ(group(), anim_groups::idle);

    // The flag is set while it already presses on the wall, and no new order follows: the turn
    // must come from the flag.
    walker->controller->setFlag(TBCharacterControllerBase::ReturnOnWall, true);
    run(0.5f);
    EXPECT_FALSE(walker->facingRight());
    EXPECT_LT(body().velocity().x, -3);
}

TEST_F(WalkingCharacterTest, WalksRelativeToMovingGround) {
    // The platform's top is at 19 + 1 = 20, the height to which lift() raises the walker, so it
    // lands there and not on the floor.
    spawn(
        "{position: [0, 19], components: [Body: {kind: Kinematic}, BoxCollider: {size: [60, 2]}]}")
        ->component<engine::Body>()
        ->setVelocity({3, 0});
    lift();
    walker->controller->walk(4);
    run(1);
    // Its own 4 on top of the platform's 3.
    EXPECT_NEAR(body().velocity().x, 7, 0.1f);
}

TEST_F(WalkingCharacterTest, DiesOnceAndAnswersItsPorts) {
    int deaths = 0;
    walker->onEvent.add([&] { ++deaths; });
    walker->health.setCurrent(0);
    walker->health.setCurrent(0);
    EXPECT_EQ(deaths, 1);

    EXPECT_EQ(walker->handleInput(0, 0.0f).asFloat(), -1);
    EXPECT_EQ(walker->handleInput(0, 3.5f).asFloat(), 3.5f);
    EXPECT_TRUE(walker->facingRight());
}

TEST_F(WalkingCharacterTest, TheWalkForceBrakesOnlyWhenAllowedAndBearsASpeedOfZero) {
    // Sets the speed to 8 anew for each case and lets the force act for a single frame.
    const auto speedAfterPush = [&](float maxVel, bool slowDown) {
        body().setVelocity({8, 0});
        NVWalkForceCalculations::AddForceToTarget(body(), maxVel, {}, 50, 1, {0, 1}, {}, nullptr,
                                                  slowDown);
        runFrames();
        return body().velocity().x;
    };
    // Above the limit and not allowed to brake, it keeps its 8. With braking, one frame takes off
    // 1, not the whole excess of 4. A limit of 0 changes nothing, even with braking allowed.
    EXPECT_FLOAT_EQ(speedAfterPush(4, false), 8);
    EXPECT_NEAR(speedAfterPush(4, true), 7, 0.01f);
    EXPECT_FLOAT_EQ(speedAfterPush(0, true), 8);
}

TEST_F(WalkingCharacterTest, TheOlderWalkerPacesALedgeWhetherItGoesByStepsOrByFrames) {
    // The ledge's top is at y = 10 and spans x from -3 to 3. A circle of radius 0.4 spawned at
    // 10.4 just rests on it.
    spawn("{position: [0, 9], components: [BoxCollider: {size: [6, 2]}]}");
    // The variant is appended to the component's name, so the same layout tests both classes.
    for (const std::string variant : {"", "ForInterpolatedBodies"}) {
        SCOPED_TRACE(variant);
        const auto old = spawn<ToonBoomCharacterControllerBase>(R"(
            position: [0, 10.4]
            layer: enemies
            components:
              - Body: {freezeRotation: true}
              - CircleCollider: {radius: 0.4}
              - ToonBoomAnimation: {_animData: /Quillon/Characters/holdrin_rig}
              - ToonBoomCharacterController)" + variant + R"(:
                  {anim: self, walkAnims: [index: 1], power: 40, minGroundNormalY: 0.6, walkForcePoint: [0.8, 0], returnIfEmpty: true}
        )");
        runFrames(5);
        // The single order is to the right. Coming back past -1.5 means that it turned by itself
        // before the edge at x = 3.
        old->walk(2);
        EXPECT_TRUE(runUntil([&] { return old->rb->position().x > 1.5f; }, 3));
        EXPECT_TRUE(runUntil([&] { return old->rb->position().x < -1.5f; }, 4));
        EXPECT_TRUE(old->onGround());
        EXPECT_GT(old->rb->position().y, 10);
        // Out of the way of the next variant, which is spawned at the same place.
        old->object().setActive(false);
    }
}

TEST_F(WalkingCharacterTest, TheFootSpawnerIsSwitchedByItsPorts) {
    const auto spawner = spawn<KXWCSpawnObjectFromFoot>("components: [KXWCSpawnObjectFromFoot]");
    // Switched off first, so that switching on shows a change.
    spawner->handleInput(1, {});
    EXPECT_FALSE(spawner->enabled());
    spawner->handleInput(0, {});
    EXPECT_TRUE(spawner->enabled());
}

}  // namespace

}  // namespace quillon
