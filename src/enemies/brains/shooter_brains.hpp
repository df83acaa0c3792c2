#pragma once

#include "characters/controller.hpp"
#include "enemies/enemy_action.hpp"

namespace quillon {

class NVWCReturnOnCliff;

/// Stands, charges and shoots, over and over. Fully charged, it answers a hit with a melee attack.
class NVChargingShooterAI : public KXBaseCharacter2Action {
public:
    Ref<NVWalkingCharacterAction> attack;
    Ref<NVWalkingCharacterAction> meleeAttack;
    Ref<NVWalkingCharacterAction> detector;
    int chargedPriority = 5;
    int chargingAnmGroup = 0;
    float chargeDelay = 0.0f;
    float shootDelay = 0.0f;  ///< From the start of the charge.
    int side = 0;
    bool chargeWhenIdle = true;

    NVChargingShooterAI() { priority_ = 1; }

    bool charged() const { return time_ > chargeDelay; }
    bool fullyCharged() const { return time_ > shockEnableTime_; }

    bool doAction() override;
    bool update() override;
    void cancel() override { shockEnableTime_ = engine::infinity; }
    int priority() const override { return fullyCharged() ? chargedPriority : priority_; }

    static void describe(engine::TypeBuilder<NVChargingShooterAI>& type);

private:
    void whenCreated() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void discharge(NVWalkingCharacterAction& strike);

    float time_ = 0.0f;  ///< Into the present cycle.
    float shockEnableTime_ = engine::infinity;
};

/// Jumps away from a target that comes close, a few times in a row at most, and otherwise shoots.
class NVWCFleeingShooterAI : public SensingAction {
public:
    float fleeDistance = 6.0f;
    Ref<NVWalkingCharacterAction> attack;
    Vec2 jumpVelocity{10.0f, 10.0f};
    int maxArbitraryJump = 2;
    float minAttackPeriod = 1.5f;

    static void describe(engine::TypeBuilder<NVWCFleeingShooterAI>& type);

private:
    void sense() override;

    int arbitraryJumpCount_ = 0;
    float lastAttackTime_ = -engine::infinity;
};

/// Keeps up a walk that something else has begun, and attacks once in each period.
class NVWCPeriodicFireAI : public NVWalkingCharacterAction {
public:
    Ref<NVWalkingCharacterAction> attacker;
    Ref<NVWCReturnOnCliff> cliffHandler;  ///< Optional.
    float period = 0.0f;
    float walkSpeed = 0.0f;  ///< Of the last walk. Author it to have it set off by itself.

    bool doAction() override;
    bool update() override;

    static void describe(engine::TypeBuilder<NVWCPeriodicFireAI>& type);

private:
    float time_ = 0.0f;  ///< When the period began.
    TBCharacterControllerBase::Walk
        walk_;  ///< The last walk as it was asked for, to walk it again.
};

}  // namespace quillon
