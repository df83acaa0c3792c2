#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Counts, and tests its count against a target.
class KXTiggerCounter : public KXModifierPos {
public:
    enum class In { Increment, Decrement, Set, Test };
    enum class Out { Satisfied, NotSatisfied };
    enum class Comparison { Equals, Greater, Smaller };

    Comparison comparison = Comparison::Equals;
    int count = 0;
    int targetCount = 0;
    bool silentMode = false;  ///< Tests only when asked to.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXTiggerCounter>& type);

private:
    void fireIfSatisfied();
};

/// Tests numbers against a base. Equality never satisfies it.
class KXFloatComparison : public KXModifierPos {
public:
    enum class In { Test, SetBase, TestBothWays };
    enum class Out { Satisfied, NotSatisfied };
    enum Mode : int {
        Greater = 1,           ///< Otherwise smaller.
        FireOnEveryInput = 2,  ///< Otherwise only when the answer changes.
    };

    Mode mode = static_cast<Mode>(Greater | FireOnEveryInput);
    float baseNumber = 0.5f;
    float incomingValue = 0;

    bool isSatisfied() const;
    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXFloatComparison>& type);
};

/// Sends a stored payload out by the band in which a number lies.
class NVMapSwitch : public KXModifierPos {
public:
    enum class In { Route = 4, Store = 5 };
    static constexpr int belowOutput = 1001;
    static constexpr int aboveOutput = 1002;

    int slotCount = 4;
    float oneOverStep = 1;
    float minValue = 0;
    bool fireOnlyOnChange = false;

    float step() const { return 1 / oneOverStep; }
    float maxValue() const { return minValue + step() * slotCount; }
    int getIndexFromValue(float value) const;
    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapSwitch>& type);

private:
    Value data_;
    int lastIndex_ = -1;
};

}  // namespace quillon
