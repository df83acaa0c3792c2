#pragma once

#include <concepts>

namespace quillon::TileMap1 {

/// Whether any bit of the mask is set.
template <std::integral Flags>
constexpr bool getBit(Flags flags, int mask) {
    return (flags & mask) != 0;
}

template <std::integral Flags>
constexpr void setBit(Flags& flags, int mask, bool value) {
    flags = static_cast<Flags>(value ? flags | mask : flags & ~mask);
}

}  // namespace quillon::TileMap1
