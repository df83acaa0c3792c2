/*
 * Plays level 0.1.2, a short approach and then a boss fight, and checks both a win without a hit
 * and a fresh start after a loss. fightBoss is handed mothTurn, which picks one action a turn from
 * what is in the scene at that moment and keeps no state between turns.
 */
#include "engine/physics/body.hpp"
#include "game/level/map.hpp"
#include "logic/damage/sided.hpp"
#include "playthroughs/boss_fight.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs::routes {

namespace {

constexpr int bossSide = 10;
constexpr float betweenTheLedges = -2.5f;

bool somethingComesLow(const Playthrough& player) {
    return std::ranges::any_of(engine::findComponents<KXSided>(), [&](const Ref<KXSided>& flyer) {
        if (flyer->side != bossSide) {
            return false;
        }
        const engine::Body& body = *flyer->component<engine::Body>();
        // Seconds until the flyer is level with him: feet at 0, flyer at 4, speed -10 gives 0.4,
        // so he jumps. One that flies away gives a negative time, and one with no sideways speed
        // gives infinity or NaN, which fails the comparisons.
        const float arrival = (player.feet().x - body.position().x) / body.velocity().x;
        return body.position().y < 2.0f && arrival > 0.0f && arrival < 0.5f;
    });
}

/// Jumps whatever flies low, knocks the pod at the Duskwing, and strikes her when she is down.
void mothTurn(Playthrough& player) {
    const Ref<engine::SceneObject> pod = engine::findObject("pod");
    if (engine::findObject("stars")) {
        strikeAt(player, player.placeOf("Duskwing").x, 2.6f);
    } else if (pod) {
        const Vec2 offset = Vec2(pod->transform().position()) - player.feet();
        // He strikes only with the pod to his right and low enough; otherwise he goes back to his
        // post between the ledges.
        if (offset.x > 0.5f && offset.y < 1.0f) {
            strikeAt(player, player.feet().x + offset.x, 1.7f);
        } else {
            player.steerToward(betweenTheLedges);
        }
    } else {
        player.steerToward(betweenTheLedges);
        if (player.hero().onGround() && somethingComesLow(player)) {
            player.tap(Move::Jump);
        }
    }
}

void reachTheGlade(Playthrough& player) {
    player.walkTo(-38.5f);
    player.jumpTo(-33.0f);
    player.jumpTo(-33.0f);
    player.runTo(-14.5f);
}

void beatTheDuskwing(Playthrough& player) {
    enterArena(player);
    fightBoss(player, [&] { mothTurn(player); });
    player.runToExit(0);
}

}  // namespace

void level2_3(Playthrough& player) {
    reachTheGlade(player);
    beatTheDuskwing(player);
}

TEST_P(BossFight, TheDuskwingIsBeatenWithoutAScratchAndTheCreditsFollow) {
    launchLevel("0.1.2");
    int hits = 0;
    level().characterTookDamage.add([&](auto&) { ++hits; });
    level2_3(*this);
    EXPECT_EQ(hits, 0);
    leaveResults();
    EXPECT_THAT(level().object().name(), testing::StartsWith("Credits"));
}

TEST_F(Playthrough, ALostFightWithTheDuskwingStartsAfresh) {
    launchLevel("0.1.2");
    reachTheGlade(*this);
    enterArena(*this);
    loseFight(*this, [] {});
    EXPECT_NEAR(feet().x, -16.0f, 1.0f);
    EXPECT_EQ(bossHealth(), 0);
    // The approach is not played again, because he starts over near -16, already past it.
    beatTheDuskwing(*this);
}

}  // namespace quillon::playthroughs::routes
