/*
 * Checks the components that carry bodies along curves or between poses, and two more that watch
 * or group bodies. A test makes one node and one kinematic body, hands the body over through an
 * input, starts the move through another, lets time run and reads the body's x. What the node
 * reports meanwhile is gathered by a probe listening to chosen outputs; reading it with heard()
 * also empties it, so each check covers only what came since the last. Moves made under a Settling
 * object must be finished without any time passing.
 */
#include "engine/physics/all.hpp"
#include "foundation/actions/settling.hpp"
#include "logic/movers/group_tracker.hpp"
#include "logic/movers/multiple_pose_mover.hpp"
#include "logic/movers/path_tracker.hpp"
#include "logic/movers/timed_path_tracker.hpp"
#include "support/game/probe.hpp"

namespace quillon {

namespace {

/// Takes note of how the body that reaches it moves, as it arrives.
class MotionProbe : public KXModifierPos {
public:
    // Velocity, then angular velocity, one entry per arrival, read while the arrival is being
    // handled and not a frame later.
    std::vector<std::pair<Vec2, float>> motions;

    Value handleInput(int /*port*/, const Value& payload) override {
        const auto body = payload.asObject<engine::Body>();
        motions.emplace_back(body->velocity(), body->angularVelocity());
        return {};
    }

    static void describe(engine::TypeBuilder<MotionProbe>& type) { type.base<KXModifierPos>(); }
};
ENGINE_REGISTER(MotionProbe);

class MoversTest : public EngineTest {
protected:
    // The first curve is x and the second y: x climbs from 0 to 4 as progress goes from 0 to 1,
    // and y stays at 0.
    static constexpr const char* rightward = "posCurves: [[[0, 0], [1, 4]], [[0, 0]]]";

    Ref<engine::Body> makeBody() {
        return spawn<engine::Body>("components: [Body: {kind: Kinematic}, BoxCollider]");
    }

    void make(const std::string& type, const std::string& fields) {
        node = spawn<SlotfulComponent>(fmt::format("components: [{}: {{{}}}]", type, fields));
        body = makeBody();
    }

    // With its start at x = 10 and a period of 1, the tracker takes the body from 10 to 14 in one
    // second.
    void makeTracker(const std::string& fields) {
        make("SplineTracker2", fmt::format("{}, period: 1, pos: [10, 0], {}", rightward, fields));
        send(node, SplineTracker2::In::SetBody, body);
    }

    float xAfter(float seconds) {
        run(seconds);
        return body->position().x;
    }

