#pragma once

#include <cstddef>

namespace engine {

/// Scene objects and components lie scattered in memory. A pass over many of them asks for each
/// one this many places early, so that its cache misses overlap instead of coming one by one.
inline constexpr std::size_t lookAhead = 24;

/// Asks for all of `*item`, as far as its static type reaches.
template <class T>
void prefetchWhole(const T* item) {
    constexpr std::size_t line = 64;
    const auto* bytes = reinterpret_cast<const char*>(item);
    for (std::size_t offset = 0; offset < sizeof(T); offset += line) {
        __builtin_prefetch(bytes + offset);
    }
}

/// In a pass over `items` up to `end`, asks for the start of `items[index + lookAhead]` and, half
/// as far ahead, for what `near` finds from `items[index + lookAhead / 2]`, which the first request
/// has brought in by then.
template <class Items, class Near>
void prefetchAhead(const Items& items, std::size_t index, std::size_t end, Near near) {
    if (index + lookAhead < end) {
        __builtin_prefetch(items[index + lookAhead]);
    }
    if (index + lookAhead / 2 < end) {
        prefetchWhole(near(*items[index + lookAhead / 2]));
    }
}

}  // namespace engine
