#pragma once

#include "characters/action.hpp"
#include "engine/audio/sound_id.hpp"

namespace quillon {

class KXCharacter2JumpAction;
class NVRope;
class NVRopeClimber;
class TBAnimationFrontPartManager;

/// Decides which ropes the hero takes, turns his commands into climbing, and animates it.
class KXCharacter2RopeClimbAction : public RequestedAction {
public:
    Ref<KXCharacter2JumpAction> jumpAction;
    float climbCancelTime = 0.3f;  ///< How long a rope that was let go cannot be taken again.
    int climbAnimGroup = 0;        ///< Moving and still; then both again without sideways input.
    int horizontalClimbAnimGroup = -1;
    engine::audio::Id ropeSwitch;
    Ref<TBAnimationFrontPartManager> frontPartManager;
    Ref<NVRopeClimber> ropeClimber;
    Callback<void(bool)> StateChanged;

    bool isHorizontal() const;
    void cancelClimb();
    bool shouldWalk(const NVRope& rope);

    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXCharacter2RopeClimbAction>& type);

private:
    void whenStarted() override;

    bool _shouldWalk(NVRope& rope);
    bool walksOnGround() const;
    /// Answers the state of the group to play while moving.
    int followCommand();
    int followDirection(Vec2 input);
    void animate(int state);
    bool look(bool right);
    void setHolding(bool holding);

    float normalAngularDrag_ = 0.0f;
};

}  // namespace quillon
