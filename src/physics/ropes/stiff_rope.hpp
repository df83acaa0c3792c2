#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVRope;

/// Makes a rope weightless and springy, like a stalk: its joints straighten themselves.
class KXRopeIK : public engine::Component {
public:
    Ref<NVRope> rope;
    float motorForce = 1000.0f;
    float motorSpeed = 150.0f;
    float maxSpeedAngle = 180.0f;  ///< The bend at which a joint works its hardest.

    static void describe(engine::TypeBuilder<KXRopeIK>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    std::vector<Ref<engine::HingeJoint>> joints_;
};

}  // namespace quillon
