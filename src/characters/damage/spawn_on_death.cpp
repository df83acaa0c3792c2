/*
 * Puts a fan of new characters in the place of a dying one. The change event of its health starts
 * the spawning, each new character is thrown out along its own angle, and its entrance animation
 * runs at a special priority until a timer puts the usual one back.
 */
#include "characters/damage/spawn_on_death.hpp"

#include "characters/actions/scripted_animation.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

void NVWCSpawnCharacterOnDeath::whenStarted() {
    character->health.onChange.add(bind([this](KXAmount&, float old) {
        // Only the step from alive to dead counts, so a later change of health on a dead character
        // spawns nothing more.
        if (old > 0.0f && character->dead()) {
            spawn();
        }
    }));
}

void NVWCSpawnCharacterOnDeath::spawn() {
    const int count = engine::random::range(minSpawnCount, maxSpawnCount + 1);
    // The step follows maxSpawnCount, not the drawn count: 45 to 135 degrees with a maximum of 4
    // gives 30, and drawing 3 leaves 135 empty. The floor of 1 avoids a division by zero when the
    // maximum is 1.
    const float step =
        (maxSpawnAngle - minSpawnAngle) / static_cast<float>(std::max(maxSpawnCount - 1, 1));
    for (int i = 0; i < count; ++i) {
        const auto entrance =
            throwOne(engine::rotated({1.0f, 0.0f}, minSpawnAngle + step * static_cast<float>(i)));
        const auto restorePriority = [entrance, usual = characterToSpawn->priority()] {
            entrance->setPriority(usual);
        };
        WaitSec::ExecureDelayed(entrance->calculateTotalTime(), entrance->bind(restorePriority));
    }
}

Ref<NVWalkingCharacterAnim> NVWCSpawnCharacterOnDeath::throwOne(Vec2 direction) {
    const auto entrance = engine::instantiate(characterToSpawn, character->tr().parent());
    NVWalkingGameCharacter& spawned = *entrance->character;
    const Vec2 velocity = direction * throwVelocity;
    spawned.tr().setLocalPosition(character->center() + engine::toVec3(direction * throwOffset));
    spawned.look(-velocity.x);
    spawned.controller->rb().setVelocity(velocity);
    // Set before the action is forced, so the entrance already has this priority when it becomes
    // current.
    entrance->setPriority(spawnAnimPriority);
    spawned.forcedSetCurrentAction(*entrance);
    return entrance;
}

void NVWCSpawnCharacterOnDeath::describe(engine::TypeBuilder<NVWCSpawnCharacterOnDeath>& type) {
    type.field("minSpawnCount", &NVWCSpawnCharacterOnDeath::minSpawnCount)
        .field("maxSpawnCount", &NVWCSpawnCharacterOnDeath::maxSpawnCount)
        .field("minSpawnAngle", &NVWCSpawnCharacterOnDeath::minSpawnAngle)
        .field("maxSpawnAngle", &NVWCSpawnCharacterOnDeath::maxSpawnAngle)
        .field("throwVelocity", &NVWCSpawnCharacterOnDeath::throwVelocity)
        .field("throwOffset", &NVWCSpawnCharacterOnDeath::throwOffset)
        .field("character", &NVWCSpawnCharacterOnDeath::character)
        .field("characterToSpawn", &NVWCSpawnCharacterOnDeath::characterToSpawn)
        .field("spawnAnimPriority", &NVWCSpawnCharacterOnDeath::spawnAnimPriority);
}
ENGINE_REGISTER(NVWCSpawnCharacterOnDeath);

}  // namespace quillon
