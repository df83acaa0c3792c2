#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchmark {
class State;
}

namespace meters {

/// How often this thread has called `operator new` or taken a slot for an object or component.
std::size_t allocations();
/// What the program holds of the heap now. The allocator's own caches make it wander by a few KiB.
std::size_t heapBytes();
/// What `operator new` has handed out and not yet had back, exactly; 0 under the sanitizers.
std::int64_t bytesFromNew();
/// The processor time of this thread, which other work on the machine hardly disturbs.
double cpuMilliseconds();
/// The processor time of all the program's threads.
double processCpuMilliseconds();
/// The value below which `share` of them lie.
double percentile(std::vector<double> values, double share);
/// The counters of frames whose fragments were counted, in screens, and their draw calls: the
/// median and the most of each, and the mean of those rasterised.
void reportFragments(benchmark::State& state, const std::vector<double>& drawCalls,
                     const std::vector<double>& rasterised, const std::vector<double>& passing,
                     const std::vector<double>& changing);

}  // namespace meters
