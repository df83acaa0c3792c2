#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Ends threads that wait on `wanted` until `stopping` is set under `mutex`: sets it, wakes them
/// all, and waits for each to return. Whatever they still had queued is left undone.
inline void stopWorkers(std::mutex& mutex, bool& stopping, std::condition_variable& wanted,
                        std::vector<std::thread>& threads) {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wanted.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace engine
