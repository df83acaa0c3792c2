#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace engine::screen {

struct DisplayMode {
    Vec2i size;
    int refreshRate = 0;  ///< In hertz.
};

/// What the first display offers; nothing without one.
std::vector<DisplayMode> displayModes();

}  // namespace engine::screen
