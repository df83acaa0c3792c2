#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/fwd.hpp"

namespace engine {

/// What a Ref points at. It outlives its object for as long as any Ref is left.
struct Anchor {
    Object* object = nullptr;
    std::atomic<int> holders = 1;  ///< The object itself, and every Ref.
};

/// The part of a Ref that does not depend on its type.
class RefBase {
public:
    RefBase() = default;
    RefBase(const Object* object, const void* target);
    RefBase(const RefBase& other) noexcept;
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other) noexcept;
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    /// The whole object, also behind an interface; none when it is gone.
    Object* asObject() const { return anchor_ ? anchor_->object : nullptr; }
    /// It had a target, which has been destroyed.
    bool expired() const { return anchor_ && !anchor_->object; }
    void reset() { *this = RefBase(); }
    /// The same view of `twin`, which must be of the same class as the present target.
    RefBase rebasedOn(const Object& twin) const;

protected:
    void* address() const { return anchor_ && anchor_->object ? target_ : nullptr; }
    void* checkedAddress() const {
        if (!anchor_ || !anchor_->object) {
            throwMissing();
        }
        return target_;
    }

private:
    [[noreturn]] void throwMissing() const;

    Anchor* anchor_ = nullptr;
    void* target_ = nullptr;
};

/// A weak handle to an Object, or to an interface that one implements.
///
/// It reads as a plain pointer that turns null when the target is destroyed, so it tests and
/// compares as one. Following a null one throws. `T` may be incomplete until a Ref is made from
/// it. Other threads may copy and drop Refs, but not follow them. As all dead Refs are equal, key
/// maps by Object::instanceId instead.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(objectOf(target), target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other.asObject(), static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(address()); }
    operator T*() const { return get(); }
    T* operator->() const { return static_cast<T*>(checkedAddress()); }
    T& operator*() const { return *operator->(); }

    /// The same object as another class or interface; none when it is not one.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(get());
    }

private:
    static const Object* objectOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const std::conditional_t<true, Object, T>*>(target);
        }
    }
};

}  // namespace engine
