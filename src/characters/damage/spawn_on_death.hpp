#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVWalkingCharacterAnim;
class NVWalkingGameCharacter;

/// Throws out a fan of new characters when its own one dies.
class NVWCSpawnCharacterOnDeath : public engine::Component {
public:
    int minSpawnCount = 2;
    int maxSpawnCount = 2;
    float minSpawnAngle = 45.0f;  ///< Degrees.
    float maxSpawnAngle = 135.0f;
    float throwVelocity = 10.0f;
    float throwOffset = 2.5f;
    Ref<NVWalkingGameCharacter> character;
    Ref<NVWalkingCharacterAnim> characterToSpawn;  ///< In a template; plays on each new character.
    int spawnAnimPriority = 0;

    void spawn();

    static void describe(engine::TypeBuilder<NVWCSpawnCharacterOnDeath>& type);

private:
    void whenStarted() override;

    Ref<NVWalkingCharacterAnim> throwOne(Vec2 direction);
};

}  // namespace quillon
