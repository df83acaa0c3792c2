/*
 * Keeps listeners in a list that is shared and never edited in place. Adding and removing build a
 * new list through `liveCopy`, which drops listeners whose owner is gone, and put it in place of
 * the old one. A firing under way keeps the list it began with.
 */
#include "engine/scene/event.hpp"

#include <algorithm>

namespace engine {

namespace {

using Listeners = std::vector<CallbackBase>;

bool isLive(const CallbackBase& listener) {
    return static_cast<bool>(listener);
}

// No list yet counts as an empty one. The extra place is for the listener that `addListener`
// appends.
std::shared_ptr<Listeners> liveCopy(const std::shared_ptr<const Listeners>& listeners) {
    auto copy = std::make_shared<Listeners>();
    if (listeners) {
        copy->reserve(listeners->size() + 1);
        std::ranges::copy_if(*listeners, std::back_inserter(*copy), isLive);
    }
    return copy;
}

}  // namespace

EventBase::EventBase() = default;
// Both events share one list until either is changed, which leaves the other's alone.
EventBase::EventBase(const EventBase&) = default;
EventBase& EventBase::operator=(const EventBase&) = default;
EventBase::~EventBase() = default;

bool EventBase::empty() const {
    return !listeners_ || std::ranges::none_of(*listeners_, isLive);
}

void EventBase::clear() {
    listeners_.reset();
}

void EventBase::removeAllOf(const Object& owner) {
    auto kept = liveCopy(listeners_);
    std::erase_if(*kept, [&](const CallbackBase& listener) { return listener.owner() == &owner; });
    listeners_ = std::move(kept);
}

void EventBase::addListener(const CallbackBase& listener) {
    auto grown = liveCopy(listeners_);
    grown->push_back(listener);
    listeners_ = std::move(grown);
}

void EventBase::removeListener(const CallbackBase& listener) {
    auto kept = liveCopy(listeners_);
    const auto found = std::find_if(kept->rbegin(), kept->rend(), [&](const CallbackBase& each) {
        return each.sameAs(listener);
    });
    if (found != kept->rend()) {
        // A reverse iterator's `base` lies one past its element, hence the `next`. For A, B, A,
        // removing A finds the last, erases index 2 and leaves A, B.
        kept->erase(std::next(found).base());
    }
    listeners_ = std::move(kept);
}

void EventBase::forEachListener(FunctionRef<void(const CallbackBase&)> call) const {
    // The copied pointer keeps the list alive even if a listener clears the event.
    if (const auto snapshot = listeners_) {
        for (const CallbackBase& listener : *snapshot) {
            call(listener);
        }
    }
}

}  // namespace engine