    Ref<SlotfulComponent> node;
    Ref<engine::Body> body;
};

TEST_F(MoversTest, EachEndRuleLeavesTheTrackerWhereItShould) {
    // The last number is x half a second after a GoUp sent 1.24 s into the run. Normal stays at
    // its end, 14; ResetOnFinish begins again and is halfway, at 12; TeleportOnFinish goes on from
    // where it ended, 14 + 2 = 16. The loops report no end and take no notice of GoUp: at 1.74 s
    // Loop has wrapped to 10 + 0.74 * 4, about 13, while ContinuousLoop has added up to 10 + 1.74
    // * 4, about 17.
    const std::tuple<const char*, const char*, float> rules[] = {{"Normal", "1 0", 14},
                                                                 {"ResetOnFinish", "1 0", 12},
                                                                 {"TeleportOnFinish", "1 0", 16},
                                                                 {"Loop", "", 13},
                                                                 {"ContinuousLoop", "", 17}};
    for (const auto& [rule, outputs, x] : rules) {
        makeTracker(fmt::format("autoTrigger: true, mode: {}", rule));
        const auto probe = listenTo(node, {0, 1});
        EXPECT_NEAR(xAfter(0.5f), 12, 0.1f) << rule;
        run(0.74f);
        EXPECT_EQ(probe->heard(), outputs) << rule;
        send(node, SplineTracker2::In::GoUp);
        EXPECT_NEAR(xAfter(0.5f), x, 0.15f) << rule;
    }
}

TEST_F(MoversTest, AStoppedTrackerMovesOnceWhenGivenAProgress) {
    makeTracker("");
    run(0.1f);
    send(node, SplineTracker2::In::SetProgress, 0.1f);
    EXPECT_NEAR(xAfter(1), 10.4f, 1e-3f);
    // A progress beyond the range counts as its end: 7 gives 14, not 10 + 7 * 4 = 38.
    send(node, SplineTracker2::In::SetProgress, 7);
    EXPECT_NEAR(xAfter(1), 14, 1e-3f);
}

TEST_F(MoversTest, APositionOutputMovesNothing) {
    makeTracker("mode: FirePositionOutput");
    const auto probe = listenTo(node, {3});
    send(node, SplineTracker2::In::GoUp);
    EXPECT_EQ(xAfter(2), 10);
    // The output carries the offset along the curve alone, without the 10 of the tracker's own
    // position.
    EXPECT_EQ(probe->inputs.back().second.asVector(), Vec3(4, 0, 0));
}

TEST_F(MoversTest, AGroupKeepsItsBodiesApartAsTheyWrap) {
    make("GroupSplineTracker",
         fmt::format("{}, period: 1, items: [{{rate: 0}}, {{rate: 0.5}}]", rightward));
    const auto second = makeBody();
    send(node, 6, body);
    send(node, 7, second);
    // The first body already has a place, so offering it for the second must change nothing. At
    // 0.76 s it stands at 0.76 * 4, about 3; the other, half a period ahead, has wrapped from 1.26
    // to 0.26 and stands at about 1.
    send(node, 7, body);
    send(node, GroupSplineTracker::In::Rise);
    EXPECT_NEAR(xAfter(0.76f), 3, 0.1f);
    EXPECT_NEAR(second->position().x, 1, 0.1f);
}

TEST_F(MoversTest, TheOlderTrackerStartsWhereTheBodyStandsAndReportsEachEndOnce) {
    make("SplineTracker",
         fmt::format("{}, periodMeter: 1, kinematic: true, mode: Reversable", rightward));
    const auto probe = listenTo(node, {0, 1});
    body->setPosition({5, 0});
    send(node, 0, body);
    send(node, 1);
    EXPECT_NEAR(xAfter(2), 9, 0.1f);
    send(node, 2);
    EXPECT_NEAR(xAfter(2), 5, 0.1f);
    EXPECT_EQ(probe->heard(), "1 0 1 0");
}

TEST_F(MoversTest, APoseMoverWaitsAtAPoseAndGoesOnByItself) {
    make("PMMoveToPoses",
         "pos: [1, 0], period: 1, moveType: Soft, enableOnArriveEvents: true, "
         "poses: [{position: [0, 0]}, {position: [4, 0], autoTarget: 0, delay: 1}]");
    const auto probe = listenTo(node, {4, 5});
    send(node, PMMoveToPoses::In::SetBody, body);
    send(node, 5);
    // Poses count from the mover's own x of 1, so the run goes from 1 to 5 and is halfway at 3. It
    // arrives after 1 s, waits for 1 s and needs another to return: at 1.9 s it still stands at 5,
    // and at 3.4 s it is back at 1.
    EXPECT_NEAR(xAfter(0.5f), 3, 0.15f);
    EXPECT_NEAR(xAfter(1.4f), 5, 0.02f);
    EXPECT_EQ(probe->heard(), "4 5");
    EXPECT_NEAR(xAfter(1.5f), 1, 0.02f);
    EXPECT_EQ(probe->heard(), "4");
}

TEST_F(MoversTest, WhileALevelSettlesEachMoverIsAtTheEndOfItsRunAtOnce) {
    const struct {
        const char* type;
        std::string fields;
        int input;
        float x;
        const char* heard;
    } cases[] = {
        {"PMMoveToPoses",
         "pos: [1, 0], period: 2, enableOnArriveEvents: true, poses: [{position: [0, 0]}, "
         "{position: [4, 0], autoTarget: 2, delay: 1}, {position: [6, 0]}]",
         5, 7, "4 5 6"},
        {"PMMoveToPosesMultiple", "period: 2, poses: [{position: [0, 0]}, {position: [4, 0]}]", 3,
         4, ""},
        {"SplineTracker2", fmt::format("{}, period: 2, pos: [10, 0]", rightward), 1, 14, "1 0"},
        {"SplineTracker", fmt::format("{}, periodMeter: 2, kinematic: true", rightward), 1, 4,
         "1 0"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        make(each.type, each.fields);
        const auto probe = listenTo(node, {0, 1, 4, 5, 6});
        if (each.input != 3) {  // The multiple mover is given its body with the move.
            send(node, 0, body);
        }
        {
            // In force until the end of the block. The body must be in place right after it,
            // before a single frame runs; even the first case, which waits at one pose and goes on
            // to another, ends at 1 + 6 = 7.
            const Settling settling;
            send(node, each.input, body);
        }
        EXPECT_NEAR(body->position().x, each.x, 1e-4f);
        EXPECT_EQ(probe->heard(), each.heard);
        EXPECT_NEAR(xAfter(3), each.x, 1e-4f);
        EXPECT_EQ(body->velocity(), Vec2());
    }
}

TEST_F(MoversTest, TheOlderTrackerLeavesItsBodyAtRestWhenALevelIsPutBackWithTimeStopped) {
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        make("SplineTracker",
             fmt::format("{}, periodMeter: 2, rotEnabled: true, rotationCurve: [[0, 0], [1, 90]], "
                         "kinematic: {}",
                         rightward, kinematic));
        const auto arrival = engine::createObject("arrival")->addComponent<MotionProbe>();
        node->wires.push_back({.target = arrival, .inputPort = 0, .outputPort = 1});
        send(node, SplineTracker::In::SetBody, body);
        // Motion left over from before, which must be gone by the time the arrival is reported.
        // With time stopped no time passes between frames, so a speed worked out as distance over
        // time would not be finite.
        body->setVelocity({3, 0});
        body->setAngularVelocity(90);
        engine::time::setScale(0);  // As behind the loading curtain.
        runFrames();
        {
            const Settling settling;
            send(node, SplineTracker::In::GoUp);
        }
        EXPECT_FALSE(logged("not finite"));
        ASSERT_EQ(arrival->motions.size(), 1u);
        EXPECT_EQ(arrival->motions[0], std::pair(Vec2(), 0.0f));
        engine::time::setScale(1);
        run(1);
        EXPECT_THAT(body->position(), IsNear(Vec2(4, 0), 1e-4f));
        EXPECT_NEAR(body->rotation(), 90, 1e-3f);
        EXPECT_EQ(body->angularVelocity(), 0);
    }
}

TEST_F(MoversTest, MovesAskedForInTurnWhileALevelSettlesEachStandAtOnce) {
    make("PMMoveToPoses", "period: 1, poses: [{position: [0, 0]}, {position: [4, 0]}]");
    send(node, PMMoveToPoses::In::SetBody, body);
    {
        const Settling settling;
        // Going back to a pose already visited must not be mistaken for an endless round: all five
        // moves count, and the last one decides.
        for (const int pose : {5, 4, 5, 4, 5}) {
            send(node, pose);
        }
    }
    EXPECT_EQ(body->position().x, 4);
    EXPECT_EQ(xAfter(1), 4);
}

TEST_F(MoversTest, AShuttleStartedWhileALevelSettlesShuttlesOnAsInPlay) {
    // Each pose sends the body on to the other, so finishing the whole run at once would never
    // end. The shuttle is left to go on in play instead; halfway is x = 2 in either direction,
    // which is why both checks expect the same place.
    make(
        "PMMoveToPoses",
        "period: 1, poses: [{position: [0, 0], autoTarget: 1}, {position: [4, 0], autoTarget: 0}]");
    send(node, PMMoveToPoses::In::SetBody, body);
    {
        const Settling settling;
        send(node, 5);
    }
    EXPECT_NEAR(xAfter(0.5f), 2, 0.3f);
    EXPECT_NEAR(xAfter(1.0f), 2, 0.3f);
}

TEST_F(MoversTest, SeveralBodiesMoveAtOnceAndOneThatIsNotSimulatedWaits) {
    make("PMMoveToPosesMultiple",
         "period: 1, moveType: Soft, poses: [{position: [-4, 0]}, {position: [4, 0]}]");
    const auto waiting = makeBody();
    const auto doomed = makeBody();
    send(node, 3, body);
    send(node, 2, waiting);
    send(node, 2, doomed);
    // Both bodies are taken out after their moves were asked for but before a frame has run. The
    // waiting one must not use up its time meanwhile: once simulated again it is only halfway to
    // -4 after 0.5 s.
    waiting->setSimulated(false);
    engine::destroy(doomed->object());
    EXPECT_NEAR(xAfter(1.5f), 4, 0.02f);

    waiting->setSimulated(true);
    run(0.5f);
    EXPECT_NEAR(waiting->position().x, -2, 0.15f);
}

TEST_F(MoversTest, SpeedEventsFollowPeaksAndTroughs) {
    make("KXRigidbody2DVelocityEvents", "");
    const auto probe = listenTo(node, {0, 1, 2, 3});
    send(node, 0, body);
    // Speed rises to 8 and falls almost to nothing. Each output may be heard only once on the way,
    // although every speed is held for two frames.
    for (const float speed : {0.0f, 3.0f, 4.5f, 5.5f, 8.0f, 6.5f, 5.9f, 0.005f}) {
        body->setVelocity({speed, 0});
        runFrames(2);
    }
    EXPECT_EQ(probe->heard(), "0 2 3 1");
}

TEST_F(MoversTest, ASetLetsItsBodiesPassAndOutlivesThem) {
    make("NVRigidbody2dHashset", "ignoreCollisionBetweenObjects: true");
    const auto doomed = makeBody();
    const auto late = makeBody();
    send(node, 0, doomed);
    send(node, 0, body);
    // The set still lists this body when the next one is added, and must get past it to pair the
    // newcomer with the body that is left.
    engine::destroy(doomed->object());
    runFrames();
    send(node, 0, late);
    EXPECT_TRUE(late->component<engine::Collider>()->ignores(*body->component<engine::Collider>()));
}

}  // namespace

}  // namespace quillon
