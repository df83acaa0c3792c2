/*
 * Takes the readings that benchmarks put in their reports: allocations, bytes held, processor
 * time, and the medians and peaks of per-frame figures. The replaced operators new and delete feed
 * the two counters at the top, which the functions in `meters` only read. The allocation count
 * never goes down, so a caller reads it before the work and subtracts that from a later reading.
 */
#include "meters.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <numeric>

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
    // malloc may answer a request for 0 bytes with null, which would pass for a failure here, so
    // at least 1 is asked for.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) {
        // The usable size can exceed the size asked for. Delete reads the same figure, so a block
        // takes off exactly what it added.
        bytesHeld.fetch_add(static_cast<std::int64_t>(::malloc_usable_size(memory)),
                            std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    // The size has to be read before the block is freed. For null it is 0, and free does nothing.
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
    // Blocks that malloc maps on their own are not in `uordblks`, so `hblkhd` adds them.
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
    // The index is cut down, not rounded or interpolated: of ten values, 0.5 gives 4.5 and so the
    // fifth smallest, and 1.0 gives the largest. There must be at least one value.
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

void reportFragments(benchmark::State& state, const std::vector<double>& drawCalls,
                     const std::vector<double>& rasterised, const std::vector<double>& passing,
                     const std::vector<double>& changing) {
    state.counters["drawCalls"] = percentile(drawCalls, 0.5);
    state.counters["mostDrawCalls"] = percentile(drawCalls, 1.0);
    state.counters["rasterised"] = percentile(rasterised, 0.5);
    state.counters["mostRasterised"] = percentile(rasterised, 1.0);
    state.counters["meanRasterised"] =
        std::accumulate(rasterised.begin(), rasterised.end(), 0.0) /
        static_cast<double>(std::max<std::size_t>(rasterised.size(), 1));
    state.counters["overdraw"] = percentile(passing, 0.5);
    state.counters["mostOverdraw"] = percentile(passing, 1.0);
    state.counters["changing"] = percentile(changing, 0.5);
    state.counters["mostChanging"] = percentile(changing, 1.0);
}

}  // namespace meters
