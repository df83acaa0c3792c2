#pragma once

#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A variable.
class NVMapFloat : public KXModifierPos {
public:
    enum class In { Send, Set, Add, Subtract, Increment, Get };
    enum class Out { Sent, Value };

    float value = 0;

    Value handleInput(int port, const Value& payload) override;
    std::string IconGizmoName() const override { return "float"; }
    static void describe(engine::TypeBuilder<NVMapFloat>& type);
};

/// A variable that is saved with the level. Its authored value is announced on the level's third
/// frame; a restored one as the level settles, before its first.
class NVMapPersistentFloat : public NVMapFloat, public KXStatefulInterface {
public:
    void init(KXMap&) override { announceSoon(); }
    SavedState State() const override { return {value}; }
    void setState(const SavedState& state) override;
    void passOnRestored() override;

private:
    void eachFrame() override;
    void announceSoon();

    int updateCount_ = 0;
    bool restored_ = false;
};

/// Keeps a number between two limits. The lower one is tested first.
class NVMapClamp : public KXModifierPos {
public:
    enum class In { Send, SetLower, SetUpper, Get };
    enum class Out { Result };

    float lowerLimit = 0;
    float upperLimit = 1;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapClamp>& type);
};

/// Combines a stored left operand with the number that comes in.
class NVMapMathOperations : public KXModifierPos {
public:
    enum class In { Calculate, SetLeft, SendLeft };
    enum class Out { Result };
    enum class Operations { Addition, Substraction, Multiplication, Division };

    float leftHandOpeand = 1;
    Operations operation = Operations::Addition;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapMathOperations>& type);

private:
    float calculate(float right) const;
};

/// Keeps one payload of any kind.
class NVMapStorageSingleData : public KXModifierPos {
public:
    enum class In { Store, Send, Get };
    enum class Out { Data };

    Value handleInput(int port, const Value& payload) override;

private:
    Value data_;
};

}  // namespace quillon
