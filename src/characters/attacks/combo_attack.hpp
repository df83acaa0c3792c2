#pragma once

#include <vector>

#include "characters/attacks/walking_attack.hpp"

namespace quillon {

/// A chain of hits. Each request during the chain queues one more.
class NVWCComboAttack : public NVWCBaseWalkingAttack {
public:
    int animGroup = 0;  ///< Its states are the clips of the hits, in turn.
    std::vector<AttackData> attacks;
    AuthoredEvent<int> onAttack;
    AuthoredEvent<> onCancel;

    const AttackData& currentAttack() const { return attacks.at(attackIndex); }

    bool attack() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCComboAttack>& type);

private:
    void whenCreated() override;

    void startHit();
    void endCurrentAttack();

    int continueToNextAttack = 0;
    int attackIndex = 0;
    float totalTime = 0.0f;
    float time = 0.0f;
};

}  // namespace quillon
