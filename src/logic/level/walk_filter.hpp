#pragma once

#include "input/schemes/control_filter.hpp"

namespace quillon {

/// A control filter that has a say in walk commands only.
class WalkFilter : public ControlFilter {
public:
    bool shouldPlantMushroom(Vec2, Vec2) override { return true; }
    bool shouldShowMushroomSimulation(Vec2, Vec2) override { return true; }
    bool shouldTouch(Vec3, int) override { return true; }
    void touchReleased(int) override {}
    void touchMoved(Vec3, Vec3, int, tstate) override {}

protected:
    /// Becomes the control scheme's filter if it has none, and answers whether it is that filter.
    bool claimControls();
};

}  // namespace quillon
