#pragma once

/// How fast the map's stones and its detail panel play their cut-out clips.
namespace quillon::clip_speeds {

inline constexpr float once = 0.5f;
inline constexpr float loop = 0.25f;

}  // namespace quillon::clip_speeds
