#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Shows a body that something else moves as walking or standing. It works while it is polled.
class NVWCPlayAnimForMotion : public NVWalkingCharacterAction {
public:
    int idleAnimGroup = 0;
    int walkAnimGroup = 1;
    float minWalkSpeed = 0.0f;
    float stopDelay = 0.1f;
    bool playStopAtLeastOnce = false;

    bool doAction() override;
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<NVWCPlayAnimForMotion>& type);

private:
    float time_ = 0.0f;  ///< Until the group may change again.
};

}  // namespace quillon
