#pragma once

#include <mutex>

#include "foundation/core.hpp"

namespace quillon::Norvak::Threading {

/// Functions that the main thread calls once a frame, each until it answers true.
class EventQueue {
public:
    /// Only the main thread may ask for it.
    static EventQueue& MainEventQueue();
    static void EnsureMainEventQueue();

    /// From any thread. It is first called in the next pass, and dropped once its owner is gone.
    void AddAction(Callback<bool()> function);
    /// The same for work that is done after one call.
    void post(Callback<> work);

    void TriggerEvents();

private:
    std::mutex subroutineLock_;
    std::vector<Callback<bool()>> tempSubroutines_;
    std::vector<Callback<bool()>> subroutines_;
};

/// A listener that a service may call from any thread, and that calls `result` in a later pass of
/// the main queue. None gives none.
Callback<void(bool)> onMainThread(Callback<void(bool)> result);

/// Pumps the main queue, also while the game is paused. It makes itself; do not place one.
class MainEventQueueHandler : public engine::Component {
public:
    static Ref<MainEventQueueHandler> Shared();
    static void EnsureShared();

    const std::shared_ptr<EventQueue>& Queue() const { return queue_; }

private:
    void whenStarted() override;
    void eachFrame() override;

    std::shared_ptr<EventQueue> queue_ = std::make_shared<EventQueue>();
};

}  // namespace quillon::Norvak::Threading
