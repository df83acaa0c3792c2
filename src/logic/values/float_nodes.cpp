/*
 * Holds graph nodes that keep, limit, combine or store values. Work arrives through handleInput,
 * where the port picks the action: some ports only change what is stored, some answer the caller,
 * and some fire an output. The saved variable also fires by itself, either from a frame countdown
 * or when its restored value is passed on.
 */
#include "logic/values/float_nodes.hpp"

#include <utility>

namespace quillon {

namespace {

constexpr int announcingFrame = 3;

}  // namespace

Value NVMapFloat::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Set:
            value = payload.asFloat();
            break;
        case In::Add:
            // The sum is stored before it is sent, so a listener that reads the node sees the new
            // value: 5 with 3 added stores, sends and returns 8. Set, by contrast, sends nothing.
            fireTrigger(Out::Value, value += payload.asFloat());
            break;
        case In::Subtract:
            fireTrigger(Out::Value, value -= payload.asFloat());
            break;
        case In::Increment:
            fireTrigger(Out::Value, ++value);
            break;
        case In::Get:
            break;
        default:
            fireTrigger(Out::Value, value);
            fireTrigger(Out::Sent, this);
    }
    return value;
}

void NVMapFloat::describe(engine::TypeBuilder<NVMapFloat>& type) {
    type.base<KXModifierPos>().field("value", &NVMapFloat::value);
}
ENGINE_REGISTER(NVMapFloat);

void NVMapPersistentFloat::setState(const SavedState& state) {
    if (state.isNone()) {
        return;  // Played afresh: the authored value stands, and `init` announces it.
    }
    value = state.as<float>();
    restored_ = true;
}

void NVMapPersistentFloat::passOnRestored() {
    // The flag is cleared as it is read, so a second call sends nothing. This has to follow init,
    // whose announceSoon would switch the node on again and repeat the value.
    if (std::exchange(restored_, false)) {
        setEnabled(false);  // Announced once, now, in place of the authored value.
        fireTrigger(Out::Value, value);
    }
}

void NVMapPersistentFloat::announceSoon() {
    setEnabled(true);
    updateCount_ = 0;
}

void NVMapPersistentFloat::eachFrame() {
    // Counts 1, 2, 3 and sends on the third, then stays off. The value is read at that moment, so
    // an earlier Set or Add is included.
    if (++updateCount_ >= announcingFrame) {
        setEnabled(false);
        fireTrigger(Out::Value, value);
    }
}
ENGINE_REGISTER(NVMapPersistentFloat);

Value NVMapClamp::handleInput(int port, const Value& payload) {
    const float number = payload.asFloat();
    switch (static_cast<In>(port)) {
        case In::SetLower:
            lowerLimit = number;
            return {};
        case In::SetUpper:
            upperLimit = number;
            return {};
        case In::Get:
            return engine::clamp(number, lowerLimit, upperLimit);
        default:
            // The caller gets what fireTrigger returns, while Get answers with the clamped number
            // and fires nothing. With limits 0 and 1, an input of 1.5 becomes 1.
            return fireTrigger(Out::Result, engine::clamp(number, lowerLimit, upperLimit));
    }
}

void NVMapClamp::describe(engine::TypeBuilder<NVMapClamp>& type) {
    type.base<KXModifierPos>()
        .field("lowerLimit", &NVMapClamp::lowerLimit)
        .field("upperLimit", &NVMapClamp::upperLimit);
}
ENGINE_REGISTER(NVMapClamp);

Value NVMapMathOperations::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Calculate:
            return fireTrigger(Out::Result, calculate(payload.asFloat()));
        case In::SetLeft:
            leftHandOpeand = payload.asFloat();
            break;
        case In::SendLeft:
            fireTrigger(Out::Result, leftHandOpeand);
            return leftHandOpeand;
    }
    return {};
}

// The incoming number is the right operand: with 10 stored, 4 gives 6 by Substraction and 2.5 by
// Division. The stored operand is left unchanged.
float NVMapMathOperations::calculate(float right) const {
    switch (operation) {
        case Operations::Substraction:
            return leftHandOpeand - right;
        case Operations::Multiplication:
            return leftHandOpeand * right;
        case Operations::Division:
            return leftHandOpeand / right;
        default:
            return leftHandOpeand + right;
    }
}

void NVMapMathOperations::describe(engine::TypeBuilder<NVMapMathOperations>& type) {
    type.base<KXModifierPos>()
        .field("leftHandOpeand", &NVMapMathOperations::leftHandOpeand)
        .field("operation", &NVMapMathOperations::operation);
}
ENGINE_REGISTER(NVMapMathOperations);

Value NVMapStorageSingleData::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Store:
            data_ = payload;
            return {};
        case In::Get:
            return data_;
        default:
            // Sending does not empty the store, so the same payload can go out again.
            return fireTrigger(Out::Data, data_);
    }
}
ENGINE_REGISTER(NVMapStorageSingleData);

}  // namespace quillon
