#pragma once

#include "playthroughs/playthrough.hpp"

namespace quillon::playthroughs {

/// Walks right into the arena, and sits through the opening scene until the health bar is up.
void enterArena(Playthrough& player);
/// What the health bar shows; 0 while it is hidden.
int bossHealth();
/// Gives `turn` every frame until the boss is beaten. It fails if the hero dies.
void fightBoss(Playthrough& player, engine::FunctionRef<void()> turn);
/// One frame of closing in on `x`, and swinging once it is within `reach`.
void strikeAt(Playthrough& player, float x, float reach);
/// Lets `turn` get the hero killed, and waits until he is back at the checkpoint.
void loseFight(Playthrough& player, engine::FunctionRef<void()> turn);

/// Plays with a seed and a frame rate.
class BossFight : public Playthrough, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    BossFight();
};

}  // namespace quillon::playthroughs
