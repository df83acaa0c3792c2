#pragma once

#include "characters/attacks/attack.hpp"

namespace quillon {

class NVFullEffectCash;

/// The hero's slam: he hangs in the air for a moment, and then drops shield first.
class KXCharacter2DownAttack : public NVWCBaseAttack {
public:
    enum class Action { start, startDescending, hitGround, downAttackEffect };

    Ref<NVFullEffectCash> effectCash;
    int effectIndex = -1;                  ///< Replaced by the selected shield's.
    Ref<engine::Collider> attackCollider;  ///< Likewise.
    int animGroup = 0;
    /// What it holds once it is under way. The authored priority is what it may interrupt.
    int activePriority = 0;
    Callback<void(Action)> onAction;

    static float attackDelay();
    void playFinishEffect();
    void playHitAnim() { playFinishEffect(); }

    bool attack() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;
    int priority() const override;

    static void describe(engine::TypeBuilder<KXCharacter2DownAttack>& type);

private:
    void whenCreated() override;

    void restoreFall();

    float startTime_ = 0.0f;
    float rbDrag_ = 0.0f;
    bool attackDone_ = false;
    int currentPriority_ = 0;
    bool descendingStarted_ = false;
};

}  // namespace quillon
