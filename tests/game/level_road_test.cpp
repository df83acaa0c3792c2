/*
 * Plays whole levels from opening to end and checks what carries over: coins, checkpoints, saves,
 * dreams, tutorial answers and the level-end screen. Tests write a level, move the hero by
 * teleport with `visit`, `touchFlag` or `fallOut`, and let game time pass so that timed steps come
 * due. Save tests go on with `startGame` and Enter on the title, which opens the saved level or
 * the map. Several tests first edit the stored state list, so the order of the states in a level
 * matters to them. A reload replaces the map, so tests wait for it before they look at the new
 * one.
 */
#include "enemies/creatures/burping_beauty.hpp"
#include "engine/audio/audio.hpp"
#include "engine/runtime/files.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/game_state.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/save/mid_level_save.hpp"
#include "game/save/save_graph.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hard_coin_strip.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "level_objects/coins/coin_group.hpp"
#include "logic/graph/modifiers.hpp"
#include "logic/triggers/pressure_plate.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using Completion = KXMenuManager::LevelCompletition;
using engine::input::Key;

// The tests visit these x positions by number: coins at 10, 20 and 30, the checkpoint at 40 and
// the hard coin at 50. Moving one here means changing the visits too. Only the coins and the
// checkpoint add to the level's state list, in that order.
constexpr std::string_view coinsAndCheckpoint = R"(
  - {include: /Quillon/Pickups/coins, set: {KXMapCoins: {points: [[10, 0.7], [20, 0.7], [30, 0.7]]}}}
  - {include: /Quillon/Pickups/hard_coin, position: [50, 0.7], set: {KXObjectiveCoin: {index: 3}}}
  - {include: /Quillon/Levels/checkpoint, position: [40, 0]}
)";

/// A level object whose saved state cannot be restored while `breaks` is set.
class Fragile : public KXModifierPos, public KXStatefulInterface {
public:
    // Static, because the object that restores is made by the level that opens later, where a test
    // has no hold on it beforehand.
    static inline bool breaks = false;
    // Counts attempts, the failed one included, and is not set back anywhere, so a second test
    // that restores a Fragile would have to reset it first.
    static inline int restored = 0;

    SavedState State() const override { return {true}; }
    void setState(const SavedState&) override {
        ++restored;
        // The exchange clears the flag before the throw, so one setting of `breaks` fails one
        // restore and a further attempt would succeed. A retry therefore shows up in `restored`
        // and not as a second error.
        if (std::exchange(breaks, false)) {
            throw std::runtime_error("breaks as it is restored");
        }
    }
    static void describe(engine::TypeBuilder<Fragile>& type) { type.base<KXModifierPos>(); }
};
ENGINE_REGISTER(Fragile);

class LevelRoadTest : public GameTest {
protected:
    static KXMenuManager& menus() { return *context().menuManager; }
    static bool showsLevelEnd() { return menus().isMenuOpen(menus().gameOver); }
    // Goes through the call that prepares a saved level for opening, so it tells whether there is
    // a state to resume, not whether a file lies on the disk.
    static bool hasSave() {
        return context().LevelProgress().prepareForOpeningSavedLevel().state != nullptr;
    }

    // Teleports, so nothing between the old place and the new one is touched. The 0.1 s lets the
    // game notice what he now stands in, and it counts towards the level's clock.
    void visit(float x) {
        placeHero({x, 0});
        play(0.1f);
    }

    void touchFlag() { visit(map().ExitPoint().x + 1.5f); }

    // Puts him far enough below the ground to be lost, then waits for the end of play, not for the
    // reload that may follow. A failed ASSERT in a helper leaves only the helper, and the calling
    // test goes on.
    void fallOut() {
        placeHero({0, -15});
        ASSERT_TRUE(runUntil([] { return !map().isOnPlayMode(); }));
    }

    // The popup gets a second after it becomes visible before the click. `option` is the index of
    // the button.
    void answerDialog(int option) {
        ASSERT_TRUE(runUntil(&KXPopup::isVisible));
        run(1.0f);
        KXPopup::popup()->simulateClick(option);
    }

