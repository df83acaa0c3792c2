/*
 * Keeps one table per level with the time until which the death of each blown character counts for
 * the wind. Bombs write to it in flowCharacter(), and the static countsForWindKill() reads it
 * without needing to know which bomb blew.
 */
#include "characters/attacks/wind_weapon.hpp"

#include <map>

#include "characters/walking_character.hpp"
#include "foundation/scene/level_host.hpp"

namespace quillon {

namespace {

/// Until when the death of each character that was blown counts. It lasts as long as the level.
struct WindVictims : NVDependentSingelton::ISingelton {
    std::map<int, float> countsUntil;  ///< By instance id.

    // Null when there is no level host; then blows go unrecorded and no death counts.
    static WindVictims* ofLevel() {
        const auto host = NVDependentSingelton::Instance();
        return host ? host->InstanceForType<WindVictims>(
                          [] { return std::make_shared<WindVictims>(); })
                    : nullptr;
    }

    void clearMemory() override { countsUntil.clear(); }
};

}  // namespace

void KXCharacter2WindBomb::flowCharacter(engine::Body& body, NVWalkingGameCharacter& character,
                                         Vec2 relativePos) {
    NVWindBomb::flowCharacter(body, character, relativePos);
    if (WindVictims* victims = WindVictims::ofLevel()) {
        // A new blow replaces the deadline. With 4 seconds, blows at 10 and 12 make a death count
        // up to and including 16.
        victims->countsUntil[character.instanceId()] = engine::time::now() + killTimeForAchievement;
    }
}

bool KXCharacter2WindBomb::countsForWindKill(const NVWalkingGameCharacter& character) {
    const WindVictims* victims = WindVictims::ofLevel();
    if (!victims) {
        return false;
    }
    const auto found = victims->countsUntil.find(character.instanceId());
    // A character without an entry was not blown, which is an ordinary answer of no.
    return found != victims->countsUntil.end() && engine::time::now() <= found->second;
}

void KXCharacter2WindBomb::describe(engine::TypeBuilder<KXCharacter2WindBomb>& type) {
    type.base<NVWindBomb>().field("killTimeForAchievement",
                                  &KXCharacter2WindBomb::killTimeForAchievement);
}
ENGINE_REGISTER(KXCharacter2WindBomb);

}  // namespace quillon
