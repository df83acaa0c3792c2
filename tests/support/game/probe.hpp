#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/graph/modifiers.hpp"
#include "support/engine_test.hpp"

namespace quillon {

/// A node that takes note of what reaches it, and answers `answer`.
class Probe : public KXModifierPos {
public:
    std::vector<std::pair<int, Value>> inputs;
    std::optional<float> answer;

    Value handleInput(int port, const Value& payload) override;
    /// What came since the last call, as "port:payload" words. Objects are left out.
    std::string heard();

    static void describe(engine::TypeBuilder<Probe>& type);
};

/// Sends an input as a wire would.
inline Value send(NVISlotful* node, Port input, const Value& payload = {}) {
    return node->handleInput(input.number, payload);
}

/// Wires each of those outputs to the input of the same number of a new probe.
Ref<Probe> listenTo(SlotfulComponent* node, std::initializer_list<int> outputs);

}  // namespace quillon
