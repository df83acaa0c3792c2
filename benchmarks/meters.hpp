#pragma once

#include <cstddef>
#include <vector>

namespace meters {

/// How often this thread has called `operator new`.
std::size_t allocations();
/// What the program holds of the heap now.
std::size_t heapBytes();
/// The processor time of this thread, which other work on the machine hardly disturbs.
double cpuMilliseconds();
/// The value below which `share` of them lie.
double percentile(std::vector<double> values, double share);

}  // namespace meters
