#pragma once

#include "characters/action.hpp"

namespace quillon {

class NVWalkAction;

/// Lets the hero slide down a wall that he falls along, slowly at first.
class KXCharacter2WallSlideAction : public RequestedAction {
public:
    static constexpr float MAX_COUNTER_VEL_OVER_WALK_VELOCITY = 0.18f;
    static constexpr float YOFFSET_OVER_HEIGHT = 0.27f;

    float checkWallOffset = 0.7f;
    int animGroup = 0;
    Ref<NVWalkAction> walkAction;  ///< Optional; a command away from the wall ends the slide.

    void disable(float seconds);
    bool slidingOnLeftWall() const { return isLeft_; }
    bool shouldStop() const;
    bool hasTarget(bool left) const;
    bool hasWall(bool right) const;

    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXCharacter2WallSlideAction>& type);

private:
    void eachPhysicsStep() override;

    float pressSpeed() const;
    bool clingsTo(bool left) const { return !hasTarget(!left) && hasWall(!left); }

    bool isLeft_ = false;
    float disableTill_ = 0.0f;
    float startTime_ = 0.0f;
};

}  // namespace quillon
