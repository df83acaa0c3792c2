#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/random.hpp"

/// Small operations on lists. Those that answer a list leave their argument as it was.
namespace quillon::CommonCollections {

template <class List>
int getLength(const List& list) {
    return static_cast<int>(std::size(list));
}

/// The element, or the empty value when the index is outside the list.
template <class T>
T get(const std::vector<T>& list, int index) {
    return index >= 0 && index < getLength(list) ? list[index] : T{};
}

template <class T>
const T& Random(const std::vector<T>& list) {
    return list.at(engine::random::range(0, getLength(list)));
}

template <class T>
const T& RandomElement(const std::vector<T>& list) {
    return Random(list);
}

template <class T>
void append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

template <class List>
void Swap(List& list, int first, int second) {
    std::swap(list.at(first), list.at(second));
}

/// Fills the gap with the last element, so the order is not kept.
template <class T>
void FastRemoveAt(std::vector<T>& list, int index) {
    Swap(list, index, getLength(list) - 1);
    list.pop_back();
}

/// Rotates the list so that the element at k moves to k + amount.
template <class List>
void Slide(List& list, int amount) {
    const int count = getLength(list);
    if (count > 0) {
        std::rotate(std::begin(list), std::end(list) - (amount % count + count) % count,
                    std::end(list));
    }
}

template <class T>
[[nodiscard]] std::vector<T> add(std::vector<T> list, std::type_identity_t<T> element) {
    list.push_back(std::move(element));
    return list;
}

template <class T>
[[nodiscard]] std::vector<T> insert(std::vector<T> list, int index,
                                    std::type_identity_t<T> element) {
    if (index < 0 || index > getLength(list)) {
        throw std::out_of_range("insertion outside the list");
    }
    list.insert(list.begin() + index, std::move(element));
    return list;
}

template <class T>
[[nodiscard]] std::vector<T> delete_(std::vector<T> list, int index) {
    if (index < 0 || index >= getLength(list)) {
        throw std::out_of_range("deletion outside the list");
    }
    list.erase(list.begin() + index);
    return list;
}

template <class T>
[[nodiscard]] std::vector<T> resizeArray(std::vector<T> list, int size) {
    list.resize(size);
    return list;
}

/// New slots are filled with `generate(index)`.
template <class T, class Generate>
[[nodiscard]] std::vector<T> resizeArray(std::vector<T> list, int size, Generate generate) {
    while (getLength(list) < size) {
        list.push_back(generate(getLength(list)));
    }
    list.erase(list.begin() + size, list.end());
    return list;
}

/// Grows or shrinks, at its end, the run of `count` elements from `start` (-1: the whole list).
template <class T, class Generate>
void setSize(int size, std::vector<T>& list, Generate generate, int start = 0, int count = -1) {
    if (count == -1) {
        count = getLength(list);
    }
    for (; count < size; ++count) {
        list = insert(std::move(list), start + count, generate());
    }
    for (; count > size; --count) {
        list = delete_(std::move(list), start + count - 1);
    }
}

template <class Range, class Convert>
std::vector<std::string> toStringArray(const Range& range, Convert convert) {
    std::vector<std::string> texts;
    for (const auto& element : range) {
        texts.push_back(convert(element));
    }
    return texts;
}

template <class Range>
std::vector<std::string> toStringArray(const Range& range) {
    return toStringArray(range, [](const auto& element) { return fmt::to_string(element); });
}

/// The index of the first greatest element. `compare(a, b)` is negative when a is the smaller.
template <class T, class Compare>
int findMaxIndex(const std::vector<T>& list, Compare compare) {
    if (list.empty()) {
        throw std::out_of_range("an empty list has no greatest element");
    }
    const auto less = [&](const T& a, const T& b) { return compare(a, b) < 0; };
    return static_cast<int>(std::ranges::max_element(list, less) - list.begin());
}

/// The n greatest elements with their indices, in no order. Earlier elements win ties.
template <class T, class Compare>
std::vector<std::pair<int, T>> findTop(const std::vector<T>& list, int n, Compare compare) {
    std::vector<std::pair<int, T>> top;
    const auto reversed = [&](const auto& a, const auto& b) { return compare(b.second, a.second); };
    for (int i = 0; i < getLength(list); ++i) {
        if (i < n) {
            top.emplace_back(i, list[i]);
        } else if (auto& least = top[findMaxIndex(top, reversed)];
                   compare(least.second, list[i]) < 0) {
            least = {i, list[i]};
        }
    }
    return top;
}

/// The index, from `start` to `end`, of the element of a sorted list that is nearest to a position.
/// `distance(element)` is negative before that position and positive after it.
template <class T, class Distance>
int findNearest(const std::vector<T>& list, Distance distance, int start, int end) {
    while (end > start + 1) {
        const int middle = (start + end) / 2;
        const auto side = distance(list.at(middle));
        if (side == 0) {
            return middle;
        }
        (side < 0 ? start : end) = middle;
    }
    return start < end && distance(list.at(start)) + distance(list.at(end)) < 0 ? end : start;
}

template <class T, class Distance>
int FindNearest(const std::vector<T>& list, Distance distance) {
    return findNearest(list, distance, 0, getLength(list) - 1);
}

}  // namespace quillon::CommonCollections
