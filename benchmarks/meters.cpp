#include "meters.hpp"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>

#include "engine/scene/slot_pool.hpp"

namespace {
thread_local std::size_t allocationCount = 0;
/// Of every thread: what one allocates, another may free.
std::atomic<std::int64_t> bytesHeld = 0;
}  // namespace

// The sanitizers bring their own, and there nothing is counted.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) {
        bytesHeld.fetch_add(static_cast<std::int64_t>(::malloc_usable_size(memory)),
                            std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    bytesHeld.fetch_sub(static_cast<std::int64_t>(::malloc_usable_size(memory)),
                        std::memory_order_relaxed);
    std::free(memory);
}
#endif

namespace meters {

std::size_t allocations() {
    return allocationCount + engine::SlotPool::taken();
}

std::int64_t bytesFromNew() {
    return bytesHeld.load(std::memory_order_relaxed);
}

std::size_t heapBytes() {
    const auto heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

double cpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double processCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

}  // namespace meters
