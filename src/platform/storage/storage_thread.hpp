#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

#include "foundation/core.hpp"

namespace quillon {

/// Does slow file work in the background, one action at a time and in order. It finishes what is
/// queued before it ends, so no save is lost on quit.
class DataListThread : public engine::Component {
public:
    /// Must carry all that it needs by value: it may not touch the scene or the stores.
    using Action = std::function<void()>;

    ~DataListThread() override;

    static Ref<DataListThread> shared();
    static void AddAction(Action action);
    /// Waits until everything queued so far has run.
    static void Flush();

    void addAction(Action action);

private:
    void whenCreated() override;
    void whenDestroyed() override;

    void initThread();
    void releaseThread();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::queue<Action> queue_;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace quillon
