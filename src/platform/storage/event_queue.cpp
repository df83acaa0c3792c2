/*
 * Collects functions from any thread and runs them on the main one, once a frame, through a shared
 * component that owns the queue. New functions wait in a list guarded by the lock, and each pass
 * moves them to a second list that only the pass touches.
 */
#include "platform/storage/event_queue.hpp"

#include "foundation/collections/common_collections.hpp"
#include "platform/singleton.hpp"

namespace quillon::Norvak::Threading {

EventQueue& EventQueue::MainEventQueue() {
    return *MainEventQueueHandler::Shared()->Queue();
}

void EventQueue::EnsureMainEventQueue() {
    MainEventQueueHandler::EnsureShared();
}

void EventQueue::AddAction(Callback<bool()> function) {
    const std::lock_guard lock(subroutineLock_);
    tempSubroutines_.push_back(std::move(function));
}

void EventQueue::post(Callback<> work) {
    AddAction([work = std::move(work)] {
        work();
        return true;
    });
}

void EventQueue::TriggerEvents() {
    {
        // The lock covers only the handover. The functions run without it, so they can add further
        // actions, which wait for the next pass.
        const std::lock_guard lock(subroutineLock_);
        subroutines_.insert(subroutines_.end(), tempSubroutines_.begin(), tempSubroutines_.end());
        tempSubroutines_.clear();
    }
    for (int index = 0; index < std::ssize(subroutines_);) {
        // One that fails is dropped: it would fail in every frame, and hold up those behind it.
        bool done = true;
        const Callback<bool()> function = subroutines_[index];
        // `done` keeps its initial true when the call throws, and an empty function counts as done
        // too.
        engine::guarded(function.owner(), [&] { done = !function || function(); });
        if (done) {
            // The index stays, as another function now occupies this slot.
            CommonCollections::FastRemoveAt(subroutines_, index);
        } else {
            ++index;
        }
    }
}

Callback<void(bool)> onMainThread(Callback<void(bool)> result) {
    if (!result) {
        return {};
    }
    // The queue is looked up now and captured, so the listener needs no main-thread lookup when a
    // service calls it.
    return [queue = MainEventQueueHandler::Shared()->Queue(), result](bool answer) {
        queue->post([result, answer] { result(answer); });
    };
}

ENGINE_REGISTER(MainEventQueueHandler);

Ref<MainEventQueueHandler> MainEventQueueHandler::Shared() {
    return findOrCreateShared<MainEventQueueHandler>("main event queue");
}

void MainEventQueueHandler::EnsureShared() {
    Shared();
}

void MainEventQueueHandler::whenStarted() {
    if (sharedRef<MainEventQueueHandler>() != this) {
        throw std::logic_error(
            "Norvak.Threading.MainEventQueueHandler behaviour should not be used directly. Use "
            "Norvak.Threading.EventQueue.MainEventQueue instead.");
    }
}

void MainEventQueueHandler::eachFrame() {
    queue_->TriggerEvents();
}

}  // namespace quillon::Norvak::Threading
