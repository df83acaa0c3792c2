#pragma once

#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// A gate in a wire.
class NVControllableConnection : public KXModifierPos {
public:
    enum class In { Pass, Open, Close, Branch };
    enum class Out { Passed, Blocked };

    bool Enabled = true;  ///< It is open.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVControllableConnection>& type);
};

/// Pulls a value through one output, and sends it on through the other.
class NVMapFireResult : public KXModifierPos {
public:
    enum class Out { Ask, Answer };

    Value handleInput(int port, const Value& payload) override;
};

/// Forwards its inputs to one of several nodes, or once to all of them.
class NVSlotfulSelector : public KXModifierPos {
public:
    static constexpr int SELECT_INDEX = 12573;
    static constexpr int NEXT_INPUT_TO_ALL = 12574;

    std::vector<Ref<SlotfulComponent>> slotfuls;
    /// A negative k sends the next input to all, and then selects -1 - k.
    int selectedSlotful = 0;
    int inputSlotOffset = 0;  ///< Moves the two ports above, for a selector behind a selector.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVSlotfulSelector>& type);
};

/// Stands in for another node.
class NVSlotfulShortcut : public KXModifierPos {
public:
    Ref<SlotfulComponent> slotful;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVSlotfulShortcut>& type);
};

}  // namespace quillon
