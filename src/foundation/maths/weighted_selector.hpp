#pragma once

#include <functional>
#include <ranges>

#include "engine/math/random.hpp"

/// Picks an item at random, each with a chance in proportion to its weight.
namespace quillon::WeightedSelector {

/// With a total weight of 0 the index is -1 and the answer is the empty value.
template <class Items, class GetWeight>
std::ranges::range_value_t<Items> selectWeighted(const Items& items, GetWeight weightOf,
                                                 float totalWeight, int& index) {
    float remainder = engine::random::range(0.0f, totalWeight);
    if (remainder == 0) {
        remainder = totalWeight;  // A draw of 0 would choose nothing.
    }
    std::ranges::range_value_t<Items> chosen{};
    index = -1;
    for (auto item = std::begin(items); remainder > 0 && item != std::end(items); ++item) {
        ++index;
        remainder -= std::invoke(weightOf, *item);
        chosen = *item;
    }
    return chosen;
}

template <class Items, class GetWeight>
std::ranges::range_value_t<Items> selectWeighted(const Items& items, GetWeight weightOf,
                                                 int& index) {
    float total = 0;
    for (const auto& item : items) {
        total += std::invoke(weightOf, item);
    }
    return selectWeighted(items, weightOf, total, index);
}

}  // namespace quillon::WeightedSelector
