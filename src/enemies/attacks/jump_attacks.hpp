#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class NVKinematicJump;

/// Jumps to a set height so as to land on a target in range, with its attack area on in the air.
class NVWCJumpAttack : public NVWalkingCharacterAction {
public:
    Ref<engine::Collider> attackArea;
    float detectRadius = 0.0f;  ///< Also the longest jump.
    int prepareAnimGroup = -1;
    int landAnimGroup = -1;
    int jumpAnimGroup = 0;  ///< Scrubbed: 0 at the launch, 0.5 at the top, 1 on the way down.
    float jumpHeight = 45.0f;

    bool isPreparing() const { return phase_ == Phase::Preparing; }

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCJumpAttack>& type);

private:
    enum class Phase { Preparing, Flying, Landing };

    void whenCreated() override { cancel(); }
    // These two answer whether the attack goes on.
    bool prepare();
    bool fly();
    void jump();

    Phase phase_ = Phase::Preparing;
    float timeLeft_ = 0.0f;  ///< Of the preparing or the landing clip.
    float launchSpeed_ = 0.0f;
};

/// Walks up to its target, and then hands over to a kinematic jump to squash it.
class KXWCStaticSquishAttack : public KXBaseCharacter2Action, public NVISlotful {
public:
    Ref<NVKinematicJump> kinematicJump;
    float maxJumpDistance = 7.0f;
    int jumpsetIndex = -1;  ///< Below 0 keeps the jump's own setup.
    /// When set, a target in the air is jumped at from any distance.
    bool jumpIfTargetOnGround = false;

    bool doAction() override;
    bool update() override;
    /// Any port: switches it on, or with 0 off.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXWCStaticSquishAttack>& type);
};

}  // namespace quillon
