#include "game/level/map.hpp"
#include "playthroughs/fighting.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {

namespace {

void leapToward(Playthrough& player, float x) {
    const bool hanging = player.hero().climbing();
    if (hanging) {
        player.waitUntil("a forward swing", [&] { return player.hero().velocity().x > -0.3f; });
    }
    player.steerToward(x);
    player.hold(Move::Jump, true);
    player.waitUntil("the leap", [&] {
        return hanging ? !player.hero().climbing() : !player.hero().onGround();
    });
    player.hold(Move::Jump, false);
}

/// Jumps, from the ground or from a rope, and catches the rope that hangs at `x`.
void leapToRope(Playthrough& player, float x) {
    leapToward(player, x);
    player.waitUntil(fmt::format("the rope at {}", x), [&] {
        player.lean(x > player.feet().x ? 1 : -1);
        return player.hero().climbing();
    });
    player.lean(0);
}

void climbTo(Playthrough& player, float y) {
    player.lean(0, 1);
    player.waitUntil(fmt::format("the climb to {}", y), [&] { return player.feet().y > y; });
    player.lean(0);
}

void leapOff(Playthrough& player, float x) {
    leapToward(player, x);
    player.landAt(x);
}

void pondAndCliff(Playthrough& player) {
    player.runTo(17.5f);
    player.walkTo(21.0f);
    player.jumpUpTo(25.0f, 0.6f);
    player.walkTo(35.0f);
    leapToRope(player, 35.5f);
    climbTo(player, 6.5f);
    leapOff(player, 41.0f);
}

void vinesAndClothesline(Playthrough& player) {
    player.runTo(47.0f);
    leapToRope(player, 54.5f);
    climbTo(player, 8.5f);
    leapToRope(player, 62.5f);
    climbTo(player, 8.5f);
    leapOff(player, 70.5f);
    fightTo(player, 79.0f);
    leapToRope(player, 83.0f);
    player.runTo(92.0f);
    leapOff(player, 97.0f);
}

void streamAndBrook(Playthrough& player) {
    player.runTo(127.5f);
    player.landAt(130.0f);
    player.jumpUpTo(134.0f, 0.1f);
    player.walkTo(140.5f);
    player.wait(4.0f);
    player.jumpTo(147.0f);
    player.jumpTo(153.0f);
}

void pitchersAndSpiders(Playthrough& player) {
    player.runTo(162.0f);
    leapToRope(player, 169.5f);
    climbTo(player, 2.5f);
    leapOff(player, 177.5f);
    fightTo(player, 206.0f);
}

void winchAndLastCrossing(Playthrough& player) {
    player.walkTo(208.0f);
    leapToRope(player, 208.5f);
    climbTo(player, 7.5f);
    leapOff(player, 213.0f);
    player.runTo(217.0f);
    leapToRope(player, 225.0f);
    climbTo(player, 10.0f);
    leapToRope(player, 233.0f);
    climbTo(player, 10.0f);
    leapOff(player, 243.0f);
}

}  // namespace

void routes::level2_1(Playthrough& player) {
    pondAndCliff(player);
    vinesAndClothesline(player);
    streamAndBrook(player);
    pitchersAndSpiders(player);
    winchAndLastCrossing(player);
    player.runToExit();
}

TEST_F(Playthrough, Level2_1CanBeFinished) {
    launchLevel("0.1.0");
    routes::level2_1(*this);
}

}  // namespace quillon::playthroughs
