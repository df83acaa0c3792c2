/*
 * Plays the first level as a newcomer would, with a quit and a deadly fall on the way, once for
 * each pairing of device and frame rate. The single test is one long chain: each leg starts where
 * the one before left the hero, and the second launch relies on what the first one saved. Progress
 * is checked through checkpoints, coins, deaths and the unlocking of the next level.
 */
#include "game/context/level_context.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/world_map.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "playthroughs/routes/level_1_1.hpp"

namespace quillon::playthroughs {
namespace {

namespace legs = routes::first_level;

// The values index the names in PrintTo, so both lists must keep the same order.
enum class Device { Keyboard, Gamepad, Touch };

struct Player {
    Device device;
    int framesPerSecond;
};

// Also names the tests, as in "KeyboardAt60". Names must be unique and hold only letters, digits
// and underscores, so a new field that tells two players apart has to be printed too.
void PrintTo(const Player& player, std::ostream* out) {
    constexpr std::array names{"Keyboard", "Gamepad", "Touch"};
    *out << names.at(static_cast<int>(player.device)) << "At" << player.framesPerSecond;
}

/// A new player's first minutes, from an empty save folder.
class FirstRoad : public Playthrough, public testing::WithParamInterface<Player> {
protected:
    FirstRoad() { frameTime = 1.0 / GetParam().framesPerSecond; }

    void startGame() {
        launch();
        // Chosen anew after each launch. The keyboard has no branch, as it keeps the hands already
        // there.
        if (GetParam().device == Device::Gamepad) {
            use<GamepadHands>();
        } else if (GetParam().device == Device::Touch) {
            use<TouchHands>();
        }
        passTitle();
    }

    void expectAtCheckpoint(int index) {
        EXPECT_THAT(feet(), IsNear(Vec2(level().checkpoints.at(index)->Pos()), 1.0f));
    }

    void walkIntoRavine() {
        // Null once the map he fell in is gone, so the wait cannot end on the level as it was
        // before the fall.
        const Ref<KXMap> before = level();
        walkTo(196.0f);
        runTo(197.6f);
        lean(0);
        waitUntil("the return from the fall", [&] { return !before && inLevel(); });
    }

    int coins() const { return level().statistics->coinsCollected; }
    static bool unlocked(const LevelPath& path) {
        return KXLevelContext::Shared()->progressData->isUnlocked(path);
    }
};

TEST_P(FirstRoad, LeadsFromTheTitleThroughAQuitAndAFallToTheSecondStone) {
    // Counted from zero: the second level of the first world, 1-2.
    const LevelPath secondLevel(0, 0, 1);
    startGame();
    EXPECT_FALSE(unlocked(secondLevel));
    playSelectedLevel();
    legs::garden(*this);
    const int coinsOfGarden = coins();
    EXPECT_GT(coinsOfGarden, 10);
    wait(1.0f);

    startGame();
    // Nothing was selected since the second launch, so the game itself must have led back into the
    // level. The checks below need a level, hence the assertion that stops the test.
    ASSERT_TRUE(inLevel());
    expectAtCheckpoint(0);
    EXPECT_EQ(coins(), coinsOfGarden);

    legs::oakAndHollowHill(*this);
    legs::thorns(*this);
    walkIntoRavine();
    expectAtCheckpoint(2);
    // Read from the new map, so the count of deaths must have outlived the one he fell in.
    EXPECT_EQ(level().statistics->dieCount, 1);

    pause();
    EXPECT_EQ(engine::time::scale(), 0.0f);
    resume();

    legs::ravines(*this);
    leaveResults();
    EXPECT_TRUE(unlocked(secondLevel));
    // The map must also have moved its selection on to the level just unlocked.
    EXPECT_EQ(worldMap()->detailStone->LastPath(), secondLevel);
    photograph("unlocked");
}

// Every device plays at 60 frames per second; the slower and faster rates are left to the
// keyboard.
INSTANTIATE_TEST_SUITE_P(, FirstRoad,
                         testing::Values(Player{Device::Keyboard, 60}, Player{Device::Gamepad, 60},
                                         Player{Device::Touch, 60}, Player{Device::Keyboard, 30},
                                         Player{Device::Keyboard, 144},
                                         Player{Device::Keyboard, 240}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillon::playthroughs
