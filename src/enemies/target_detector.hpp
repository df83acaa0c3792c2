#pragma once

#include "enemies/enemy_action.hpp"

namespace quillon {

/// Locks an enemy onto a hero who comes near, and releases him when he is far. It works only while
/// it is polled, so list it first.
class KXEnemyCharacterDetector : public SensingAction {
public:
    float enemyDetectRadius = 0.0f;
    float enemyLieveRadius = 0.0f;
    /// Above 0, both zones are rectangles of this height to width.
    float rectangleRatio = -1.0f;

    static void describe(engine::TypeBuilder<KXEnemyCharacterDetector>& type);

private:
    void whenCreated() override;
    void whenTriggerStayed(engine::Collider& other) override;
    void sense() override;
    bool isOutOfReach(Vec2 offset) const;

    Ref<engine::Collider> detector_;
    Ref<NVWalkingGameCharacter> tempCharacter_;  ///< Seen, but not locked yet.
};

}  // namespace quillon
