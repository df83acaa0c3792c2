#include "engine/scene/scheduler.hpp"

#include <algorithm>

#include "engine/runtime/log.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/prefetch.hpp"

namespace engine {

namespace {
constexpr int noFrame = -1;
}  // namespace

void Scheduler::enlist(Component& component) {
    const int passed =
        component.ignoredHooks_ | component.listedHooks_ | (component.started_ ? hooks::start : 0);
    for (List* list : lists_) {
        if ((passed & list->hook) == 0) {
            component.listedHooks_ |= list->hook;
            list->members.push_back(&component);
            list->grown = true;
        }
    }
}

void Scheduler::forgetEnded() {
    for (List* list : lists_) {
        std::erase_if(list->members, [](const Component* member) { return member->ended_; });
    }
}

void Scheduler::startWaiting() {
    std::vector<Component*>& waiting = starting_.members;
    while (!waiting.empty()) {
        std::ranges::sort(waiting, {}, &Component::instanceId);
        const std::size_t count = waiting.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *waiting[i];
            component.listedHooks_ &= ~hooks::start;
            if (component.running_ && !component.started_) {
                component.started_ = true;
                guarded(&component, [&] { component.whenStarted(); });
            }
        }
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

template <void (Component::*callback)()>
void Scheduler::run(List& list, int skippedFrame) {
    const std::uint8_t hook = list.hook;
    const auto belongs = [hook](const Component& component) {
        return component.running_ && (component.ignoredHooks_ & hook) == 0;
    };

    const std::size_t count = list.members.size();
    bool someLeft = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + lookAhead < count) {
            __builtin_prefetch(list.members[i + lookAhead]);
            __builtin_prefetch(&list.members[i + lookAhead]->running_);
        }
        Component& component = *list.members[i];
        if (!belongs(component)) {
            someLeft = true;
        } else if (component.started_ && component.createdFrame_ != skippedFrame) {
            try {
                (component.*callback)();
            } catch (...) {
                guarded(&component, [] { throw; });
            }
        }
    }

    if (someLeft) {
        std::erase_if(list.members, [&](Component* member) {
            if (!belongs(*member)) {
                member->listedHooks_ &= ~hook;
            }
            return !belongs(*member);
        });
    }
}

void Scheduler::runPhysicsStep() {
    startWaiting();
    run<&Component::eachPhysicsStep>(stepping_, noFrame);
}

void Scheduler::runFrame() {
    startWaiting();
    run<&Component::eachFrame>(framing_, time::frameCount());
}

void Scheduler::runAfterFrame() {
    startWaiting();
    if (std::exchange(afterFraming_.grown, false) &&
        !std::ranges::is_sorted(afterFraming_.members, {}, &Component::afterFrameOrder)) {
        std::ranges::stable_sort(afterFraming_.members, {}, &Component::afterFrameOrder);
    }
    run<&Component::afterFrame>(afterFraming_, time::frameCount());
}

void Scheduler::runGui() {
    run<&Component::drawGui>(drawingGui_, time::frameCount());
}

}  // namespace engine
