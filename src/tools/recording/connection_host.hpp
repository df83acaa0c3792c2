#pragma once

#include <mutex>
#include <queue>

#include "foundation/core.hpp"

namespace quillon {

/// Work that other threads leave for the main one. They may keep it beyond its pump.
class MainThreadQueue {
public:
    void add(Callback<> work);
    /// Until none is left, so also what the work itself adds.
    void runAll();

private:
    std::mutex mutex_;
    std::queue<Callback<>> work_;
};

/// The recording connection's foothold on the main thread.
class GPRPlatformDependentMethods : public engine::Component {
public:
    static Ref<GPRPlatformDependentMethods> shared();
    static void ensure() { shared(); }
    static void desroyShared();

    static void doOnMain(Callback<> work) { shared()->actionQueue->add(std::move(work)); }
    /// Answers an empty text when the request fails.
    static void readUrlAsync(std::string url, Callback<void(const std::string&)> onFinish);

    const std::shared_ptr<MainThreadQueue> actionQueue = std::make_shared<MainThreadQueue>();
    Event<> onDestroy;

private:
    void eachFrame() override { actionQueue->runAll(); }
    void whenDestroyed() override { onDestroy(); }

    engine::Routine wwwenum(std::string url, Callback<void(const std::string&)> onFinish);
};

}  // namespace quillon
