/*
 * Records the inputs that reach a node and turns the record into one line of text that a test can
 * compare. `listenTo` wires a node's outputs to a new probe, and `heard` reads and empties what
 * came.
 */
#include "support/game/probe.hpp"

namespace quillon {

Value Probe::handleInput(int port, const Value& payload) {
    inputs.emplace_back(port, payload);
    return answer ? Value(*answer) : Value();
}

std::string Probe::heard() {
    std::vector<std::string> words;
    for (const auto& [port, payload] : std::exchange(inputs, {})) {
        // Text "on" at port 2 and then an object at port 3 read as "2:on 3".
        const bool plain =
            payload.kind() == Value::Kind::Number || payload.kind() == Value::Kind::Text;
        words.push_back(plain ? fmt::format("{}:{}", port, payload.toString())
                              : fmt::to_string(port));
    }
    return fmt::to_string(fmt::join(words, " "));
}

void Probe::describe(engine::TypeBuilder<Probe>& type) {
    type.base<KXModifierPos>().field("answer", &Probe::answer);
}
ENGINE_REGISTER(Probe);

Ref<Probe> listenTo(SlotfulComponent* node, std::initializer_list<int> outputs) {
    const auto probe = engine::createObject("Probe")->addComponent<Probe>();
    for (const int output : outputs) {
        // Output and input share a number, so the port in `heard` names the output that fired.
        node->wires.push_back({probe, output, output});
    }
    return probe;
}

}  // namespace quillon
