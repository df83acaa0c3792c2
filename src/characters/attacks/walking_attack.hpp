#pragma once

#include "characters/attacks/attack.hpp"

namespace quillon {

class NVBaseWalkAction;
class NVJumpAction;

/// An attack that leaves the character some control. In the air it hangs for a moment.
class NVWCBaseWalkingAttack : public NVWCBaseAttack {
public:
    /// One hit: a collider, and when in the clip it is on.
    struct AttackData {
        Ref<engine::Collider> attackCol;
        float attackDelay = 0.0f;
        float attackTime = 0.0f;

        static void describe(engine::TypeBuilder<AttackData>& type);
    };

    /// Cut from the end of a clip, so that the attack ends before the clip starts over.
    static constexpr float ANIM_TIME_DELETION = 0.025f;
    static constexpr float X_VELOCITY_MULTIPLAYER = 0.3f;
    static constexpr float ATTACK_VELOCITY_CHANGE_MULTIPLAYER = 0.2f;

    Ref<NVJumpAction> jumpAction;  ///< Without it there is no steering in the air.
    Ref<NVBaseWalkAction> walkAction;
    float attackGravityScaleMultiplayer = 0.2f;
    bool canFlip = false;

    bool update() override;

    static void describe(engine::TypeBuilder<NVWCBaseWalkingAttack>& type);

protected:
    void storeVelocity();
    void restoreVelocity();
    void updateGravityScale();
    void updateWalk();
    /// Switches the hit's collider off when its time is up. Answers whether it is due to come on,
    /// now that the clip has gone from `before` to `after`.
    static bool updateHit(const AttackData& hit, float before, float after);

private:
    Vec2 incomingVelocity_;
    float gravityScale_ = -1.0f;  ///< The body's own; negative when the attack began on the ground.
};

}  // namespace quillon
