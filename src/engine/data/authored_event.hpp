#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/data/type_info.hpp"
#include "engine/scene/event.hpp"

namespace engine {

/// The calls that a template wires to an event. Each is `[target, method]` or
/// `[target, method, argument]`; one alone needs no list round it. An object as the target stands
/// for the first of itself and its components that has the method. Without an argument of its own,
/// a call is handed the event's.
class AuthoredCalls {
public:
    struct Call {
        Ref<Object> target;
        std::string method;
        Value argument;
        bool hasArgument = false;
    };

    std::vector<Call> calls;

    /// Targets that are gone are passed over.
    void invoke(std::span<const Value> arguments = {}) const;

    void readFrom(const Node& node, Reader& reader);
    void copyFrom(const AuthoredCalls& other, Relinker& relinker);
};

/// An Event that can also be a described field. The authored calls come before the listeners.
template <class... Args>
class AuthoredEvent : public Event<Args...> {
public:
    AuthoredCalls authored;

    void operator()(Args... args) const {
        if (!authored.calls.empty()) {
            authored.invoke(std::array<Value, sizeof...(Args)>{Value::from(args)...});
        }
        Event<Args...>::operator()(args...);
    }
    bool empty() const { return authored.calls.empty() && Event<Args...>::empty(); }

    void readFrom(const Node& node, Reader& reader) { authored.readFrom(node, reader); }
    void copyFrom(const AuthoredEvent& other, Relinker& relinker) {
        authored.copyFrom(other.authored, relinker);
    }
};

}  // namespace engine
