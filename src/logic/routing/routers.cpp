#include "logic/routing/routers.hpp"

#include <stdexcept>

namespace quillon {

Value NVControllableConnection::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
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
    return fireTrigger(Out::Answer, fireTrigger(Out::Ask, payload));
}
ENGINE_REGISTER(NVMapFireResult);

Value NVSlotfulSelector::handleInput(int port, const Value& payload) {
    if (port == SELECT_INDEX + inputSlotOffset) {
        selectedSlotful = payload.asInt();
    } else if (port == NEXT_INPUT_TO_ALL + inputSlotOffset) {
        selectedSlotful = ~selectedSlotful;
    } else if (selectedSlotful >= 0) {
        return slotfuls.at(selectedSlotful)->handleInput(port, payload);
    } else {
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

Value NVMapDebugLog::handleInput(int port, const Value& payload) {
    if (!worksOnRuntime) {
        return fireTrigger(port, payload);
    }
    const PrintInfo& print = prints.at(port);
    const Value result = fireTrigger(port, payload);

    const auto textOf = [](const Value& value) {
        return value.isNone() ? std::string() : value.toString();
    };
    engine::log::info("{}: {}->{} ; {} ({:.1f}, {:.1f}) time: {}", print.toString(port),
                      textOf(payload), textOf(result), textOf(transform().parent()), pos.x, pos.y,
                      engine::time::now());
    if (print.shouldThrowException) {
        throw std::runtime_error("Intentional Exception by NVMapDebugLog");
    }
    return result;
}

void NVMapDebugLog::PrintInfo::describe(engine::TypeBuilder<PrintInfo>& type) {
    type.field("label", &PrintInfo::label)
        .field("shouldBreake", &PrintInfo::shouldBreake)
        .field("shouldThrowException", &PrintInfo::shouldThrowException)
        .field("outputType", &PrintInfo::outputType);
}

void NVMapDebugLog::describe(engine::TypeBuilder<NVMapDebugLog>& type) {
    type.base<KXModifierPos>()
        .field("worksOnRuntime", &NVMapDebugLog::worksOnRuntime)
        .field("prints", &NVMapDebugLog::prints);
}
ENGINE_REGISTER(NVMapDebugLog);

}  // namespace quillon
