#pragma once

#include "physics/wind_bomb.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// The hero's wind bomb. It remembers whom it blew, so that a fall soon after counts as its kill.
class KXCharacter2WindBomb : public NVWindBomb {
public:
    float killTimeForAchievement = 4.0f;

    static bool countsForWindKill(const NVWalkingGameCharacter& character);

    void flowCharacter(engine::Body& body, NVWalkingGameCharacter& character,
                       Vec2 relativePos) override;

    static void describe(engine::TypeBuilder<KXCharacter2WindBomb>& type);
};

}  // namespace quillon
