#include "engine/audio/audio.hpp"
#include "game/level/map.hpp"
#include "playthroughs/fighting.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {

namespace {

constexpr int rake = 1;
constexpr int seedPod = 1;

/// Walks into the item at `x`, and puts away the card that shows it off.
void pickUp(Playthrough& player, float x) {
    const auto halted = [] { return engine::time::scale() == 0.0f; };
    // He passes it by in the middle of a swing or a flinch, and must then come back.
    int direction = 1;
    player.waitUntil("the item", [&] {
        if ((player.feet().x - x) * direction > 1.5f) {
            direction = -direction;
        }
        player.lean(direction);
        return halted();
    });
    player.lean(0);
    player.waitUntil("its card to go", [&] {
        if (halted()) {
            player.tap(Move::Confirm);
        }
        return !halted();
    });
}

/// Fights its way to `from`, and jumps from there.
void cross(Playthrough& player, float from, float to) {
    fightTo(player, from);
    player.waitUntil("firm ground", [&] {
        player.steerToward(from);
        return player.hero().onGround() && player.hero().character().canBeInterruptedByPriority(2);
    });
    player.jumpTo(to);
}

void throughTheGarden(Playthrough& player) {
    cross(player, 30.5f, 35.0f);
    cross(player, 42.5f, 47.0f);
    fightTo(player, 56.0f);
}

void throughTheBurrow(Playthrough& player) {
    fightTo(player, 68.5f);
    pickUp(player, 70.5f);
    cross(player, 88.4f, 92.5f);
    player.runTo(97.0f);
}

void pastTheStag(Playthrough& player) {
    player.runTo(107.5f);
    player.jumpTo(115.0f);
    cross(player, 131.0f, 136.0f);
    pickUp(player, 139.0f);
    player.runTo(144.0f);
}

}  // namespace

void routes::level1_2(Playthrough& player) {
    throughTheGarden(player);
    throughTheBurrow(player);
    pastTheStag(player);
    fightTo(player, 219.0f);
    player.runToExit();
}

TEST_F(Playthrough, Level1_2IsFoughtThroughAndLeavesHimTheRakeAndTheSeedPod) {
    launchLevel("0.0.1");
    routes::level1_2(*this);
    EXPECT_EQ(hero().selectedWeaponId(), rake);
    EXPECT_EQ(hero().selectedShieldId(), seedPod);
}

TEST_F(Playthrough, Level1_2sHardCoinsCanAllBeFetched) {
    launchLevel("0.0.1");
    walkTo(-5.0f);
    jumpTo(-5.5f);
    jumpTo(-5.5f);
    walkTo(0.0f);
    throughTheGarden(*this);

    cross(*this, 57.5f, 66.0f);
    fightTo(*this, 84.5f);
    walkTo(92.0f);
    fightTo(*this, 97.0f);

    cross(*this, 107.0f, 115.0f);
    fightTo(*this, 137.4f);
    walkTo(132.0f);
    jumpTo(136.0f);
    pickUp(*this, 139.0f);

    fightTo(*this, 167.0f);
    walkTo(167.5f);
    tap(Move::Down);
    waitUntil("the bough", [this] { return hero().onGround() && feet().y < -2.0f; });
    jumpTo(168.0f);

    fightTo(*this, 213.0f);
    walkTo(209.5f);
    jumpTo(209.5f);
    jumpUpTo(213.0f, 8.2f);
    walkTo(215.0f);
    EXPECT_EQ(engine::audio::postCount("HardCoin_Take"), 5);
}

}  // namespace quillon::playthroughs
