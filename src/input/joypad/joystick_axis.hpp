#pragma once

namespace quillon {

/// The axes that a joystick may move on. A set of them is an int, and 0 is none.
struct JoystickAxes {
    enum Axis : int { X = 1, Y = 2, XY = 3 };
};

}  // namespace quillon
