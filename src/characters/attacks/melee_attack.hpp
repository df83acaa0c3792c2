/*
 * Declares a swing whose collider is on for one window of its clip, and a variant that raises an
 * event at the strike. The variant hooks into startAttack(), so timing stays in one place.
 */
#pragma once

#include "characters/attacks/walking_attack.hpp"

namespace quillon {

/// One swing of a held weapon.
class KXCharacter2MeleeAttack : public NVWCBaseWalkingAttack {
public:
    Ref<engine::Collider> attackCol;
    int animGroup = 0;
    // Seconds from the start of the clip to the strike.
    float attackDelay = 0.0f;
    // Seconds that the collider stays on after the delay; the end of the swing cuts it short.
    float attackTime = 0.0f;

    AttackData attackData() const { return {attackCol, attackDelay, attackTime}; }
    void setAttackData(const AttackData& data);

    bool attack() override { return forceIfAllowed(); }
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXCharacter2MeleeAttack>& type);

protected:
    /// The moment of the strike.
    virtual void startAttack();

private:
    void whenCreated() override;

    float time_ = 0.0f;
    float totalTime_ = 0.0f;
};

/// A swing that reports its strike.
class KXWCMeleeAttackWithNotifier : public KXCharacter2MeleeAttack {
public:
    AuthoredEvent<> onAttack;

    static void describe(engine::TypeBuilder<KXWCMeleeAttackWithNotifier>& type);

private:
    void startAttack() override;
};

}  // namespace quillon
