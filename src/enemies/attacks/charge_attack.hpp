#pragma once

#include "characters/action.hpp"
#include "logic/damage/sided.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Runs straight ahead with its attack area on, until it hits, is blocked or tires. The area must
/// be on the attack's own object, where it puts the side that reports the hits.
class NVWalkingCharacterChargeAttack : public RequestedAction {
public:
    class HH_Sided : public KXSided {
    public:
        Ref<NVWalkingCharacterChargeAttack> attack;

        int Side() const override { return attack->side; }
        void handleHit(const HitArgs& /*hit*/) override { attack->hitSomething(); }
    };

    int prepareAnimGroup = -1;
    int chargeAnimGroup = 0;
    int endAnimGroup = -1;  ///< After a miss.
    int successfulAttackAnimGroup = 0;
    float chargeTime = 0.0f;                 ///< The longest run.
    bool enableColliderPreperation = false;  ///< Keeps the area off until the run begins.
    int side = 0;
    Ref<engine::Collider> attackArea;
    float fullSpeedTime = 1.5f;
    float chargeSpeed = 9.0f;

    bool isPreparing() const { return time_ >= 0.0f; }
    bool fullSpeedReached() const { return fullSpeedTime <= -time_; }

    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWalkingCharacterChargeAttack>& type);

protected:
    float lastCancelTime_ = 0.0f;

private:
    void whenStarted() override;
    bool run(bool accelerating);
    void hitSomething();
    void playEnd(int group);

    /// Counts down: to 0 through the preparing and the end clip, and below 0 during the run.
    float time_ = 0.0f;
    bool isAttacking_ = false;
};

/// A charge that starts by itself at a target in range.
class NVWalkingCharacterChargeAttackAuto : public NVWalkingCharacterChargeAttack {
public:
    float detectRadius = 0.0f;

    bool doAction() override;
    bool NeedsDoActionToBeCalled() const override { return true; }

    static void describe(engine::TypeBuilder<NVWalkingCharacterChargeAttackAuto>& type);
};

/// Gathers itself, and then hops a fixed distance ahead.
class KXChargingDash : public KXBaseCharacter2Action, public NVISlotful {
public:
    float dashDistance = 7.0f;
    float dashSpeed = 12.0f;
    int chargeAnimGroup = 0;
    bool attackIfTargetIsOnFront = false;  ///< Otherwise it turns to a target behind it.

    bool dashStarted() const { return time_ > chargeTime_; }

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    /// Any port: switches it on, or with 0 off.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXChargingDash>& type);

private:
    void gather();

    float time_ = 0.0f;
    float chargeTime_ = 1.5f;
};

}  // namespace quillon
