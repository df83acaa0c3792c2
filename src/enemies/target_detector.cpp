/*
 * Watches for a hero with a trigger zone and keeps or drops the enemy's lock on him by distance.
 * The physics callback notes whom it met in tempCharacter_, and the next sense() turns that into a
 * lock. While there is a target, sense() keeps the zone off and goes by distance alone.
 */
#include "enemies/target_detector.hpp"

#include "characters/walking_character.hpp"
#include "enemies/squeezable_enemy.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"

namespace quillon {

void KXEnemyCharacterDetector::whenCreated() {
    const Vec3 middle{0.0f, character->height / 2.0f, 0.0f};
    const float width = 2.0f * enemyDetectRadius;
    if (rectangleRatio > 0.0f) {
        detector_ =
            KXSqueezableEnemy::InitTrigger(character->tr(), width, width * rectangleRatio, middle);
    } else {
        detector_ = KXSqueezableEnemy::InitTrigger(character->tr(), enemyDetectRadius, middle);
    }
    detector_->setEnabled(false);
}

void KXEnemyCharacterDetector::whenTriggerStayed(engine::Collider& other) {
    if (other.layer() != layers::hero) {
        return;
    }
    tempCharacter_ = NVWalkingGameCharacter::getCharacterFromCollider(&other);
    if (tempCharacter_) {
        detector_->setEnabled(false);
    }
}

void KXEnemyCharacterDetector::sense() {
    if (!character->Target()) {
        // The exchange empties the note as it is read, so one sighting cannot lock twice.
        if (const Ref<NVWalkingGameCharacter> seen = std::exchange(tempCharacter_, nullptr)) {
            character->lockToEnemy(seen);
        }
        detector_->setEnabled(true);
        return;
    }
    detector_->setEnabled(false);
    if (isOutOfReach(character->targetRelativePos())) {
        character->releaseEnemy();
        // Drops a leftover sighting, which would otherwise lock again at the next poll.
        tempCharacter_ = nullptr;
    }
}

bool KXEnemyCharacterDetector::isOutOfReach(Vec2 offset) const {
    if (rectangleRatio > 0.0f) {
        // With a leave radius of 10 and a ratio of 0.5, the target is lost beyond 10 sideways or
        // beyond 5 up or down.
        return std::abs(offset.x) > enemyLieveRadius ||
               std::abs(offset.y) > enemyLieveRadius * rectangleRatio;
    }
    return engine::lengthSquared(offset) > enemyLieveRadius * enemyLieveRadius;
}

void KXEnemyCharacterDetector::describe(engine::TypeBuilder<KXEnemyCharacterDetector>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("enemyDetectRadius", &KXEnemyCharacterDetector::enemyDetectRadius)
        .field("enemyLieveRadius", &KXEnemyCharacterDetector::enemyLieveRadius)
        .field("rectangleRatio", &KXEnemyCharacterDetector::rectangleRatio);
}
ENGINE_REGISTER(KXEnemyCharacterDetector);

}  // namespace quillon
