#pragma once

#include <fmt/format.h>

#include "engine/net/binary_io.hpp"

namespace quillon {

/// False for a saved count of coins, deaths or the like that no play could reach, and that would
/// overflow the sums made of it. Its record is damaged.
constexpr bool isBelievableCount(int count) {
    constexpr int most = 1'000'000;
    return count >= -most && count <= most;
}

/// Throws unless it is one.
inline int believableCount(int count) {
    if (!isBelievableCount(count)) {
        throw engine::ReadError(fmt::format("{} is no believable count", count));
    }
    return count;
}

}  // namespace quillon
