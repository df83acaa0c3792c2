#pragma once

namespace quillon::sides {

// The damage sides that code names. The asset "Shared/Quillon/side data" says who hurts whom.

inline constexpr int hero = 0;
inline constexpr int enemy = 1;
inline constexpr int fire = 2;
inline constexpr int spikes = 3;
inline constexpr int heroWeapon = 4;
inline constexpr int prop = 5;  ///< The hero does not bounce off it.
inline constexpr int wiredKill = 22;
inline constexpr int crush = 23;

}  // namespace quillon::sides
