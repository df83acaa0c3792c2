#pragma once

#include "playthroughs/playthrough.hpp"

namespace quillon::playthroughs {

/// The nearest living enemy or crate whose middle is within `range` of the hero's, each way.
Ref<NVWalkingGameCharacter> nearestFoe(const Playthrough& player, Vec2 range);
/// One frame of a duel: he faces the foe, closes in and swings.
void spar(Playthrough& player, const NVWalkingGameCharacter& foe);
/// Goes to `x` over open ground, beating whatever he meets and breaking whatever bars the way.
void fightTo(Playthrough& player, float x);

}  // namespace quillon::playthroughs
