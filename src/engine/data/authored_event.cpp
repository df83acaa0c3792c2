/*
 * Resolves the calls that a template wires to an event while the template is read, so that an
 * unknown method fails there and not when the event fires. `readFrom` builds the list, `copyFrom`
 * passes a copy's references through the relinker, and `invoke` makes the calls in list order.
 */
#include "engine/data/authored_event.hpp"

#include "engine/core.hpp"

namespace engine {

namespace {

Object* receiverOf(Object& target, std::string_view method) {
    if (hasMethod(target, method)) {
        return &target;
    }
    if (const auto* object = dynamic_cast<SceneObject*>(&target)) {
        for (Component* component : object->allComponents()) {
            if (hasMethod(*component, method)) {
                return component;
            }
        }
    }
    return nullptr;
}

/// For a method that takes any Value, the argument is whatever it looks like.
Value readLooseArgument(const Node& node, Reader& reader) {
    if (node.isList()) {
        return reader.read<Vec3>(node);
    }
    if (node.isNumber()) {
        return node.number();
    }
    if (node.text() == "true" || node.text() == "false") {
        return node.boolean();
    }
    return node.isNull() ? Value() : Value(node.text());
}

// The target stored is the receiver found here, perhaps a component of the object named, so
// `invoke` has no search to do.
AuthoredCalls::Call readCall(const Node& node, Reader& reader) {
    const std::vector<Node>& parts = node.items();
    if (parts.size() < 2 || parts.size() > 3) {
        node.fail("expected [target, method] or [target, method, argument]");
    }
    const auto named = reader.read<Ref<Object>>(parts[0]);
    const std::string& name = parts[1].text();
    Object* target = named ? receiverOf(*named, name) : nullptr;
    if (!target) {
        node.fail(fmt::format("'{}' has no method '{}'", parts[0].text(), name));
    }

    AuthoredCalls::Call call{target, name};
    if (parts.size() == 3) {
        // `receiverOf` has just found this method on the target, so there is a `member` to follow.
        const MethodInfo& method =
            *target->typeInfo().findMethod(TypeInfo::addressOf(*target), name).member;
        if (method.argumentCount != 1) {
            node.fail(fmt::format("'{}' does not take one argument", name));
        }
        // Without a reader of the method's own, `[0, 1, 0]` becomes a Vec3, `2` a number and
        // `true` a boolean.
        call.argument =
            (method.readArgument ? method.readArgument : readLooseArgument)(parts[2], reader);
        call.hasArgument = true;
    }
    return call;
}

}  // namespace

void AuthoredCalls::invoke(std::span<const Value> arguments) const {
    // By index, as a call may change the list.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (const Call& call = calls[i]; call.target) {
            callMethod(*call.target, call.method,
                       call.hasArgument ? std::span(&call.argument, 1) : arguments);
        }
    }
}

void AuthoredCalls::readFrom(const Node& node, Reader& reader) {
    calls.clear();
    // `[lamp, toggle]` begins with a plain item and is one call; `[[lamp, toggle], [door, open]]`
    // begins with a list and is two. An empty list leaves no calls.
    if (!node.items().empty() && !node.items().front().isList()) {
        calls.push_back(readCall(node, reader));
        return;
    }
    for (const Node& item : node.items()) {
        calls.push_back(readCall(item, reader));
    }
}

void AuthoredCalls::copyFrom(const AuthoredCalls& other, Relinker& relinker) {
    calls = other.calls;
    for (Call& call : calls) {
        relinker.relink(call.target, call.target);
        // An object passed as the argument needs relinking just as the target does.
        if (Ref<Object> argument = call.argument.tryObject<Object>()) {
            relinker.relink(argument, argument);
            call.argument = argument;
        }
    }
}

}  // namespace engine
