/*
 * Checks the nodes that pass values on, work them out, delay them or smooth them, by sending
 * payloads to numbered inputs and comparing what a probe heard with a short text. Nodes that
 * answer at once share one table of cases; those that need time are run for a number of seconds
 * between checks. Under a Settling object the waits must be over and the smoothers at their goals
 * before send() returns.
 */
#include <set>

#include "foundation/actions/settling.hpp"
#include "logic/values/float_nodes.hpp"
#include "logic/values/smoothers.hpp"
#include "support/game/probe.hpp"

namespace quillon {

namespace {

class NodesTest : public EngineTest {
protected:
    // The probe hears only the ports listed here, so a node that answers on another one would seem
    // silent. It notes "port:payload", or just the port when the payload is empty.
    void make(const std::string& description) {
        node = spawn<SlotfulComponent>("components: [" + description + "]");
        probe = listenTo(node, {0, 1, 2, 3, 100, 500, 1001, 1002});
    }

    std::string heardAfter(float seconds) {
        run(seconds);
        return probe->heard();
    }

    Ref<SlotfulComponent> node;
    Ref<Probe> probe;
};

TEST_F(NodesTest, InstantNodesAnswerTheirInputs) {
    struct Case {
        std::string node;
        std::vector<std::pair<int, Value>> inputs;
        std::string outputs;
    };
    // Some results worked out: Division divides by the payload, so 4 gives 1 / 4 = 0.25 and, once
    // the left side is 6, 3 gives 2; the payload is not kept, so the bare trigger gives 6 again.
    // Dot sets x to 2 and z to 1, hence 2 * 3 + 0 * 9 + 1 * 1 = 7. The switch doubles its input
    // and rounds down: 0.49 picks 0, 0.2 picks 0 again and is silent, 1.99 picks 3, 2 is past the
    // end and goes to 1002, and -0.01 goes to 1001.
    const Case cases[] = {
        {"NVMapFloat: {value: 1}",
         {{1, 5}, {2, 2}, {3, 1}, {4, {}}, {5, {}}, {9, {}}},
         "1:7 1:6 1:7 1:7 0"},
        {"NVMapClamp", {{0, 1.5f}, {0, -1}, {1, 2}, {0, 1.5f}, {0, 3}, {3, 0}}, "0:1 0:0 0:2 0:1"},
        {"NVMapMathOperations: {operation: Division}",
         {{0, 4}, {1, 6}, {0, 3}, {2, {}}},
         "0:0.25 0:2 0:6"},
        {"NVMapVector3Operations: {operation: Dot}", {{4, 2}, {6, 1}, {0, Vec3(3, 9, 1)}}, "0:7"},
        {"NVVector3ToFloat", {{4, Vec3(1, 2, 3)}}, "0:1 1:2 2:3"},
        {"NVMapStorageSingleData", {{1, {}}, {0, "kept"}, {2, {}}, {7, {}}}, "0 0:kept"},
        {"KXTiggerCounter: {targetCount: 2}",
         {{0, {}}, {0, {}}, {1, {}}, {2, -0.5f}},
         "1:1 0:2 1:1 1:-1"},
        {"KXTiggerCounter: {comparison: Greater, silentMode: true}", {{0, {}}, {3, {}}}, "0:1"},
        {"KXFloatComparison", {{0, 0.75f}, {0, 0.5f}, {2, 0.5f}}, "0:0.75 1:0.5"},
        {"KXFloatComparison: {mode: Greater}",
         {{0, 1}, {0, 2}, {0, 0}, {0, 3}, {2, 4}, {2, 0}},
         "0:1 0:3 1:0"},
        {"NVMapSwitch: {oneOverStep: 2, fireOnlyOnChange: true}",
         {{4, 0.49f}, {4, 0.2f}, {5, "x"}, {4, 1.99f}, {4, 2}, {4, -0.01f}},
         "0 3:x 1002:x 1001:x"},
        {"NVControllableConnection",
         {{0, 1}, {2, {}}, {0, 2}, {3, 3}, {1, {}}, {3, 4}},
         "0:1 1:3 0:4"},
        {"NVMapFireResult", {{0, 5}}, "0:5 1"},
        {"NVMapMultiFloat: {values: [5, 6, 7]}", {{1, {}}, {100, 2.5f}}, "1:6 2:7"},
        {"NVMapStringList: {values: [a, b], singleOutput: true}", {{1, {}}}, "100:b"},
        {"NVRigidbody2DOperations", {{8, {}}}, "2"},
        {"NVKeyPlayer", {{0, {}}}, "1"},
        {"SplineTracker2", {{3, {}}}, "1 0"},
    };
    for (const Case& test : cases) {
        make(test.node);
        for (const auto& [port, payload] : test.inputs) {
            send(node, port, payload);
        }
        EXPECT_EQ(probe->heard(), test.outputs) << test.node;
    }
}

TEST_F(NodesTest, CrossTakesThePayloadFirstAndWrongPayloadsThrow) {
    make("NVMapVector3Operations: {operation: Cross, leftHandOpeand: [1, 0, 0]}");
    // The order shows in the sign: payload times left operand gives z = -1, the reverse would give
    // 1.
    EXPECT_EQ(send(node, 0, Vec3(0, 1, 0)).asVector(), Vec3(0, 0, -1));
    EXPECT_ANY_THROW(send(node, 0, 1));
}

TEST_F(NodesTest, ADebugLogReportsWhatGoesByAndWhatComesBack) {
    make(
        "NVMapDebugLog: {worksOnRuntime: true, prints: [{label: door}, {shouldThrowException: "
        "true}]}");
    probe->answer = 9;
    EXPECT_EQ(send(node, 0, 5).asFloat(), 9);
    EXPECT_TRUE(logged("1: door: 5->9 ; "));
    // The second print throws only after passing its input on, as the 1 heard below shows. There
    // is no third print, so input 2 is out of range.
    EXPECT_THROW(send(node, 1), std::runtime_error);
    EXPECT_THROW(send(node, 2), std::out_of_range);
    EXPECT_EQ(probe->heard(), "0:5 1");
}

TEST_F(NodesTest, DistinctNumbersStopAtTheEndOfTheRangeEvenWhenNested) {
    const auto outer = spawn<SlotfulComponent>(R"(
        components:
          - NVMapRandom: {min: 2, max: 6, wires: [[0, inner, 3]]}
          - NVMapRandom: {id: inner, min: 0, max: 1})");
    const auto drawn = listenTo(outer, {0});
    send(outer, 3, 9);
    // Kept sorted because the draws come in random order, and with duplicates so that a repeated
    // number would show. Nine are asked for, but 2 up to but not including 6 holds only four.
    std::multiset<int> numbers;
    for (const auto& input : drawn->inputs) {
        numbers.insert(input.second.asInt());
    }
    EXPECT_EQ(numbers, (std::multiset{2, 3, 4, 5}));
}

TEST_F(NodesTest, DelaysRestartWithTheLatestPayload) {
    for (const char* delay : {"NVMapDelay", "NVMapDelay: {mode: NormalUpdate}", "KXMapDelay"}) {
        make(delay);
        send(node, 0, 1);
        run(0.3f);
        send(node, 0, 2);
        // By now 0.74 s have passed since the first send but only 0.44 s since the second, which
        // must have restarted the wait.
        EXPECT_EQ(heardAfter(0.44f), "") << delay;
        EXPECT_EQ(heardAfter(1), "0:2") << delay;
        send(node, 0);
        send(node, 1);
        EXPECT_EQ(heardAfter(1), "") << delay;
    }
}

TEST_F(NodesTest, OnlyAnUnscaledDelayRunsWhilePaused) {
    engine::time::setScale(0);
    for (const auto& [delay, heard] :
         {std::pair{"NVMapDelay", ""}, {"NVMapDelay: {mode: UnscaledTime}", "0"}}) {
        make(delay);
        send(node, 0);
        EXPECT_EQ(heardAfter(1), heard);
    }
}

TEST_F(NodesTest, TimelinesFireInOrderOfTime) {
    make("NVMapMultiDelay: {delays: [1, 0.19, 0.19]}");
    send(node, 0);
    // Two outputs share 0.19 s, yet only the first of them has fired by 0.2 s; the other follows
    // later, still ahead of the one at 1 s.
    EXPECT_EQ(heardAfter(0.2f), "1");
    EXPECT_EQ(heardAfter(2), "2 0");

    make("NVKeyPlayer: {actions: [{action: 1}, {action: 2}, {time: 0.05, action: 3}]}");
    send(node, 0);
    EXPECT_EQ(heardAfter(0.04f), "0:1 0:2");
    EXPECT_EQ(heardAfter(1), "0:3 1");
}

TEST_F(NodesTest, APersistentFloatAnnouncesARestoredValueOnceEveryStateIsBack) {
    make("NVMapPersistentFloat");
    KXStatefulInterface& stateful = *node.as<KXStatefulInterface>();
    // Restoring the state is silent by itself. The value goes out with the next passOnRestored(),
    // once; an empty state leaves nothing to announce.
    stateful.setState({4.0f});
    EXPECT_EQ(probe->heard(), "");
    stateful.passOnRestored();
    EXPECT_EQ(probe->heard(), "1:4");
    stateful.passOnRestored();
    stateful.setState({});
    stateful.passOnRestored();
    EXPECT_EQ(heardAfter(1), "");
}

TEST_F(NodesTest, WhileALevelSettlesEachWaitHasRunOutAndEachSmootherArrived) {
    const struct {
        const char* node;
        Value payload;
        const char* heard;
    } cases[] = {
        {"NVMapDelay: {delay: 5}", "x", "0:x"},
        {"KXMapDelay: {delay: 5}", {}, "0"},
        {"NVMapMultiDelay: {delays: [3, 0.5, 2]}", {}, "1 2 0"},
        {"KXModifierSmoothFloat: {velocity: 0.1}", 3.0f, "0:3"},
        {"KXModifierSmoothColor: {period: 5}", Color::white(), "0"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.node);
        make(each.node);
        {
            const Settling settling;
            send(node, 0, each.payload);
            EXPECT_EQ(probe->heard(), each.heard);
        }
        // Six seconds outlast the longest delay, so a timer left running would be heard a second
        // time here.
        EXPECT_EQ(heardAfter(6), "");
    }
}

TEST_F(NodesTest, ADelayThatStartsItselfWhileALevelSettlesGoesOnAsInPlay) {
    make("NVMapDelay: {delay: 1}");
    // The node's output feeds its own input, so running out every wait at once would never end. It
    // fires once, and the next round takes its full second in play.
    node->wires.push_back({node, 0, 0});
    {
        const Settling settling;
        send(node, 0);
    }
    EXPECT_EQ(probe->heard(), "0");
    EXPECT_EQ(heardAfter(0.5f), "");
    EXPECT_EQ(heardAfter(0.6f), "0");
}

TEST_F(NodesTest, SmoothersArriveAndThenFallSilent) {
    make("KXModifierSmoothFloat: {velocity: 25}");
    send(node, 0, 1.25f);
    // Each step covers 0.5, that is 25 * 0.02 s, and the last is cut short so as not to overshoot
    // 1.25.
    EXPECT_EQ(heardAfter(1), "0:0.5 0:1 0:1.25");

    make("KXModifierSmoothColor: {period: 0}");
    // Neither the period nor the passing time offers anything to divide by, yet the colour must
    // arrive whole, and once.
    engine::time::setScale(0);
    runFrames();
    send(node, 0, Color::white());
    run(1);
    ASSERT_EQ(probe->inputs.size(), 1u);
    EXPECT_EQ(probe->inputs[0].second.asColor(), Color::white());
}

}  // namespace

}  // namespace quillon
