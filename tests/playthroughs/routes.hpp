#pragma once

#include "playthroughs/playthrough.hpp"

/// A way through each level, from the moment its curtain has opened until it is completed.
namespace quillon::playthroughs::routes {

void level1_1(Playthrough& player);
void level1_2(Playthrough& player);
void level1_3(Playthrough& player);
void level1_4(Playthrough& player);
void level2_1(Playthrough& player);
void level2_2(Playthrough& player);
void level2_3(Playthrough& player);
void credits(Playthrough& player);

}  // namespace quillon::playthroughs::routes
