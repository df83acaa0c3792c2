/*
 * Takes the hero through the first level by fixed x positions, in four legs that must run in
 * order, since each starts from where the one before it ended. One test times the whole run; the
 * other puts a detour between the second and third legs and counts the hard coins. All steering
 * goes through the player's moves, with a climb between two walls as the one manoeuvre that reacts
 * to his speed and place.
 */
#include "playthroughs/routes/level_1_1.hpp"

#include "game/level/map.hpp"
#include "platform/storage/game_statistics.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs::routes {

namespace {

/// Runs on to `from`, and jumps from there.
void leap(Playthrough& player, float from, float to) {
    player.runTo(from);
    player.jumpTo(to);
}

/// Jumps from wall to wall, starting toward the right one, until the feet are above `y`.
void climbShaft(Playthrough& player, float left, float right, float y) {
    constexpr float touching = 0.5f;
    int side = 1;
    player.lean(side);
    player.tap(Move::Jump);
    player.waitUntil("the top of the shaft", [&] {
        // Distance to the wall he is heading for: with the right wall at 131 and his feet at
        // 130.6, it is 0.4, which counts as touching.
        const float gap = side > 0 ? right - player.feet().x : player.feet().x - left;
        // He jumps only while falling, so one contact does not set off jumps during the rise.
        // Turning `side` round then measures the gap to the opposite wall.
        if (gap < touching && player.hero().velocity().y < 0.0f) {
            player.tap(Move::Jump);
            side = -side;
            player.lean(side);
        }
        return player.feet().y > y;
    });
}

/// From the second checkpoint, back over the shaft by way of the bough above it.
void visitHilltop(Playthrough& player) {
    player.walkTo(133.0f);
    player.jumpTo(129.0f);
    player.jumpUpTo(125.0f, 17.6f);
    player.walkTo(116.5f);
    // This carries him over the shaft, whose walls are at 127 and 131, back to the side from which
    // the next leg goes on.
    leap(player, 125.0f, 135.0f);
}

}  // namespace

void first_level::garden(Playthrough& player) {
    leap(player, 29.0f, 36.0f);
    leap(player, 40.0f, 46.0f);
    leap(player, 49.2f, 59.0f);
    leap(player, 62.2f, 71.0f);
    player.walkTo(76.0f);
}

void first_level::oakAndHollowHill(Playthrough& player) {
    player.walkTo(85.0f);
    player.jumpTo(85.0f);
    player.jumpTo(85.0f);
    player.jumpTo(81.0f);
    player.walkTo(77.8f);
    player.jumpTo(77.6f);
    leap(player, 82.0f, 86.5f);
    player.jumpUpTo(92.0f, 10.8f);

    player.runTo(106.0f);
    player.walkTo(113.0f);
    player.jumpTo(118.0f);
    // 128.5 lies between the two walls, so the climb starts inside the shaft and the landing at
    // 133 is beyond its right wall.
    player.walkTo(128.5f);
    climbShaft(player, 127.0f, 131.0f, 9.6f);
    player.landAt(133.0f);
    player.walkTo(141.0f);
}

void first_level::thorns(Playthrough& player) {
    leap(player, 160.0f, 168.5f);
    leap(player, 170.0f, 178.5f);
    player.walkTo(183.0f);
    player.tap(Move::Down);
    // Confirms that he has dropped through before he is steered to a landing.
    player.waitUntil("the cellar", [&] { return player.feet().y < -1.5f; });
    player.landAt(183.0f);
    player.jumpTo(184.0f);
    player.walkTo(192.0f);
}

void first_level::ravines(Playthrough& player) {
    leap(player, 195.2f, 204.0f);
    leap(player, 207.5f, 214.0f);
    leap(player, 216.5f, 224.0f);
    player.runTo(227.0f);
    player.tap(Move::Jump);
    // An ordinary jump that misses the mushroom does not reach this height, and the wait then
    // fails.
    player.waitUntil("the blue mushroom's throw", [&] {
        player.steerToward(231.5f);
        return player.feet().y > 9.8f;
    });
    player.landAt(235.4f);
    player.runToExit();
}

void level1_1(Playthrough& player) {
    first_level::garden(player);
    first_level::oakAndHollowHill(player);
    first_level::thorns(player);
    first_level::ravines(player);
}

TEST_F(Playthrough, Level1_1CanBeFinishedInTime) {
    launchLevel("0.0.0");
    // Taken after launchLevel returns, so loading does not count against the sixty seconds.
    const float start = engine::time::now();
    level1_1(*this);
    EXPECT_LT(engine::time::now() - start, 60.0f);
}

TEST_F(Playthrough, Level1_1HasFiveHardCoinsWithinReach) {
    launchLevel("0.0.0");
    first_level::garden(*this);
    first_level::oakAndHollowHill(*this);
    visitHilltop(*this);
    first_level::thorns(*this);
    first_level::ravines(*this);
    EXPECT_THAT(level().statistics->collectedHardCoins, testing::SizeIs(5));
}

}  // namespace quillon::playthroughs::routes
