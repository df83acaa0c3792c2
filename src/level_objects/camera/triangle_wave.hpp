#pragma once

#include <cmath>

namespace quillon {

/// Rises in a straight line from -1 at a whole phase to 1 at a half, and falls back.
inline float triangleWave(float phase) {
    const float quarters = 4.0f * (phase - std::floor(phase));
    return (quarters > 2.0f ? 4.0f - quarters : quarters) - 1.0f;
}

}  // namespace quillon
