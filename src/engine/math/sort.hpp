#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

namespace engine {

/// Sorts a short list by `key`, keeping the order of equal keys, without asking for memory as
/// `std::stable_sort` does. Its cost grows with the square of the length.
template <typename List, typename Key>
void stableSortFew(List& list, Key key) {
    const auto begin = std::begin(list);
    for (auto next = begin; next != std::end(list); ++next) {
        const auto place = std::upper_bound(begin, next, *next, [&](const auto& a, const auto& b) {
            return std::invoke(key, a) < std::invoke(key, b);
        });
        std::rotate(place, next, std::next(next));
    }
}

}  // namespace engine
