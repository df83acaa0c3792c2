/*
 * Builds one nested save in memory, turns it into an object stream and back, and checks that
 * values, shared objects and cycles survive while malformed content is refused. The fixture's
 * encode and decode go straight through the graph and stream functions; other tests go through the
 * store, which keeps its file below the data directory. The shape of the sample save and the
 * positions of its states are relied on by the cases that damage it.
 */
#include "game/save/mid_level_save.hpp"

#include <sstream>

#include "engine/runtime/files.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/save_graph.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using namespace std::chrono_literals;

class MidLevelSaveTest : public EngineTest {
protected:
    /// Inside a sublevel that has been completed before, with every kind of state.
    static MidLevelSave saveInsideSubLevel() {
        const auto run = std::make_shared<KXGameStatistics>();
        run->dieCount = 3;
        run->collectedHardCoins = {4, 1};
        // The map entry and the local name the same object, so the parent set next also shows in
        // the map; run and innerRun then point at each other, the cycle that reading has to
        // restore.
        const auto innerRun = run->subLevelSatistics()[0] = std::make_shared<KXGameStatistics>();
        innerRun->parentStatistics = run;

        const auto level = std::make_shared<GameState>();
        // Later tests address these by position: 2 is a pickup's byte, 3 a number, and the last a
        // compound holding a list of its own.
        level->states = {{true},
                         {},
                         {std::uint8_t{2}},
                         {1.5f},
                         {std::vector{true, false}},
                         {SavedState::List{{false}}}};
        level->enabledControls = 5;
        level->coinData.bits = {true, false, true};
        level->chrPosForSuccess = {7, -2};
        // A copy, so the inner run's parent stays run and is a different object from the
        // statistics of the level.
        level->statistics = std::make_shared<KXGameStatistics>(*run);

        const auto visit = std::make_shared<GameState>();
        // The same visit is both the outer map's entry for sublevel 0 and, below, the current
        // state of the inner map, so a reader that made two objects of it would be caught.
        const auto outer = std::make_shared<MapState>(MapState{false, 2, level, {{0, visit}}, {}});
        return {std::make_shared<MapState>(MapState{true, 0, visit, {}, outer}), {{0, 1, 2, 0}}};
    }

    static std::string encode(const MidLevelSave& save) {
        std::ostringstream stream;
        nrbf::write(stream, save_graph::toGraph(save), save_graph::libraryName);
        return stream.str();
    }

    static MidLevelSave decode(const std::string& bytes) {
        std::istringstream stream(bytes);
        return save_graph::fromGraph(nrbf::read(stream));
    }

    static Ref<KXPersistentLevelStateManager> openStore() {
        return KXPersistentLevelStateManager::construct("saves", {}, true, true);
    }
};

TEST_F(MidLevelSaveTest, KeepsValuesSharedObjectsAndCycles) {
    const MidLevelSave written = saveInsideSubLevel();
    const MidLevelSave read = decode(encode(written));

    EXPECT_EQ(read.path, written.path);
    const MapState& outer = *read.state->parentState;
    const GameState& level = *outer.currentLevelState;
    const GameState& original = *written.state->parentState->currentLevelState;
    EXPECT_EQ(outer.checkpoint, 2);
    EXPECT_EQ(level.states, original.states);
    EXPECT_EQ(level.coinData, original.coinData);
    EXPECT_EQ(level.enabledControls, 5);
    EXPECT_EQ(level.chrPosForSuccess, Vec2(7, -2));
    EXPECT_THAT(level.statistics->collectedHardCoins, testing::ElementsAre(4, 1));

    // This compares pointers: the state must be one object reached by two ways, not two equal
    // ones.
    EXPECT_EQ(read.state->currentLevelState, outer.subLevelStates.at(0));
    // The visit was given no states, and that must come back as none, not as an empty list.
    EXPECT_FALSE(read.state->currentLevelState->states);
    const KXGameStatistics& run = *level.statistics->subLevelSatistics().at(0)->parentStatistics;
    EXPECT_EQ(run.dieCount, 3);
    EXPECT_EQ(run._subLevelSatistics, level.statistics->_subLevelSatistics);
}

TEST_F(MidLevelSaveTest, IsFramedAsTheStreamFormatAsks) {
    using namespace std::string_literals;
    const std::string bytes = encode({});
    // The s suffix covers the joined literal and keeps its zero bytes; as a plain C string it
    // would end at the first one and match any stream.
    EXPECT_THAT(bytes, testing::StartsWith("\0\2\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0"
                                           "\x0c\1\0\0\0\7Quillon\5\2\0\0\0"s));
    EXPECT_THAT(bytes, testing::EndsWith("\x0a\x0a\x0b"));
}