    /// A level with a dream gate, whose sublevel holds one coin.
    void playDreamLevel() {
        playLevel(
            "  - components: [KXBlurpingBeauty: {pos: [20, 0], noBody: true, "
            "hasSuccessPos: true, successSpawnPos: [9, 0]}]");
        // The sublevel is the first one added, so it has index 0 and its path is LevelPath(0, 0,
        // 0, 0), which `enterDream` expects. The entry is made after the outer level has opened,
        // and before the gate is used.
        KXMapData::Shared()
            ->DefaultGame()
            .worlds[0]
            .levels[0]
            .subLevels.emplace_back()
            .ReferencePath =
            writeLevel("dream", "  - components: [KXMapCoins: {points: [[10, 0.7]]}]");
    }

    void enterDream() {
        map().blurpedForLevel(find<KXBlurpingBeauty>());
        ASSERT_TRUE(runUntilReloaded());
        ASSERT_EQ(context().currentPath(), LevelPath(0, 0, 0, 0));
    }
};

TEST_F(LevelRoadTest, FinishingUnlocksTheNextLevelAndAReplayCountsNoCoinTwice) {
    playLevel(coinsAndCheckpoint);
    // Takes only the middle coin, so the replay can bring one coin that is already counted and one
    // that is new.
    visit(20);
    touchFlag();
    // The screen is due about two seconds after the flag: with the 0.1 s of the visit, 1.8 s is
    // too early and 2.2 s is enough.
    play(1.7f);
    EXPECT_FALSE(showsLevelEnd());
    play(0.4f);
    ASSERT_TRUE(showsLevelEnd());
    EXPECT_EQ(menus().gameOver->levelCompletition(), Completion::NewlyCompleted);
    EXPECT_TRUE(context().progressData->isUnlocked({0, 0, 1}));
    EXPECT_FALSE(hasSave());

    playLevel(coinsAndCheckpoint);
    EXPECT_TRUE(exists(options.dataDir / "KX/LevelProgress6/l_-1000000"));
    visit(20);
    visit(30);
    // The run's own count includes the coin at 20 again. Only the lasting totals checked below
    // leave it out.
    EXPECT_EQ(map().statistics->coinsCollected, 2);
    touchFlag();
    ASSERT_TRUE(runUntil(&showsLevelEnd));
    EXPECT_EQ(menus().gameOver->levelCompletition(), Completion::Completed);
    // In the record a set bit stands for a coin still to be had: 10 was not visited, 20 and 30
    // were. The level's own `State()` has it the other way round, with true for a taken coin.
    EXPECT_THAT(context().progressData->Item({})->coinDatas.at(0).bits,
                testing::ElementsAre(true, false, false));
    // One coin from the first run and one new one from the second make 2, although the two runs
    // picked up 3.
    EXPECT_EQ(context().characterProgress()->Coin(), 2);
}

TEST_F(LevelRoadTest, AGameEndedRightAfterTheFlagOpensTheMapAndNotTheFinishedLevel) {
    playLevel(coinsAndCheckpoint);
    // A checkpoint does not count in the first five seconds, so without this wait there would be
    // no save to lose.
    play(5.0f);
    visit(40);
    ASSERT_TRUE(hasSave());
    touchFlag();
    // Stops between the flag and the level-end screen. The save has to be gone by now, or ending
    // the game here would bring the player back into a finished level.
    play(0.2f);
    ASSERT_FALSE(showsLevelEnd());
    EXPECT_FALSE(hasSave());
    // Nor does a level object that asks to change the saved state bring one back.
    context().LevelProgress().requestModifyingState([](GameState*) { return true; });
    EXPECT_FALSE(hasSave());

    startGame();
    run(3.0f);
    tap(Key::Enter);
    EXPECT_TRUE(runUntil([] { return menus().isLevelSelectMenuOpen(); }));
    // An empty path means that no level is open. The level still has to be recorded as completed,
    // although its end screen was not reached.
    EXPECT_FALSE(context().currentPath());
    EXPECT_TRUE(context().progressData->Item({})->completed);
}

