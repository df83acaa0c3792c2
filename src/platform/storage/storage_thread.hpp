#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

#include "foundation/core.hpp"
#include "platform/storage/owed_writes.hpp"

namespace quillon {

/// Does slow file work in the background, one action at a time and in order. It finishes what is
/// queued before it ends, so no save is lost on quit. Writes that the system refused are owed
/// (see `OwedWrites`): the thread tries them again after each write that lands, every
/// `OwedWrites::retryInterval` while nothing else does, and once more as it ends.
class DataListThread : public engine::Component {
public:
    /// Must carry all that it needs by value: it may not touch the scene or the stores.
    using Action = std::function<void()>;

    ~DataListThread() override;

    static Ref<DataListThread> shared();
    static void AddAction(Action action);
    /// Waits until everything queued so far has run.
    static void Flush();
    /// Counts the change to `file` as lost where it is not written at all (see `OwedWrites::lose`).
    static void NoteLost(std::string file);

    void addAction(Action action);
    /// For the actions, which may touch it only as they run.
    const std::shared_ptr<OwedWrites>& owedWrites() const { return owed_; }
    /// A run that ends with a write still owed, or a change that was never written, then exits
    /// with a failure status, as a test run whose saves are lost has failed.
    void failTheRunIfWritesAreOwedAtItsEnd() { owingFails_ = true; }

private:
    void whenCreated() override;
    void whenDestroyed() override;

    void initThread();
    void releaseThread();
    void run();
    /// Names each write that is still owed as the thread ends, whose change is lost, and where the
    /// run fails for it, each change that was lost before.
    void reportWhatIsLost() const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::queue<Action> queue_;
    bool released_ = false;
    std::shared_ptr<OwedWrites> owed_ = std::make_shared<OwedWrites>();
    bool owingFails_ = false;
    std::thread thread_;
};

}  // namespace quillon
