#pragma once

#include "playthroughs/playthrough.hpp"

/// The first level in legs, each of which ends at a checkpoint or the flag.
namespace quillon::playthroughs::routes::first_level {

void garden(Playthrough& player);
void oakAndHollowHill(Playthrough& player);
void thorns(Playthrough& player);
void ravines(Playthrough& player);

}  // namespace quillon::playthroughs::routes::first_level
