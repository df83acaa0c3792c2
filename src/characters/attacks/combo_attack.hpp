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

    const AttackData& currentAttack() const { return attacks.at(attackIndex_); }

    bool attack() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCComboAttack>& type);

private:
    void whenCreated() override;

    void startHit();
    void endCurrentAttack();

    int continueToNextAttack_ = 0;
    int attackIndex_ = 0;
    float totalTime_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace quillon
