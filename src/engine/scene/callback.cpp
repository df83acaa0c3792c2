/*
 * Counts the holders of a callback's shared Target: copies add one, moves hand theirs over, and
 * the last to go deletes it.
 */
#include "engine/scene/callback.hpp"

namespace engine {

CallbackBase::Target::Target() = default;
CallbackBase::Target::~Target() = default;

CallbackBase::CallbackBase(const CallbackBase& other) noexcept : target_(other.target_) {
    if (target_) {
        // Relaxed is enough, as `other` already keeps the target alive.
        target_->holders.fetch_add(1, std::memory_order_relaxed);
    }
}

CallbackBase::CallbackBase(CallbackBase&& other) noexcept
    : target_(std::exchange(other.target_, nullptr)) {}

CallbackBase& CallbackBase::operator=(const CallbackBase& other) noexcept {
    return *this = CallbackBase(other);
}

CallbackBase& CallbackBase::operator=(CallbackBase&& other) noexcept {
    // The old target is let go only when `taken` dies, after `target_` has its new value;
    // assigning to itself changes nothing.
    CallbackBase taken(std::move(other));
    std::swap(target_, taken.target_);
    return *this;
}

CallbackBase::~CallbackBase() {
    if (target_ && target_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete target_;
    }
}

bool CallbackBase::sameAs(const CallbackBase& other) const {
    if (target_ == other.target_) {
        return true;
    }
    // Lambdas have an all-zero key, so two of one owner are not equal.
    return owner() && owner() == other.owner() && target_->method != MethodKey{} &&
           target_->method == other.target_->method;
}

}  // namespace engine
