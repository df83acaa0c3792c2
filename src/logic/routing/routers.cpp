/*
 * Nodes that steer inputs through the graph without changing the payload. The gate and the
 * selector keep state that some of their ports change, while the other two forward at once. Where
 * a single target is called, its result goes back to the caller, so values can be pulled through
 * these nodes.
 */
#include "logic/routing/routers.hpp"

namespace quillon {

Value NVControllableConnection::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        // A closed gate drops the input and answers with an empty value; only Branch uses the
        // Blocked output.
        case In::Pass:
            return Enabled ? fireTrigger(Out::Passed, payload) : Value();
        case In::Open:
            Enabled = true;
            break;
        case In::Close:
            Enabled = false;
            break;
        case In::Branch:
            return fireTrigger(Enabled ? Out::Passed : Out::Blocked, payload);
    }
    return {};
}

void NVControllableConnection::describe(engine::TypeBuilder<NVControllableConnection>& type) {
    type.base<KXModifierPos>().field("Enabled", &NVControllableConnection::Enabled);
}
ENGINE_REGISTER(NVControllableConnection);

Value NVMapFireResult::handleInput(int, const Value& payload) {
    // The inner call runs first: what Ask returns becomes the payload of Answer, and the caller
    // gets the result of Answer.
    return fireTrigger(Out::Answer, fireTrigger(Out::Ask, payload));
}
ENGINE_REGISTER(NVMapFireResult);

Value NVSlotfulSelector::handleInput(int port, const Value& payload) {
    // With an offset of 10, port 12583 selects here, while 12573 is forwarded like any other port
    // to a selector behind this one.
    if (port == SELECT_INDEX + inputSlotOffset) {
        selectedSlotful = payload.asInt();
    } else if (port == NEXT_INPUT_TO_ALL + inputSlotOffset) {
        // The complement marks the next input for all and still remembers the selection: 2 becomes
        // -3, and a second complement gives 2 again. Sending this port twice in a row therefore
        // cancels it.
        selectedSlotful = ~selectedSlotful;
    } else if (selectedSlotful >= 0) {
        return slotfuls.at(selectedSlotful)->handleInput(port, payload);
    } else {
        // The single selection is restored before forwarding, so an input that comes back here
        // meanwhile goes to one node. The results of the nodes are dropped.
        selectedSlotful = ~selectedSlotful;
        for (const auto& node : slotfuls) {
            node->handleInput(port, payload);
        }
    }
    return {};
}

void NVSlotfulSelector::describe(engine::TypeBuilder<NVSlotfulSelector>& type) {
    type.base<KXModifierPos>()
        .field("slotfuls", &NVSlotfulSelector::slotfuls)
        .field("selectedSlotful", &NVSlotfulSelector::selectedSlotful)
        .field("inputSlotOffset", &NVSlotfulSelector::inputSlotOffset);
}
ENGINE_REGISTER(NVSlotfulSelector);

Value NVSlotfulShortcut::handleInput(int port, const Value& payload) {
    return slotful->handleInput(port, payload);
}

void NVSlotfulShortcut::describe(engine::TypeBuilder<NVSlotfulShortcut>& type) {
    type.base<KXModifierPos>().field("slotful", &NVSlotfulShortcut::slotful);
}
ENGINE_REGISTER(NVSlotfulShortcut);

}  // namespace quillon
