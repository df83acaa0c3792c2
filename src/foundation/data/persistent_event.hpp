#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/core.hpp"

namespace quillon::Norvak::Events {

/// An event stored as targets and the names of their described methods.
/// Authored as a list of {target, methodName}.
class PersistentEventBase {
public:
    struct Callback {
        Ref<engine::Object> target;
        std::string methodName;

        static void describe(engine::TypeBuilder<Callback>& type);
    };

    std::vector<Callback> callbacks;

    virtual ~PersistentEventBase() = default;
    virtual std::vector<Value::Kind> argumentTypes() const = 0;

    /// Throws at a target that is gone, or a method that is missing or takes other arguments.
    void invoke(std::span<const Value> arguments) const;

    void readFrom(const engine::Node& node, engine::Reader& reader) {
        reader.read(node, callbacks);
    }
    void copyFrom(const PersistentEventBase& other, engine::Relinker& relinker);
};

class PersistentEventWithInteger : public PersistentEventBase {
public:
    std::vector<Value::Kind> argumentTypes() const override { return {Value::Kind::Number}; }
};

}  // namespace quillon::Norvak::Events
