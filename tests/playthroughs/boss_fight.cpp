/*
 * Helpers that playthroughs share for boss fights. enterArena comes first, since it returns once
 * the health bar shows hits: fightBoss takes a reading of 0 as victory, and a bar that cannot be
 * found reads 0 as well. fightBoss and loseFight both run the caller's turn until one side falls,
 * and strikeAt is a step such a turn can use.
 */
#include "playthroughs/boss_fight.hpp"

#include "game/level/map.hpp"
#include "hud/overlays/boss_health_bar.hpp"

namespace quillon::playthroughs {

namespace {

constexpr float longestFight = 240.0f;

}  // namespace

void enterArena(Playthrough& player) {
    player.lean(1);
    player.waitUntil("the boss's health bar", [] { return bossHealth() > 0; });
    player.lean(0);
}

int bossHealth() {
    const Ref<KXBossHPBarUI> bar = engine::findComponent<KXBossHPBarUI>();
    return bar ? bar->leftHealt() : 0;
}

void fightBoss(Playthrough& player, engine::FunctionRef<void()> turn) {
    player.waitUntil(
        "the boss to fall",
        [&] {
            // Checked before the turn, so a lost fight ends with the hits left instead of running
            // on to the time limit.
            if (player.hero().dead()) {
                throw std::runtime_error(fmt::format("lost with {} hits to go", bossHealth()));
            }
            turn();
            return bossHealth() == 0;
        },
        longestFight);
    player.lean(0);
}

void strikeAt(Playthrough& player, float x, float reach) {
    const float offset = x - player.feet().x;
    player.lean(offset > 0.0f ? 1 : -1);
    // With `x` at 10, feet at 9 and a reach of 1.5, the offset of 1 leans him right and is close
    // enough to swing. Farther off, he only leans.
    if (std::abs(offset) < reach) {
        player.wait(0.04f);  // To turn.
        player.lean(0);
        player.tap(Move::Attack);
        player.wait(0.15f);
    }
}

void loseFight(Playthrough& player, engine::FunctionRef<void()> turn) {
    // Taken before he falls, as it turns null once that map is gone. Waiting for inLevel() alone
    // could be met by the level he is losing.
    const Ref<KXMap> lost = player.level();
    player.waitUntil(
        "the hero to fall",
        [&] {
            turn();
            return player.hero().dead();
        },
        longestFight);
    player.lean(0);
    player.waitUntil("another try", [&] { return !lost && player.inLevel(); });
}

BossFight::BossFight() {
    options.seed = GetParam().first;
    frameTime = 1.0 / GetParam().second;
}

INSTANTIATE_TEST_SUITE_P(Paces, BossFight, testing::Values(std::pair{1, 30}, std::pair{2, 90}));

}  // namespace quillon::playthroughs
