/*
 * Walks the hero along a road and fights whatever stands in the way. In each turn fightTo looks
 * for a foe nearby; if there is one, spar steers and swings, and otherwise he heads on for the
 * goal. The attack button is worked in pulses timed by the game's clock, so a turn decides only
 * whether to swing.
 */
#include "playthroughs/fighting.hpp"

#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "game/level/map.hpp"

namespace quillon::playthroughs {

namespace {

/// From his middle to the foe's flank, a little short of each weapon's own.
constexpr std::array reaches{1.35f, 1.9f, 1.55f};
// Measured from middle to middle: less than 4 to either side and less than 1.1 up or down.
constexpr Vec2 noticeRange{4.0f, 1.1f};
constexpr float longestFight = 40.0f;

/// Presses and lets go by turns, a few frames each.
void keepSwinging(Playthrough& player, bool swinging) {
    // Held for the first 0.08 s of every 0.16 s, which makes fresh presses out of one long wish to
    // swing. Without the wish, the button is let go.
    player.hold(Move::Attack, swinging && std::fmod(engine::time::now(), 0.16f) < 0.08f);
}

}  // namespace

Ref<NVWalkingGameCharacter> nearestFoe(const Playthrough& player, Vec2 range) {
    const NVWalkingGameCharacter& hero = player.hero().character();
    Ref<NVWalkingGameCharacter> nearest;
    for (const auto& other : player.level().componentsInChildren<NVWalkingGameCharacter>()) {
        const Vec2 gap = glm::abs(Vec2(other->center() - hero.center()));
        if (other->side != hero.side && !other->dead() && gap.x < range.x && gap.y < range.y) {
            nearest = other;
            // Narrowing the range leaves room only for closer foes: after one at 3, another at 2
            // replaces it, but one at 3.5 does not. `range` is a copy, so the caller's stays
            // whole.
            range.x = gap.x;
        }
    }
    return nearest;
}

void spar(Playthrough& player, const NVWalkingGameCharacter& foe) {
    const float offset = foe.center().x - player.feet().x;
    const float gap = std::abs(offset) - foe.size().y / 2.0f;
    const float reach = reaches.at(player.hero().selectedWeaponId());
    const bool facing = player.hero().character().facingRight() == (offset > 0.0f);
    // He also leans when close but turned away, since that turns him round. With a reach of 1.35,
    // a gap of 1.6 has him walk and swing at once; at 1.3 he stands and swings.
    player.lean(gap > reach || !facing ? static_cast<int>(engine::sign(offset)) : 0);
    keepSwinging(player, facing && gap < reach + 0.3f);
}

void fightTo(Playthrough& player, float x) {
    const int direction = x > player.feet().x ? 1 : -1;
    const auto arrived = [&] {
        if (player.hero().dead()) {
            throw std::runtime_error(fmt::format("beaten at {:.1f}", player.feet().x));
        }
        if (const auto foe = nearestFoe(player, noticeRange)) {
            spar(player, *foe);
            return false;
        }
        player.lean(direction);
        keepSwinging(player, player.hero().character().controller->touchingWall(direction > 0));
        // Multiplying by the direction lets one comparison serve both ways. Going left to 10, feet
        // at 12 give 2, so he goes on; at 9.9 they give -0.1, and he has arrived.
        return (x - player.feet().x) * direction <= 0.0f;
    };
    player.waitUntil(fmt::format("the fight to {}", x), arrived, longestFight);
    keepSwinging(player, false);
}

}  // namespace quillon::playthroughs
