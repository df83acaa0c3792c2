#pragma once

/// The collision layers of the game, and the masks that queries use.
namespace quillon::layers {

inline constexpr int ground = 0;  ///< Terrain, blocks, and whatever names no other layer.
inline constexpr int hero = 1;
inline constexpr int enemies = 2;  ///< Walking characters other than the hero.
inline constexpr int areas = 4;    ///< Water, wind and trampolines: triggers that hide no ground.
inline constexpr int ui = 5;
inline constexpr int mushrooms = 6;
inline constexpr int creatures = 7;  ///< Bodies that can be stood on but grow no mushrooms.
inline constexpr int gui = 8;
inline constexpr int guiFront = 9;
inline constexpr int pickups = 11;
inline constexpr int triggers = 12;  ///< Met by the hero only.
inline constexpr int ropeGrip = 13;  ///< The climber's trigger: all that meets ropes.
inline constexpr int ropes = 14;
inline constexpr int damage = 15;
inline constexpr int goalStone = 16;
inline constexpr int rivers = 16;
inline constexpr int thinGround = 19;  ///< Holds walkers up by their feet, not by collision.
inline constexpr int camera = 20;
inline constexpr int regions = 21;
inline constexpr int regionTrackers = 22;

template <class... Layers>
constexpr int maskOf(Layers... layers) {
    return (0 | ... | (1 << layers));
}

constexpr bool inMask(int mask, int layer) {
    return (mask >> layer & 1) != 0;
}

inline constexpr int walkableMask = maskOf(ground, creatures);
inline constexpr int groundMask = maskOf(ground, creatures, goalStone, thinGround);
inline constexpr int growableMask = maskOf(ground, thinGround);
inline constexpr int touchableMask = groundMask | maskOf(ropes);

}  // namespace quillon::layers
