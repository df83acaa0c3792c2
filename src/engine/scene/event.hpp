#pragma once

#include <memory>
#include <vector>

#include "engine/scene/callback.hpp"

namespace engine {

/// The part of an Event that does not depend on its arguments.
class EventBase {
public:
    EventBase();
    EventBase(const EventBase&);
    EventBase& operator=(const EventBase&);
    ~EventBase();

    /// No listener is left that would be called.
    bool empty() const;
    void clear();
    void removeAllOf(const Object& owner);

protected:
    void addListener(const CallbackBase& listener);
    void removeListener(const CallbackBase& listener);
    void forEachListener(FunctionRef<void(const CallbackBase&)> call) const;

private:
    /// Replaced, never changed, so that firing needs no copy.
    std::shared_ptr<const std::vector<CallbackBase>> listeners_;
};

/// A list of listeners. Firing calls those that were there when it began, in the order added, so
/// a listener may add, remove, clear or fire again. Listeners whose owner is gone drop out.
template <class... Args>
class Event : public EventBase {
public:
    using Listener = Callback<void(Args...)>;

    /// Answers the listener, by which a lambda can be removed again.
    Listener add(Listener listener) {
        addListener(listener);
        return listener;
    }
    /// Removes the last equal listener: `remove(bind(&Class::method))` undoes its `add`.
    void remove(const Listener& listener) { removeListener(listener); }

    void operator()(Args... args) const {
        forEachListener([&](const CallbackBase& listener) { Listener::invoke(listener, args...); });
    }
};

}  // namespace engine
