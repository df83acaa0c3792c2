/*
 * Spawns objects from inline YAML, sends numbered inputs to them and compares what their Probe
 * components wrote down with the expected text. A probe's record reads input:argument, or just the
 * input when nothing came with it, with a space between entries. Where a test expects a logged
 * error, it announces it before the spawn that raises it.
 */
#include "engine/physics/collider.hpp"
#include "logic/damage/sided.hpp"
#include "logic/routing/routers.hpp"
#include "support/game/probe.hpp"

namespace quillon {

namespace {

using WiringTest = EngineTest;

// Trigger 0 reaches one with 5, passes over the wire without a target and ends at three with 7,
// whose answer 3 is the result. Trigger 2 also reaches three first, but mute comes last and
// answers nothing, so the result is none.
TEST_F(WiringTest, WiresAreCalledInOrderAndTheLastOneAnswers) {
    const auto original = spawn(R"(
        components:
          - NVModifierPlaceholder: {wires: [[0, one, 5], [1, one, 6], [0, ~, 0], [0, three, 7], [2, three, 0], [2, mute, 0]]}
          - Probe: {id: one, answer: 1}
          - Probe: {id: three, answer: 3}
          - Probe: {id: mute})");
    const auto copy = engine::instantiate(original);
    const auto node = copy->component<SlotfulComponent>();

    EXPECT_EQ(node->fireTrigger(0, "hi").asFloat(), 3);
    EXPECT_TRUE(node->fireTrigger(2).isNone());
    EXPECT_TRUE(node->fireTrigger(7).isNone());
    EXPECT_EQ(copy->component<Probe>()->heard(), "5:hi");
    // The copy's wires lead to its own probes, so the original hears nothing.
    EXPECT_EQ(original->component<Probe>()->heard(), "");
}

TEST_F(WiringTest, AnEndlessCircleIsAnErrorAndLeavesWiringUsable) {
    const auto gate = spawn<NVControllableConnection>(
        "components: [NVControllableConnection: {wires: [[0, self, 0]]}]");
    EXPECT_THROW(send(gate, 0), std::runtime_error);
    gate->wires.clear();
    const auto probe = listenTo(gate, {0});
    send(gate, 0);
    EXPECT_EQ(probe->heard(), "0");
}

TEST_F(WiringTest, AMalformedWireNamesItsLine) {
    expectError("a wire is [output, target, input]");
    spawn("components: [NVMapFloat: {wires: [[0, self]]}]");
}

TEST_F(WiringTest, ASelectorForwardsToOneOrOnceToAll) {
    const auto selector = spawn<NVSlotfulSelector>(R"(
        components:
          - NVSlotfulSelector: {slotfuls: [a, b], selectedSlotful: 1, inputSlotOffset: 10}
          - Probe: {id: a}
          - Probe: {id: b})");
    send(selector, NVSlotfulSelector::NEXT_INPUT_TO_ALL + 10);
    send(selector, 7);
    // Without the offset of 10 this number is no command and goes on to the selected b as plain
    // input; with it, the next line selects a.
    send(selector, NVSlotfulSelector::SELECT_INDEX, 0);
    send(selector, NVSlotfulSelector::SELECT_INDEX + 10, 0);
    send(selector, 8);
    EXPECT_EQ(selector->components<Probe>()[0]->heard(), "7 8");
    EXPECT_EQ(selector->components<Probe>()[1]->heard(), "7 12573:0");
}

TEST_F(WiringTest, SidesFollowOneAliasAndHurtOnlyFromTheDamageLayer) {
    writeContent("Shared/Quillon/side data.yaml", R"(
type: KXSideData
sides:
  0: {damagedBy: [9, 3, 4]}
  3: {damagedBy: [0]}
  7: {aliasOf: 3, damagedBy: [7]}
  8: {aliasOf: 7})");
    const auto table = KXSideData::Shared();
    // Aliases resolve one step: 7 counts as 3, so 0 hurts it and its own damagedBy is ignored,
    // while 8 stops at 7, which side 0 doesn't list. Side 4 is listed by 0 but has no entry of its
    // own, so it can't hurt.
    for (const auto& [attacker, target, hurts] : {std::tuple{3, 0, true},
                                                  {7, 0, true},
                                                  {0, 7, true},
                                                  {7, 7, false},
                                                  {8, 0, false},
                                                  {4, 0, false},
                                                  {0, 99, false}}) {
        EXPECT_EQ(table->canDamage(attacker, target), hurts) << attacker << " on " << target;
    }

    const auto weapon = spawn<engine::Collider>(
        "components: [CircleCollider, KXSideWithCallback: {side: 3, damage: 2}]");
    const auto victim =
        spawn<SlotfulComponent>("components: [KXMapDamagable: {side: 0, flags: true}]");
    const auto probe = listenTo(victim, {0, 1, 2});
    send(victim, 0, weapon);
    EXPECT_EQ(probe->heard(), "");
    weapon->object().setLayer(layers::damage);
    send(victim, 0, weapon);
    EXPECT_EQ(probe->heard(), "0:2 1 2:3");
}

}  // namespace

}  // namespace quillon