TEST_F(MidLevelSaveTest, DamagedStreamsEndInAFormatErrorAtWorst) {
    const std::string bytes = encode(saveInsideSubLevel());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each proper prefix has to throw, the empty one included; the whole stream is not among
        // them, as i stays below its size.
        EXPECT_THROW(decode(bytes.substr(0, i)), nrbf::FormatError) << i;
        for (const char flip : {'\x01', '\x7f'}) {
            std::string damaged = bytes;
            damaged[i] ^= flip;
            // A flip may still leave a readable stream, for instance with another number in it, so
            // returning is accepted; an exception of another type would escape and fail the test.
            try {
                decode(damaged);
            } catch (const nrbf::FormatError&) {
            }
        }
    }
}

TEST_F(MidLevelSaveTest, RefusesBytesAfterTheEndOfTheMessage) {
    EXPECT_THAT([] { decode(encode({}) + '\0'); },
                testing::ThrowsMessage<nrbf::FormatError>(
                    "object stream: bytes follow the end of the message"));
}

TEST_F(MidLevelSaveTest, ASaveThatANewDeviceIdLeavesBehindIsNamed) {
    namespace fs = std::filesystem;
    const Ref<KXPersistentLevelStateManager> first = openStore();
    first->saveGameState(std::make_shared<MapState>(), LevelPath());
    DataListThread::Flush();
    const std::string oldId = first->objectName();
    const fs::path orphan = options.dataDir / "saves" / oldId;
    const std::optional<std::string> bytes = engine::files::read(orphan);
    ASSERT_TRUE(bytes);
    // With both files spoiled, the restarted runtime takes a new id, and the old file no longer
    // matches the store's name.
    engine::files::writeAtomically(options.dataDir / "preferences.json", "{");
    engine::files::writeAtomically(options.dataDir / "device-id", "?");
    restart();

    const Ref<KXPersistentLevelStateManager> second = openStore();
    EXPECT_NE(second->objectName(), oldId);
    EXPECT_EQ(second->getSavedData(), nullptr);
    EXPECT_TRUE(logged(orphan.string() +
                       " is a mid-level save of another device id than this "
                       "one, " +
                       second->objectName() +
                       ": it is not resumed, and goes once it is 20 days old"));
    EXPECT_EQ(engine::files::read(orphan), bytes);
}

// Covers a run that is its own parent, a run that is its own sublevel, and two maps that are each
// other's parent. Each loop is undone before the next is made, so each refusal has one cause; the
// last reset also breaks a ring of shared pointers that would otherwise keep both maps alive.
TEST_F(MidLevelSaveTest, RefusesFamiliesThatGoRoundInCircles) {
    const MidLevelSave save = saveInsideSubLevel();
    const auto run = save.state->parentState->currentLevelState->statistics;

    run->parentStatistics = run;
    EXPECT_THROW(decode(encode(save)), nrbf::FormatError);
    run->parentStatistics.reset();

    run->subLevelSatistics()[1] = run;
    EXPECT_THROW(decode(encode(save)), nrbf::FormatError);
    run->subLevelSatistics().erase(1);

    save.state->parentState->parentState = save.state;
    EXPECT_THROW(decode(encode(save)), nrbf::FormatError);
    save.state->parentState.reset();
}

TEST_F(MidLevelSaveTest, RefusesCountsThatWouldOverflow) {
    const MidLevelSave save = saveInsideSubLevel();
    // This is the largest 32-bit int: it can be stored, but one more coin would overflow it.
    save.state->parentState->currentLevelState->statistics->coinsCollected = 2'147'483'647;
    EXPECT_THROW(decode(encode(save)), nrbf::FormatError);
}

