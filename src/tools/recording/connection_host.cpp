/*
 * Hands work from other threads to the main thread, which runs it once a frame, and reads a URL's
 * text in a routine that waits frame by frame.
 */
#include "tools/recording/connection_host.hpp"

#include "engine/net/web_request.hpp"
#include "platform/singleton.hpp"

namespace quillon {

void MainThreadQueue::add(Callback<> work) {
    const std::lock_guard lock(mutex_);
    work_.push(std::move(work));
}

void MainThreadQueue::runAll() {
    std::unique_lock lock(mutex_);
    while (!work_.empty()) {
        // Moved out before pop(), which destroys the front element.
        const Callback<> next = std::move(work_.front());
        work_.pop();
        // Unlocked while the work runs, so that the work may call add() itself: locking a
        // std::mutex again on the same thread is undefined. Other threads can add in the meantime
        // too.
        lock.unlock();
        next();
        lock.lock();
    }
}

ENGINE_REGISTER(GPRPlatformDependentMethods);

Ref<GPRPlatformDependentMethods> GPRPlatformDependentMethods::shared() {
    return findOrCreateShared<GPRPlatformDependentMethods>("GPR");
}

void GPRPlatformDependentMethods::desroyShared() {
    if (const auto existing = sharedRef<GPRPlatformDependentMethods>()) {
        engine::destroy(existing->object());
    }
}

void GPRPlatformDependentMethods::readUrlAsync(std::string url,
                                               Callback<void(const std::string&)> onFinish) {
    shared()->startRoutine(shared()->wwwenum(std::move(url), std::move(onFinish)));
}

// Takes its arguments by value because the routine goes on after readUrlAsync() has returned, when
// references to the caller's strings could dangle.
engine::Routine GPRPlatformDependentMethods::wwwenum(std::string url,
                                                     Callback<void(const std::string&)> onFinish) {
    const engine::WebRequest request(url);
    // Waits before the first check, so at least one frame passes before onFinish, even if the
    // request is done at once.
    do {
        co_await engine::nextFrame();
    } while (!request.isDone());
    onFinish(request.text());
}

}  // namespace quillon
