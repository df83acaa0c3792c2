#pragma once

#include "characters/action.hpp"

namespace quillon {

class KXSided;

/// Strikes at a target in range: its attack area is on for a moment of its clip.
class NVWalkingCharacterMeleeAttack : public KXBaseCharacter2Action {
public:
    Ref<KXSided> side;  ///< Of the attack area.
    Ref<engine::Collider> attackArea;
    float detectRadius = 0.0f;
    int animGroupIndex = 0;
    float attackEffectDelay = 0.0f;
    float attackEffectTime = 0.0f;
    float randomAttackDelay = 0.0f;  ///< The longest wait before the clip.
    bool turnback = false;           ///< Turns round afterwards.

    bool started() const { return time_ > 0.0f; }

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWalkingCharacterMeleeAttack>& type);

private:
    void whenStarted() override;

    float time_ = 0.0f;  ///< Into the clip.
    float totalTime_ = engine::infinity;
};

/// Has its character attack a mushroom that it walks into.
class KXWCAttackMushroom : public NVWalkingCharacterAction {
public:
    Ref<NVWalkingCharacterAction> attackAction;

    bool doAction() override { return false; }
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<KXWCAttackMushroom>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