TEST_F(LevelRoadTest, ACheckpointCountsOnlyFiveSecondsAfterTheStart) {
    playLevel(coinsAndCheckpoint);
    // With the visit the clock stands at about 4.6 s, just short of the five that are needed.
    play(4.5f);
    visit(40);
    EXPECT_FALSE(find<KXMapCheckpoint>().achieved());
    // He steps off the flag and comes back, so that he enters it anew: 4.6 s, 0.1 s here, 0.3 s of
    // waiting and 0.1 s on the flag make about 5.1 s.
    visit(35);
    play(0.3f);
    visit(40);
    EXPECT_TRUE(find<KXMapCheckpoint>().achieved());
}

TEST_F(LevelRoadTest, ALostLifeReturnsToTheCheckpointWithTheClockAndHardCoinsKept) {
    playLevel(coinsAndCheckpoint);
    // The order decides what is kept. The coin at 10 comes before the checkpoint, the coin at 30
    // and the hard coin at 50 after it.
    visit(10);
    play(5.0f);
    visit(40);
    visit(30);
    visit(50);
    play(3.0f);
    fallOut();
    const float played = map().PassedTime();
    // The curtain must still be open to view 0.6 s after the fall, so the loss can be seen before
    // the level is loaded again.
    play(0.6f);
    EXPECT_FALSE(KXMenuLoading::shared()->isOpen());
    ASSERT_TRUE(runUntilReloaded());

    EXPECT_EQ(map().openingReason(), OpeningReason::LifeLost);
    EXPECT_THAT(heroPosition(), IsNear(Vec2(40, 0), 0.15f));
    // The clock goes on from the moment of the fall and does not go back to the time of the
    // checkpoint, which was more than three seconds earlier.
    EXPECT_NEAR(map().PassedTime(), played, 1.0f);
    EXPECT_EQ(map().statistics->dieCount, 1);
    // The hard coin stays although it was taken after the checkpoint, while the ordinary coin at
    // 30 is back in the level, as the next check shows.
    EXPECT_THAT(map().statistics->collectedHardCoins, testing::ElementsAre(3));
    EXPECT_THAT(find<KXMapCoins>().State().as<std::vector<bool>>(),
                testing::ElementsAre(true, false, false));
}

TEST_F(LevelRoadTest, PlayOnTheTitleResumesTheSaveOfAnEarlierRun) {
    playLevel(coinsAndCheckpoint);
    play(5.0f);
    visit(40);

    // Starts the game afresh on the same data folder, so what is resumed must have come through
    // storage.
    startGame();
    run(3.0f);
    tap(Key::Enter);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(map().openingReason(), OpeningReason::GoToCheckpointFromEditor);
    // Checkpoints count from 1 here; 0 stands for the start of the level.
    EXPECT_EQ(map().CurrentCheckpoint, 1);
    EXPECT_THAT(heroPosition(), IsNear(Vec2(40, 0), 0.15f));

    // A restart from the pause menu with `true` drops the save as well, so the hero stands at the
    // start and there is nothing left to resume.
    context().restartLevel(OpeningReason::RestartFromPauseMenu, true);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_THAT(heroPosition(), IsNear(Vec2(), 0.15f));
    EXPECT_FALSE(hasSave());
}

