#pragma once

#include "characters/action.hpp"

namespace quillon {

class NVBaseWalkAction;

/// Holds an airborne character to the wall that it faces, and slows its fall there.
class KXWCWallHoldAction : public RequestedAction {
public:
    float maxAntiGravityForce = 40.0f;
    float wallHoldForce = 20.0f;
    float checkWallOffset = 0.8f;
    float minWallSlideVelocity = -5.0f;
    float cancelPushImpulse = 5.0f;
    int holdAnimGroup = 0;
    Ref<NVBaseWalkAction> walkAction;  ///< Optional; a command away from the wall lets go.

    bool hasTarget(bool left) const;
    bool hasWall(bool lookingLeft) const;

    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXWCWallHoldAction>& type);

private:
    void eachPhysicsStep() override;

    bool canHold() const;
    Vec2 towardWall() const;

    float disableTill_ = 0.0f;
};

}  // namespace quillon
