#pragma once

/// Which colliders a query meets, beyond the world's settings.
namespace engine::physics {

inline constexpr int allLayers = -1;  ///< Masks have bit n set for layer n.

/// The colliders on the layers of `mask`; triggers among them only while `queriesHitTriggers` is
/// on, and never for a query of solids.
struct QueryFilter {
    int mask = allLayers;
    bool solidOnly = false;

    /// Solid colliders only, whatever `queriesHitTriggers` says.
    static constexpr QueryFilter solid(int mask = allLayers) { return {mask, true}; }
};

}  // namespace engine::physics
