#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class KXEnemyCharacterDetector;

/// The brain of an enemy with several attacks: picks one by weight among those whose area holds the
/// target. It takes over whenever the character is idle, so list it last.
class NVAttackSelectorAI : public KXBaseCharacter2Action, public NVISlotful {
public:
    enum class ActionType { TurnBack, SetWalkInput, WalkTimed = 3, WalkBackTimed, Wait };

    struct AttackInfo {
        float weight = 0.0f;
        Ref<NVWalkingCharacterAction> attack;  ///< The selector itself, for one of its own steps.
        int action = -1;                       ///< The port to send; below 0 forces the attack.
        Rect targetArea;                       ///< From the enemy's centre, with x forward.

        static void describe(engine::TypeBuilder<AttackInfo>& type);
    };

    /// A step that it can take in place of an attack.
    struct BasicAction {
        ActionType type = ActionType::TurnBack;
        float value = 0.0f;  ///< Seconds, or the direction for SetWalkInput.

        std::string ToString() const;
        static void describe(engine::TypeBuilder<BasicAction>& type);
    };

    std::vector<AttackInfo> attacks;
    Ref<KXEnemyCharacterDetector> detector;
    std::vector<BasicAction> customActions;
    int supportedConfiguration = 0;
    std::vector<int> supportedConfigurations;

    bool doAction() override;
    bool update() override;
    void cancel() override { disableUntil_ = 0.0f; }
    /// Takes the step of that number.
    Value handleInput(int port, const Value& payload) override;
    /// 1 is forward.
    void walkRelativeDirection(float direction);

    static void describe(engine::TypeBuilder<NVAttackSelectorAI>& type);

private:
    /// Null when no area holds the target.
    const AttackInfo* chooseAttack() const;

    float disableUntil_ = 0.0f;
};

}  // namespace quillon
