#pragma once

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.hpp"

namespace engine {

/// The bytes of a pointer to a member function, by which two bindings of one method are equal.
using MethodKey = std::array<std::size_t, 2>;

template <class Method>
MethodKey toMethodKey(Method method) {
    static_assert(sizeof(Method) == sizeof(MethodKey));
    MethodKey key;
    std::memcpy(&key, &method, sizeof key);
    return key;
}

template <class Method>
Method fromMethodKey(const MethodKey& key) {
    Method method;
    std::memcpy(&method, &key, sizeof method);
    return method;
}

/// A function with its owner, as Object::bind answers it. Store it as a Callback.
template <class F>
struct Bound {
    RefBase owner;
    F function;
    MethodKey method{};
};

/// The part of a Callback that does not depend on its signature.
class CallbackBase {
public:
    CallbackBase() = default;
    CallbackBase(const CallbackBase& other) noexcept;
    CallbackBase(CallbackBase&& other) noexcept;
    CallbackBase& operator=(const CallbackBase& other) noexcept;
    CallbackBase& operator=(CallbackBase&& other) noexcept;
    ~CallbackBase();

    /// There is a function, and its owner, if it has one, is alive.
    explicit operator bool() const { return target_ && !target_->owner.expired(); }
    /// Copies of one callback, or the same method bound to the same owner.
    bool sameAs(const CallbackBase& other) const;
    Object* owner() const { return target_ ? target_->owner.asObject() : nullptr; }

protected:
    struct Target {
        Target();
        virtual ~Target();

        RefBase owner;
        MethodKey method{};
        std::atomic<int> holders = 1;
    };

    Target* target_ = nullptr;

    template <class Signature>
    friend class Callback;
};

template <class F, class R, class... Args>
concept CallableAs = std::is_invocable_r_v<R, F&, Args...> || std::is_invocable_r_v<R, F&>;

template <class Signature = void()>
class Callback;

/// A stored function. Make one with `bind(&Class::method)` or `bind([this] {...})`, and it is
/// skipped once its owner is gone. A bare lambda has no owner, so it must capture only values and
/// Refs. The function may leave out all of the arguments.
///
/// Calling one that is empty or skipped does nothing and answers `R{}`. It may be replaced or
/// dropped while it runs. Copies share the function.
template <class R, class... Args>
class Callback<R(Args...)> : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<F, Callback> && CallableAs<F, R, Args...>)
    Callback(F function) {
        if constexpr (std::is_base_of_v<CallbackBase, F>) {
            if (!function) {
                return;
            }
        }
        target_ = new Holder<F>(std::move(function));
    }

    template <class F>
        requires CallableAs<F, R, Args...>
    Callback(Bound<F> bound) {
        target_ = new Holder<F>(std::move(bound.function));
        target_->owner = std::move(bound.owner);
        target_->method = bound.method;
    }

    R operator()(Args... args) const { return invoke(*this, std::forward<Args>(args)...); }

    /// Calls a callback of this signature that is kept without its type.
    static R invoke(CallbackBase callback, Args... args) {
        if (!callback) {
            return R();
        }
        return static_cast<Typed*>(callback.target_)->call(std::forward<Args>(args)...);
    }

private:
    struct Typed : Target {
        virtual R call(Args... args) = 0;
    };

    template <class F>
    struct Holder final : Typed {
        explicit Holder(F&& held) : function(std::move(held)) {}

        R call([[maybe_unused]] Args... args) override {
            if constexpr (std::is_invocable_r_v<R, F&, Args...>) {
                return static_cast<R>(function(std::forward<Args>(args)...));
            } else {
                return static_cast<R>(function());
            }
        }

        F function;
    };
};

template <class Signature>
class FunctionRef;

/// A borrowed function, for parameters that are called before the callee returns.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<F, FunctionRef> && std::is_invocable_r_v<R, const F&, Args...>)
    FunctionRef(const F& function)
        : function_(&function), call_([](const void* borrowed, Args... args) {
              return static_cast<R>(
                  (*static_cast<const F*>(borrowed))(std::forward<Args>(args)...));
          }) {}

    R operator()(Args... args) const { return call_(function_, std::forward<Args>(args)...); }

private:
    const void* function_;
    R (*call_)(const void*, Args...);
};

}  // namespace engine
