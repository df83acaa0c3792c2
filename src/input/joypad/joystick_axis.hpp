#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The axes that a joystick may move on. A set of them is an int, and 0 is none.
struct JoystickAxes {
    enum Axis : int { X = 1, Y = 2, XY = 3 };

    /// Clears the component that is not allowed. When neither is, only x is cleared.
    static Vec2 keepTo(int axes, Vec2 value) {
        if (!(axes & X)) {
            return {0.0f, value.y};
        }
        return axes & Y ? value : Vec2(value.x, 0.0f);
    }
};

}  // namespace quillon