TEST_F(MidLevelSaveTest, RefusesNumbersThatNoLevelCouldHaveSaved) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The finite -2.5e30 is read despite its size; nan and the infinities are refused. Positions
    // in the messages count within their own list, so the -inf inside the compound is state 0,
    // though the compound itself is state 5 of the level.
    const struct {
        std::function<void(GameState&)> damage;
        const char* words;  ///< None when the save is read.
    } cases[] = {
        {[](GameState& level) { level.states->at(3) = {-2.5e30f}; }, nullptr},
        {[&](GameState& level) { level.states->at(3) = {nan}; },
         "state 3 of a level is nan, which no number of a level is"},
        {[](GameState& level) { level.states->back() = {SavedState::List{{-engine::infinity}}}; },
         "state 0 of a compound is -inf"},
        {[](GameState& level) { level.timePassed = engine::infinity; },
         "the time played of a level is inf"},
        {[&](GameState& level) { level.chrPosForSuccess.y = nan; },
         "the start after a win of a level is nan"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.words ? each.words : "sound");
        const MidLevelSave save = saveInsideSubLevel();
        each.damage(*save.state->parentState->currentLevelState);
        // The fixture's encode lets the damaged number through, so the refusal must come from the
        // store's read.
        std::istringstream stream(encode(save));
        if (!each.words) {
            EXPECT_NO_THROW(openStore()->read(stream));
            continue;
        }
        try {
            openStore()->read(stream);
            ADD_FAILURE() << "read";
        } catch (const nrbf::FormatError& refusal) {
            EXPECT_THAT(refusal.what(), testing::HasSubstr(each.words));
        }
        // Nor is it saved, which would cost the save it replaces.
        std::ostringstream saved;
        EXPECT_THAT([&] { openStore()->write(saved, save); },
                    testing::ThrowsMessage<nrbf::FormatError>(testing::HasSubstr(each.words)));
        EXPECT_EQ(saved.str(), "");
    }
}

TEST_F(MidLevelSaveTest, APickupStateThatNamesNoStateIsKeptAsideAsDamaged) {
    namespace fs = std::filesystem;
    enum class Where { Level, Compound, SubLevel };
    // The limit lies between 3, which is read, and 4, which is refused.
    const struct {
        Where where;
        std::uint8_t byte;
        const char* refusal;  ///< None when the save is read.
    } cases[] = {
        {Where::Level, 3, nullptr},
        {Where::Level, 4, "state 2 of a level is 4, which no pickup has"},
        {Where::Compound, 255, "state 1 of a compound is 255, which no pickup has"},
        {Where::SubLevel, 7, "state 0 of a level is 7, which no pickup has"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.byte);
        // Clears what the case before left, the file set aside included, so that the checks below
        // see this case's files.
        fs::remove_all(options.dataDir / "saves");
        restart();
        const MidLevelSave save = saveInsideSubLevel();
        SavedState::List& level = *save.state->parentState->currentLevelState->states;
        switch (each.where) {
            case Where::Level:
                level.at(2) = {each.byte};
                break;
            case Where::Compound:
                level.back() = {SavedState::List{{false}, {each.byte}}};
                break;
            case Where::SubLevel:
                save.state->currentLevelState->states = SavedState::List{{each.byte}};
                break;
        }
        const Ref<KXPersistentLevelStateManager> writer = openStore();
        writer->saveGameState(save.state, save.path);
        // Without this the queued save could land after the direct write below and replace it.
        DataListThread::Flush();
        const fs::path file = options.dataDir / "saves" / writer->objectName();
        // Written as an older build did, which saved even what no pickup has.
        engine::files::writeAtomically(file, encode(*writer->getSavedData()));
        const std::optional<std::string> bytes = engine::files::read(file);
        restart();

        const Ref<KXPersistentLevelStateManager> reader = openStore();
        EXPECT_EQ(reader->getSavedData() == nullptr, each.refusal != nullptr);
        if (!each.refusal) {
            continue;
        }
        EXPECT_TRUE(logged(fmt::format("reading from file: {} (mid-level save: {})", file.string(),
                                       each.refusal)));
        EXPECT_FALSE(fs::exists(file));
        const fs::path aside = file.parent_path() / ("." + file.filename().string() + ".damaged");
        EXPECT_TRUE(engine::files::read(aside) == bytes) << "kept aside as it was";
    }
}

TEST_F(MidLevelSaveTest, LastsTwentyDays) {
    openStore()->saveGameState(std::make_shared<MapState>(), LevelPath());
    // Taken just after saving, so the true age is slightly greater; the ten seconds either way
    // absorb that.
    const auto saved = std::chrono::system_clock::now();

    for (const auto& [beyond, isKept] : {std::pair(-10s, true), std::pair(10s, false)}) {
        restart();
        // A fixed clock: 20 days less 10 seconds is still kept, 20 days and 10 seconds is not.
        engine::time::setUtcSource([now = saved + std::chrono::days(20) + beyond] { return now; });
        EXPECT_EQ(openStore()->getSavedData() != nullptr, isKept);
    }
}

}  // namespace
}  // namespace quillon