TEST_F(LevelRoadTest, ASaveThatDoesNotFitItsLevelIsKeptAsideAndTheLevelStartsAfresh) {
    namespace fs = std::filesystem;
    // The level's states: the coins, the checkpoint.
    const struct {
        const char* damage;
        // Changes the state list in place. Index 0 holds one bool for each coin, index 1 a single
        // bool for the checkpoint.
        std::function<void(SavedState::List&)> apply;
        const char* words;  ///< None for a sound save.
        /// Its folder keeps as many damaged files as it may, all of this run.
        bool folderFull = false;
    } cases[] = {
        {"none", [](SavedState::List&) {}, nullptr},
        {"a number for the checkpoint", [](SavedState::List& states) { states.at(1) = {1.0f}; },
         "state 1 of the level is a number, where it takes on or off"},
        {"coins too few", [](SavedState::List& states) { states.at(0) = {std::vector{true}}; },
         "state 0 of the level is 1 coins, where it takes 3 coins"},
        {"a state too few", [](SavedState::List& states) { states.pop_back(); },
         "the level has 1 states, where it has 2 objects that keep one"},
        {"an endless number", [](SavedState::List& states) { states.at(1) = {engine::infinity}; },
         "(mid-level save: state 1 of a level is inf, which no number of a level is)"},
        {"coins too few, where it cannot be kept aside",
         [](SavedState::List& states) { states.at(0) = {std::vector{true}}; },
         "state 0 of the level is 1 coins, where it takes 3 coins", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        // Clears what the case before left behind, its save and the files it kept aside, so that
        // each case starts with an empty folder.
        fs::remove_all(options.dataDir);
        playLevel(coinsAndCheckpoint);
        visit(10);
        play(5.0f);
        visit(40);
        KXPersistentLevelStateManager& store = context().LevelProgress().PersistentState();
        const std::shared_ptr<MidLevelSave> saved = store.getSavedData();
        ASSERT_TRUE(saved && saved->state);
        // A reference into the shared save, so `apply` works on the very object that is handed to
        // `saveGameState` below.
        SavedState::List& states = *saved->state->currentLevelState->states;
        ASSERT_EQ(states.size(), 2u);
        each.apply(states);
        store.saveGameState(saved->state, saved->path);
        // Saving goes through a storage thread. Without the flush its write could come after the
        // one made by hand below and replace the damaged file.
        DataListThread::Flush();
        const fs::path file =
            options.dataDir / KXLevelContext::LAST_GAME_SAVE_PATH / store.objectName();
        // Written as an older build did, which saved even what no level holds.
        std::ostringstream written;
        nrbf::write(written, save_graph::toGraph(*store.getSavedData()), save_graph::libraryName);
        engine::files::writeAtomically(file, written.str());
        // Remembered to show later that the damaged file is kept byte for byte.
        const std::optional<std::string> bytes = engine::files::read(file);

        startGame();
        run(3.0f);
        // Runs only for the last case. It fills the folder up to its ceiling after the new start,
        // since the files have to be ones set aside in this run.
        for (std::size_t count = 0; each.folderFull && count < engine::files::keptAsideCeiling;
             ++count) {
            const fs::path other = file.parent_path() / fmt::format("other {}", count);
            engine::files::writeAtomically(other, "damaged");
            std::error_code whyNot;
            ASSERT_TRUE(engine::files::keepAside(other, whyNot));
        }
        // What no level could hold is refused as soon as it is read, and nothing is offered.
        const bool offered = hasSave();
        // Only the case with the infinite number ends up without an offer. The other damaged saves
        // can be read and are found out when they are held against the opened level.
        if (offered) {
            tap(Key::Enter);
            ASSERT_TRUE(runUntilReloaded());
            DataListThread::Flush();
        }
        if (!each.words) {
            EXPECT_EQ(map().CurrentCheckpoint, 1);
            EXPECT_THAT(heroPosition(), IsNear(Vec2(40, 0), 0.15f));
            continue;
        }
        EXPECT_TRUE(logged(each.words));
        EXPECT_TRUE(logged(file.string()));
        // The kept file stays in the same folder, with a dot before its name and ".damaged" after
        // it.
        const fs::path aside = file.parent_path() / ("." + file.filename().string() + ".damaged");
        // When the folder is full the file cannot be moved, so the same bytes must still be under
        // the original name.
        EXPECT_TRUE(engine::files::read(each.folderFull ? file : aside) == bytes)
            << "kept as it was";
        if (!offered) {
            continue;
        }
        // Nothing of the save may be used in part: place, deaths and coins all have to be those of
        // a fresh level, even if only one state was wrong.
        EXPECT_EQ(map().CurrentCheckpoint, 0);
        EXPECT_THAT(heroPosition(), IsNear(Vec2(), 0.15f));
        EXPECT_EQ(map().statistics->dieCount, 0);
        EXPECT_THAT(find<KXMapCoins>().State().as<std::vector<bool>>(),
                    testing::ElementsAre(false, false, false));
        EXPECT_FALSE(hasSave());
        if (!each.folderFull) {
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        EXPECT_TRUE(logged(file.string() + " cannot be kept aside (its folder keeps no more than"));
        // A new checkpoint gives a save that can be resumed within this run, but the file on the
        // disk must stay the damaged one, since no copy of it could be put aside.
        visit(10);
        play(5.0f);
        visit(40);
        ASSERT_TRUE(hasSave());
        DataListThread::Flush();
        EXPECT_TRUE(engine::files::read(file) == bytes) << "not written over in this run";
        EXPECT_TRUE(logged("a change to " + file.filename().string() +
                           " of KXPersistentLevelStateManager is not saved"));
    }
}

// Cues are stored as one list behind the states of the objects. A save without that list is
// accepted and leaves the plate unpressed, but a list of the wrong length has the whole save
// refused.
TEST_F(LevelRoadTest, AResumedSaveGivesItsCuesAgainAndOneWrittenBeforeTheyWereKeptStillFits) {
    constexpr std::string_view plateAndCheckpoint = R"(
  - {include: /Quillon/Machines/plate, position: [20, 0], set: {KXPressurePlate: {oneTime: true}}}
  - {include: /Quillon/Levels/checkpoint, position: [40, 0]}
)";
    // The level's states: the checkpoint, then whether the plate was pressed.
    const struct {
        const char* save;
        void (*apply)(SavedState::List&);
        // Whether the plate counts as pressed after resuming. It is false both for a save without
        // cues and for a refused one; the checkpoint number tells the two apart.
        bool pressed;
        const char* words;  ///< None for a save that fits.
    } cases[] = {
        {"as written now", [](SavedState::List&) {}, true, nullptr},
        {"as written before", [](SavedState::List& states) { states.pop_back(); }, false, nullptr},
        {"with a cue too many",
         [](SavedState::List& states) {
             // The level has one plate that works once, so a list of two cues cannot belong to it.
             states.back() = {std::vector{true, true}};
         },
         false, "state 1 of the level does not hold its 1 once-only cues"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.save);
        std::filesystem::remove_all(options.dataDir);
        playLevel(plateAndCheckpoint);
        // The plate is pressed before the checkpoint is reached, so that the save holds its cue.
        visit(20);
        play(5.0f);
        visit(40);
        ASSERT_TRUE(find<KXPressurePlate>().cueCame());
        KXPersistentLevelStateManager& store = context().LevelProgress().PersistentState();
        const std::shared_ptr<MidLevelSave> saved = store.getSavedData();
        SavedState::List& states = *saved->state->currentLevelState->states;
        ASSERT_EQ(states.size(), 2u);
        each.apply(states);
        store.saveGameState(saved->state, saved->path);
        DataListThread::Flush();

        startGame();
        run(3.0f);
        tap(Key::Enter);
        ASSERT_TRUE(runUntilReloaded());
        run(0.5f);
        EXPECT_EQ(find<KXPressurePlate>().cueCame(), each.pressed);
        // A refused save opens the level at its start, 0; an accepted one, with or without cues,
        // at checkpoint 1.
        EXPECT_EQ(map().CurrentCheckpoint, each.words ? 0 : 1);
        if (each.words) {
            EXPECT_TRUE(logged(each.words));
        }
    }
}

// The failure comes in the middle of restoring, when part of the state may already be in the
// level. The half-restored map therefore has to give way to a new one that gets no state at all.
TEST_F(LevelRoadTest, ASaveThatFailsWhileItIsAppliedIsRefusedAndTheLevelOpensAfreshOnce) {
    playLevel(std::string(coinsAndCheckpoint) + "  - components: [Fragile]\n");
    visit(10);
    play(5.0f);
    visit(40);

    startGame();
    run(3.0f);
    // Set only after the first run, just before the save is resumed, so that it is the resuming
    // that fails.
    Fragile::breaks = true;
    expectError("breaks as it is restored");
    tap(Key::Enter);
    ASSERT_TRUE(runUntil([] { return Fragile::restored == 1; }));
    const Ref<KXMap> broken = context().CurrentMap();
    // `broken` turns false when its map is destroyed. Waiting for that and for a current map makes
    // sure that the checks below look at the replacement.
    ASSERT_TRUE(runUntil([&] { return !broken && context().CurrentMap(); }));
    ASSERT_TRUE(runUntilCurtainHasGone());
    run(3.0f);
    // Still 1 after three more seconds: the fresh level was not given the save again, which would
    // otherwise lead to a loop of failing loads.
    EXPECT_EQ(Fragile::restored, 1);
    EXPECT_EQ(countLogged("is not resumed: it failed while it was applied"), 1);
    EXPECT_EQ(map().openingReason(), OpeningReason::GoToCheckpointFromEditor);
    EXPECT_EQ(map().CurrentCheckpoint, 0);
    EXPECT_THAT(heroPosition(), IsNear(Vec2(), 0.15f));
    EXPECT_THAT(find<KXMapCoins>().State().as<std::vector<bool>>(),
                testing::ElementsAre(false, false, false));
    EXPECT_FALSE(hasSave());
}

TEST_F(LevelRoadTest, TestersCanStepThroughCheckpoints) {
    // Each jump starts from where the one before ended, so the order of the rows matters. The
    // second step forward stays at 40, as there is no further checkpoint, and the step back leads
    // to the start.
    playLevel(coinsAndCheckpoint);
    for (const auto& [jump, x] : {std::pair(&KXLevelContext::loadMapFromNextCheckpoint, 40.0f),
                                  std::pair(&KXLevelContext::loadMapFromNextCheckpoint, 40.0f),
                                  std::pair(&KXLevelContext::loadMapFromPreviousCheckpoint, 0.0f),
                                  std::pair(&KXLevelContext::loadMapNearCheckpoint, 82.0f)}) {
        (context().*jump)(OpeningReason::GoToCheckpointFromEditor);
        ASSERT_TRUE(runUntilReloaded());
        EXPECT_NEAR(heroPosition().x, x, 0.1f);
    }
}

TEST_F(LevelRoadTest, EveryLevelLetsATesterWhomItPutsNearItsExitStayThere) {
    options.testMode = true;
    for (const char* level :
         {"0.0.0", "0.0.1", "0.0.2", "0.0.3", "0.1.0", "0.1.1", "0.1.2", "0.1.3", "workshop"}) {
        SCOPED_TRACE(level);
        openLevel(level);
        context().loadMapNearCheckpoint(OpeningReason::GoToCheckpointFromEditor);
        ASSERT_TRUE(runUntilReloaded());
        // Held so that the question goes to this very map.
        const Ref<KXMap> started = map();
        // The credits walk him to the flag by themselves.
        EXPECT_FALSE(runUntil([&] { return !started->isOnPlayMode(); }, 12.0f) &&
                     started->playerState() != KXMap::PlayerState::completed)
            << "he was lost at " << heroPosition().x << ", " << heroPosition().y;
    }
}

TEST_F(LevelRoadTest, AWaitDoesNotCarryOverIntoARestartedLevel) {
    // Both ways of ending a run leave something due later, the end screen or a reload. The plus
    // turns each lambda into a plain function pointer, so that the two have one type and fit in
    // one list.
    for (const auto endRun : {+[] { map().finishLevel(KXMap::FinishArgs::Dance); },
                              +[] { map().chrFallFromScreen(); }}) {
        playLevel();
        endRun();
        context().loadMap(LevelPath(), OpeningReason::RestartFromPauseMenu);
        ASSERT_TRUE(runUntilReloaded());
        const Ref<KXMap> restarted = map();
        // Longer than the two seconds or so until the end screen. `restarted` would turn false if
        // a leftover wait loaded the level once more.
        play(4.0f);
        EXPECT_TRUE(restarted);
        EXPECT_FALSE(showsLevelEnd());
    }
}

TEST_F(LevelRoadTest, TheHeroIsKeptFromOneLevelToTheNextButNotThroughTheMap) {
    const auto& heroTemplate =
        ResourceCash::Cash::Quillon_Characters__The_Holdrin_template_KXCharacter2;
    writeLevel("w1_l2");
    playLevel();
    // The name serves as a mark: it lasts as long as this loaded object does and is missing on one
    // that is loaded again.
    heroTemplate()->object().setName("worn in");
    context().loadMap(LevelPath(0, 0, 1), OpeningReason::LevelSelect);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(heroTemplate()->object().name(), "worn in");

    // No path means the map. After a few frames there the hero has been let go, so loading him
    // gives an object without the mark.
    context().loadMap(std::nullopt, OpeningReason::LevelSelect);
    runFrames(5);
    EXPECT_NE(engine::load<KXCharacter2>(heroTemplate.path)->object().name(), "worn in");
}

TEST_F(LevelRoadTest, ABossLevelGivesNoCoinsAndLeadsStraightToTheMap) {
    playLevel();
    // The mode is changed while the level is open, so the restart is needed for the map to open as
    // a boss level.
    KXMapData::Shared()->DefaultGame().worlds[0].levels[0].modes = KXMapData::LevelMode::Boss;
    context().restartLevel(OpeningReason::RestartFromPauseMenu, true);
    ASSERT_TRUE(runUntilReloaded());

    map().takeCoin(nullptr, {}, 5);
    EXPECT_EQ(map().statistics->coinsCollected, 0);
    touchFlag();
    play(1.0f);
    EXPECT_EQ(engine::audio::postCount("Boss_Victory"), 1);
    EXPECT_TRUE(runUntil([] { return menus().isLevelSelectMenuOpen(); }));
}

TEST_F(LevelRoadTest, ADreamIsRetriedCompletedAndMergedIntoItsLevel) {
    playDreamLevel();
    enterDream();
    fallOut();
    // Option 0 tries the dream again, and the reload leads back into the sublevel.
    answerDialog(0);
    ASSERT_TRUE(runUntilReloaded());
    ASSERT_TRUE(context().currentPath()->isSubLevel());

    visit(10);
    touchFlag();
    play(2.7f);
    EXPECT_FALSE(KXMenuLoading::shared()->isOpen());
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(context().currentPath(), LevelPath());
    // The hero returns at the gate's place plus its success offset: 20 + 9 = 29.
    EXPECT_NEAR(heroPosition().x, 29.0f, 0.1f);
    // The outer level has no coin of its own, so this one was brought back from the dream.
    EXPECT_EQ(hud().goldAmount, 1);
    EXPECT_TRUE(runUntil([] { return hud().dreamHud->object().isActive(); }, 1.5f));

    touchFlag();
    const auto record = context().progressData->Item({});
    // One set of coin data for the level itself and one for its dream.
    EXPECT_EQ(record->coinDataCount(), 2);
    EXPECT_EQ(record->collectedCoinCount, 1);
}

TEST_F(LevelRoadTest, GivingUpADreamReturnsToItsGateWithoutAsking) {
    playDreamLevel();
    enterDream();
    map().killCharacterFromMenu();
    // No dialog is answered before this wait, so a question on the way would make it time out.
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_NEAR(heroPosition().x, find<KXBlurpingBeauty>().normalSpawnPos().x, 0.1f);
    EXPECT_EQ(map().statistics->numberOfCompletedSubLevels(), 0.0f);
}

TEST_F(LevelRoadTest, AGateToADreamThatCannotBeLoadedStillLetsTheCurtainOpen) {
    playDreamLevel();
    expectError("cannot be found");
    // Only the sublevel with index 0 exists, so 1 points at nothing that can be loaded.
    find<KXBlurpingBeauty>().level = 1;
    map().blurpedForLevel(find<KXBlurpingBeauty>());
    EXPECT_TRUE(runUntilCurtainHasGone());
}

TEST_F(LevelRoadTest, AsksOnceWhetherToRepeatTheTutorialsOfAFinishedLevel) {
    std::vector<bool> answers;
    const auto ask = [&] { map().shouldShowTutorial([&](bool show) { answers.push_back(show); }); };
    playLevel({}, "askAboutTutorial: true");
    // The level is not finished yet, so the answer is true at once and without a dialog.
    ask();
    touchFlag();

    playLevel({}, "askAboutTutorial: true");
    ask();
    // Both requests wait behind one dialog. Only the first answer is there until it is closed,
    // then each of the two gets false, and the later request gets false without a new question: 1
    // + 2 + 1 = 4.
    ask();
    EXPECT_THAT(answers, testing::ElementsAre(true));
    answerDialog(1);
    ask();
    EXPECT_THAT(answers, testing::ElementsAre(true, false, false, false));
}

}  // namespace
}  // namespace quillon
