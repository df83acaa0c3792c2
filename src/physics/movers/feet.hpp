#pragma once

#include "foundation/layers.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

/// The usual feet: one ray down from the feet point, and a short grace after the ground is lost.
class NVFeet : public NVBaseMover {
public:
    static constexpr float groundGraceTime = 0.07f;
    /// How far along the probe a hovering body is held.
    static constexpr float bottomPointRate = 0.5f;

    float maxVelocity = 0.0f;
    float checkDistance = 0.0f;
    engine::LayerMask walkLayerMask = -1;  ///< Negative for the usual ground layers.

    static constexpr int GroundLayerMask() { return layers::groundMask; }
    int WalkLayerMask() const { return walkLayerMask < 0 ? GroundLayerMask() : walkLayerMask.bits; }
    float disabledTill() const { return disabledTill_; }
    void setDisabledTill(float time) { disabledTill_ = time; }
    /// Renews the grace time.
    void setLastGroundTime();

    void forceOnAir(float time) override;
    void fixedUpdate(bool updateRotation) override;
    bool onGround() const override { return onGround_; }

    static void describe(engine::TypeBuilder<NVFeet>& type);

protected:
    void whenStarted() override;
    /// Looks for the ground.
    virtual void rayControl();
    bool isGround(const engine::RayHit& hit) const;

    bool onGround_ = false;

private:
    void leanToGround();

    float disabledTill_ = 0.0f;
};

}  // namespace quillon
