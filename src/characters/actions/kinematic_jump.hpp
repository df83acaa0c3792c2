#pragma once

#include <vector>

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Flies a character along an arc to a point, through whatever is in the way.
class NVKinematicJump : public RequestedAction, public NVISlotful {
public:
    struct JumpSetup {
        int animationGroup = 0;
        float delay = 0.0f;     ///< Before the flight.
        float endDelay = 0.0f;  ///< After it.
        float gravityScaleMultiplayer = 1.0f;
        bool stopVelocity = false;

        static void describe(engine::TypeBuilder<JumpSetup>& type);
    };

    int selectedJumpSetup = 0;
    std::vector<JumpSetup> setups;

    /// Answers how long it all takes, or -1 when refused.
    float jumpWithSetup(Vec3 target);

    /// Jumps at the character's target.
    bool handleAction() override;
    bool update() override;
    /// Port 1 selects the setup. Any other jumps to a point.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVKinematicJump>& type);

private:
    struct jumpDetails {
        float jumpTime = 0.0f;
        Vec2 jumpVelocity;
        JumpSetup setup;
    };

    jumpDetails jumpDetails_;
};

}  // namespace quillon
