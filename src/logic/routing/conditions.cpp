/*
 * Three nodes that choose an output from the numbers sent to them. The counter compares its
 * running count with a target, the comparison tests incoming numbers against a base, and the
 * switch turns a number into a band whose index is the output port. Each keeps its state between
 * inputs, so the same input can give another result later. A new base or a newly stored payload
 * fires nothing by itself; it takes effect with the next number.
 */
#include "logic/routing/conditions.hpp"

#include <cmath>

namespace quillon {

Value KXTiggerCounter::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Increment:
            ++count;
            break;
        case In::Decrement:
            --count;
            break;
        case In::Set:
            count = engine::floorToInt(payload.asFloat());
            break;
        // An explicit test fires even in silent mode, which holds back only the tests that follow
        // a change of the count.
        case In::Test:
            fireIfSatisfied();
            return {};
        default:
            return {};
    }
    if (!silentMode) {
        fireIfSatisfied();
    }
    return {};
}

// One of the two outputs fires on every test, with the count as payload. With a target of 3 and
// Greater, a count of 3 goes to NotSatisfied and 4 to Satisfied.
void KXTiggerCounter::fireIfSatisfied() {
    const auto report = [this](bool satisfied) {
        fireTrigger(satisfied ? Out::Satisfied : Out::NotSatisfied, count);
    };
    switch (comparison) {
        case Comparison::Equals:
            return report(count == targetCount);
        case Comparison::Greater:
            return report(count > targetCount);
        case Comparison::Smaller:
            return report(count < targetCount);
    }
}

void KXTiggerCounter::describe(engine::TypeBuilder<KXTiggerCounter>& type) {
    type.base<KXModifierPos>()
        .field("comparison", &KXTiggerCounter::comparison)
        .field("count", &KXTiggerCounter::count)
        .field("targetCount", &KXTiggerCounter::targetCount)
        .field("silentMode", &KXTiggerCounter::silentMode);
}
ENGINE_REGISTER(KXTiggerCounter);

bool KXFloatComparison::isSatisfied() const {
    return mode & Greater ? incomingValue > baseNumber : incomingValue < baseNumber;
}

Value KXFloatComparison::handleInput(int port, const Value& payload) {
    const auto input = static_cast<In>(port);
    if (input == In::SetBase) {
        baseNumber = payload.asFloat();
        return {};
    }
    // The previous number is tested against the present base, so this must come before
    // incomingValue is overwritten. With Greater and a base of 0.5, going from 0.2 to 0.7 changes
    // the answer, and going on to 0.9 does not.
    const bool wasSatisfied = isSatisfied();
    incomingValue = payload.asFloat();
    if (!(mode & FireOnEveryInput) && isSatisfied() == wasSatisfied) {
        return {};
    }
    if (input == In::TestBothWays) {
        return fireTrigger(isSatisfied() ? Out::Satisfied : Out::NotSatisfied, payload);
    }
    // A plain test is silent when the answer is no, even if that answer has just changed.
    if (isSatisfied()) {
        fireTrigger(Out::Satisfied, payload);
    }
    return {};
}

void KXFloatComparison::describe(engine::TypeBuilder<KXFloatComparison>& type) {
    type.base<KXModifierPos>()
        .field("mode", &KXFloatComparison::mode)
        .field("baseNumber", &KXFloatComparison::baseNumber)
        .field("incomingValue", &KXFloatComparison::incomingValue);
}
ENGINE_REGISTER(KXFloatComparison);

// Band k covers minValue + k * step up to, but not including, the next band. With 4 slots, a step
// of 1 and a minimum of 0, 2.7 gives 2, 4.0 gives aboveOutput and -0.1 gives belowOutput. The
// range is checked on the float, before the cast to int.
int NVMapSwitch::getIndexFromValue(float value) const {
    const float band = std::floor((value - minValue) * oneOverStep);
    if (band >= slotCount) {
        return aboveOutput;
    }
    return band >= 0 ? static_cast<int>(band) : belowOutput;
}

Value NVMapSwitch::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Store:
            data_ = payload;
            break;
        case In::Route:
            // lastIndex_ starts at -1, which no number maps to, so the first number always fires.
            // With the default bands and fireOnlyOnChange, 1.2 and then 1.9 both give 1, and the
            // second is dropped.
            if (const int index = getIndexFromValue(payload.asFloat());
                !fireOnlyOnChange || index != lastIndex_) {
                lastIndex_ = index;
                fireTrigger(index, data_);
            }
            break;
    }
    return {};
}

void NVMapSwitch::describe(engine::TypeBuilder<NVMapSwitch>& type) {
    type.base<KXModifierPos>()
        .field("slotCount", &NVMapSwitch::slotCount)
        .field("oneOverStep", &NVMapSwitch::oneOverStep)
        .field("minValue", &NVMapSwitch::minValue)
        .field("fireOnlyOnChange", &NVMapSwitch::fireOnlyOnChange);
}
ENGINE_REGISTER(NVMapSwitch);

}  // namespace quillon
