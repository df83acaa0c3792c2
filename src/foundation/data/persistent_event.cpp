/*
 * Runs the stored callbacks in list order, finding each method by name on its target at the moment
 * of the call.
 */
#include "foundation/data/persistent_event.hpp"

#include <stdexcept>

namespace quillon::Norvak::Events {

void PersistentEventBase::invoke(std::span<const Value> arguments) const {
    for (const Callback& callback : callbacks) {
        engine::Object& target = *callback.target;
        const auto method =
            target.typeInfo().findMethod(engine::TypeInfo::addressOf(target), callback.methodName);
        // Compares the number of arguments, not their kinds. The check is made just before each
        // call, so the callbacks ahead of an unfitting one have already run when this throws.
        if (!method || method.member->argumentCount != std::ssize(argumentTypes())) {
            throw std::logic_error(fmt::format("{} has no fitting method \"{}\"", target.logName(),
                                               callback.methodName));
        }
        engine::callMethod(target, callback.methodName, arguments);
    }
}

void PersistentEventBase::copyFrom(const PersistentEventBase& other, engine::Relinker& relinker) {
    engine::copyValue(callbacks, other.callbacks, relinker);
}

void PersistentEventBase::Callback::describe(engine::TypeBuilder<Callback>& type) {
    type.field("target", &Callback::target).field("methodName", &Callback::methodName);
}

}  // namespace quillon::Norvak::Events
