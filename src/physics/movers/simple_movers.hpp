#pragma once

#include "physics/movers/base_mover.hpp"

namespace quillon {

/// One ray that runs by itself each step. Anything that it hits is ground, and there is no grace.
class NVFoot : public NVBaseMover {
public:
    float checkDistance = 0.0f;
    engine::LayerMask layerMask = std::numeric_limits<int>::max();
    float maxFriction = 20.0f;

    bool onGround() const override { return onGround_; }

    static void describe(engine::TypeBuilder<NVFoot>& type);

private:
    void eachPhysicsStep() override;

    bool onGround_ = false;
};

/// The feet of a flyer, which always counts as grounded.
class NVFloatingMover : public NVBaseMover {
public:
    bool onGround() const override { return true; }
};

}  // namespace quillon
