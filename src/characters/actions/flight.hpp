#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A jump that lands on a given spot.
struct Flight {
    Vec2 velocity;
    float time = 0.0f;

    /// All zero when there is nowhere to go, or no way to get there.
    static Flight to(Vec2 offset, float xVelocity, float gravity);
};

}  // namespace quillon
