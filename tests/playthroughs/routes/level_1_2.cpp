#include "engine/audio/audio.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "hud/overlays/joypad_tutorial_ui.hpp"
#include "level_objects/tutorials/joypad_tutorial.hpp"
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
    cross(player, 46.5f, 51.0f);
    cross(player, 58.5f, 63.0f);
    fightTo(player, 72.0f);
}

void throughTheBurrow(Playthrough& player) {
    fightTo(player, 84.5f);
    pickUp(player, 86.5f);
    cross(player, 104.4f, 108.5f);
    player.runTo(113.0f);
}

void pastTheStag(Playthrough& player) {
    player.runTo(123.5f);
    player.jumpTo(131.0f);
    cross(player, 147.0f, 152.0f);
    pickUp(player, 155.0f);
    player.runTo(160.0f);
}

}  // namespace

void routes::level1_2(Playthrough& player) {
    throughTheGarden(player);
    throughTheBurrow(player);
    pastTheStag(player);
    fightTo(player, 235.0f);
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

    cross(*this, 73.5f, 82.0f);
    fightTo(*this, 100.5f);
    walkTo(108.0f);
    fightTo(*this, 113.0f);

    cross(*this, 123.0f, 131.0f);
    fightTo(*this, 153.4f);
    walkTo(148.0f);
    jumpTo(152.0f);
    pickUp(*this, 155.0f);

    fightTo(*this, 183.0f);
    walkTo(183.5f);
    tap(Move::Down);
    waitUntil("the bough", [this] { return hero().onGround() && feet().y < -2.0f; });
    jumpTo(184.0f);

    fightTo(*this, 229.0f);
    walkTo(225.5f);
    jumpTo(225.5f);
    jumpUpTo(229.0f, 8.2f);
    walkTo(231.0f);
    EXPECT_EQ(engine::audio::postCount("HardCoin_Take"), 5);
}

// A new player learns his swing on the pots and on the first beetle with the lesson in sight, and
// a life lost to that beetle puts him back at a lantern just before it.
TEST_F(Playthrough, Level1_2sFirstBeetleIsFoughtPastALanternWithTheLessonShown) {
    launchLevel("0.0.1");
    // Found again in each life.
    const auto lesson = [] {
        return engine::findObject("swinging")->component<KXJoypadTutorial>()->state;
    };
    const auto lessonShown = [&] {
        const KXJoypadTutorialUI& overlay = *KXJoypadTutorialUI::Shared();
        return lesson() == KXJoypadTutorial::State::started && overlay.object().activeSelf() &&
               overlay.shownState() == static_cast<int>(KXJoypadTutorialUI::State::attack);
    };
    const float lantern = level().checkpoints.front()->Pos2().x;
    EXPECT_GT(lantern, placeOf("pot").x);
    const Ref<NVWalkingGameCharacter> beetle = nearestFoe(*this, {60.0f, 5.0f});
    ASSERT_TRUE(beetle);
    EXPECT_LT(lantern, beetle->center().x);

    fightTo(*this, lantern + 2.0f);
    EXPECT_TRUE(lessonShown());
    EXPECT_TRUE(level().checkpoints.front()->achieved());
    // A life lost in the pen.
    walkTo(lantern + 4.0f);
    const Ref<KXMap> before = level();
    level().killCharacterFromMenu();
    waitUntil("the new life", [&] { return !before && inLevel(); });
    EXPECT_NEAR(feet().x, lantern, 1.0f);
    wait(0.5f);
    EXPECT_TRUE(lessonShown());

    const Ref<NVWalkingGameCharacter> again = nearestFoe(*this, {20.0f, 5.0f});
    ASSERT_TRUE(again);
    waitUntil("the beetle beaten", [&] {
        if (again) {
            spar(*this, *again);
        }
        return !again;
    });
    hold(Move::Attack, false);
    wait(1.0f);
    EXPECT_EQ(lesson(), KXJoypadTutorial::State::done);
    EXPECT_FALSE(KXJoypadTutorialUI::Shared()->object().activeSelf());
}

}  // namespace quillon::playthroughs
