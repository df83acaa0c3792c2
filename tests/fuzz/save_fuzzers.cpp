/*
 * Feeds made-up bytes to the stores of saved progress, preferences and service records, and checks
 * that what they accept survives being saved again. The common path, kept in a base class, is to
 * read, write, read again and merge; a refusal ends it quietly. Around it, the fuzzers compare
 * BSON documents byte for byte, walk nested mid-level saves, merge a cloud folder with device
 * records, and carry settings over a restart. Most record seeds come from the stores' own writers,
 * so they follow the format that the readers expect.
 */
#include <cstring>
#include <sstream>

#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "fuzz/fuzzer.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/mid_level_save.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/social/games_service.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon::fuzz {
namespace {

namespace fs = std::filesystem;
using Norvak::Storage::DataListOf;
using namespace Pelmar::Bson;

class SaveFuzzer : public Fuzzer {
protected:
    // `type_identity_t` leaves `T` to be deduced from the store alone, so callers can pass a
    // braced record such as `{}`.
    template <class T>
    static std::string encode(DataListOf<T>& store, const std::type_identity_t<T>& record) {
        std::ostringstream stream;
        store.write(stream, record);
        return stream.str();
    }

    /// None when the store refuses the bytes.
    template <class T>
    static std::shared_ptr<T> decode(DataListOf<T>& store, const std::string& bytes) {
        std::shared_ptr<T> record;
        std::istringstream stream(bytes);
        attempt([&] { record = store.read(stream); });
        return record;
    }

    /// Reads a record, saves it again, and merges it with a copy as a sync would.
    template <class T>
    static std::shared_ptr<T> exercise(DataListOf<T>& store, const std::string& bytes) {
        const std::shared_ptr<T> record = decode(store, bytes);
        if (record) {
            // The copy is read from newly written bytes, so the merge gets two records that were
            // built separately.
            const std::shared_ptr<T> copy = decode(store, encode(store, *record));
            insist(copy != nullptr, "what was read can be saved and read again");
            auto result = DataListOf<T>::MergeResult::DontSave;
            attempt([&] { store.mergeItem({record}, {copy}, {}, result); });
        }
        return record;
    }
};

/// The codec, and every store whose records are BSON documents.
class BsonFuzzer : public SaveFuzzer {
public:
    BsonFuzzer() {
        startGame();
        characters_ = engine::createAsset<KXCharacterProgressData>();
    }

private:
    Seeds seeds() override {
        const BSONObject everyType{{"f", 1.5f},
                                   {"s", "text"},
                                   {"a", BSONArray::of(std::array{1, 2})},
                                   {"b", engine::Bytes{1, 2}},
                                   {"t", true},
                                   {"d", utcNow()},
                                   {"n", {}},
                                   {"l", std::int64_t{7}},
                                   {"o", BSONObject{{"i", 1}}}};
        LevelProgress level;
        level.setCoinDatas({{}, {}});
        level.coinDatas[0].bits = {true, false, true};
        CharacterProgress character;
        character.unlockItem(ItemType::weapon, 1);
        character.setAchievementProgress(2, 0.5f);
        KXUserPreferences::GlobalPreferences global;
        global.explainedObjectives = {2};
        ObjectiveProgressDocument objectives;
        objectives.findOrAdd("0.0.0.-1") = {{1, 12.5f, 4}, {0, 3.0f, 2}};
        // The last seed has a key outside ASCII, a string with a NUL inside, whose length must be
        // given, and binary data with a subtype from BSON's user-defined range.
        return {textOf(BSONCodec::Dump(everyType)),
                encode(*context().progressData, level),
                encode(*characters_, character),
                encode(*context().userPreferences, global),
                encode(*context().userPreferences, KXUserPreferences::DeviceTypePreferences()),
                encode(*context().objectiveProgressData, objectives),
                textOf(BSONCodec::Dump({{"\xE2\x82\xAC", std::string("a\0b", 3)},
                                        {"u", BSONValue(engine::Bytes{1}, 0x80)}}))};
    }

    void feed(const std::string& input) override {
        std::istringstream stream(input);
        if (!attempt([&] { BSONCodec::Dump(BSONCodec::Load(stream)); })) {
            return;
        }
        // A BSON document starts with its own total length as a 32-bit integer, counting these
        // four bytes. The load has succeeded, so at least they are present.
        std::int32_t length = 0;
        std::memcpy(&length, input.data(), sizeof length);
        insist(stream.tellg() == length, "a document that is read ends where its length says");
        insist(!attempt([&] {
            BSONCodec::Load(engine::bytesOf(input).first(static_cast<std::size_t>(length) - 1));
        }),
               "a document that is cut short is refused");
        std::optional<BSONObject> whole;
        attempt([&] { whole = BSONCodec::Load(engine::bytesOf(input)); });
        // Reading from a stream stops after the document, while reading from a byte view must use
        // it all. The empty document 05 00 00 00 00 passes both; with one more byte, the stream
        // still stops at 5 and the view is refused.
        insist(whole.has_value() == (input.size() == static_cast<std::size_t>(length)),
               "a document is read whole exactly when nothing follows it");
        if (whole) {
            const engine::Bytes saved = BSONCodec::Dump(*whole);
            insist(textOf(saved) == input, "a document that is read is saved again byte for byte");
            insist(BSONCodec::Dump(BSONCodec::Load(saved)) == saved,
                   "what was saved is saved again byte for byte");
        }
        // A valid BSON document need not fit a level, so each store may still refuse it. The calls
        // inside work on counts and lists that came from the input.
        if (const auto level = exercise(*context().progressData, input)) {
            level->visibleCoinPercentage(100);
            level->getCoinData(0);
        }
        if (const auto character = exercise(*characters_, input)) {
            character->setCoin(character->Coin());
        }
        exercise(*context().userPreferences, input);
        exercise(*context().objectiveProgressData, input);
    }

    Ref<KXCharacterProgressData> characters_;
};
QUILLON_FUZZER("bson", BsonFuzzer);

class MidLevelSaveFuzzer : public SaveFuzzer {
    /// One from a real level, and one from inside a sublevel with every kind of state.
    Seeds seeds() override {
        // A real level has to run, so that `map().State()` holds states as the game makes them.
        playLevel("  - include: /Quillon/Pickups/coin_row");
        const auto level = std::make_shared<MapState>(MapState{false, 0, map().State()});
        KXPersistentLevelStateManager& store = context().LevelProgress().PersistentState();
        Seeds seeds{encode(store, {}), encode(store, {level, LevelPath{0, 0, 0}})};

        // The run and its sublevel's statistics point at each other, so the writer has to cope
        // with a ring.
        const auto run = std::make_shared<KXGameStatistics>();
        run->collectedHardCoins = {4, 1};
        (run->subLevelSatistics()[0] = std::make_shared<KXGameStatistics>())->parentStatistics =
            run;
        const auto visit = std::make_shared<GameState>();
        // One state of each kind: a flag, a byte, a float and a list holding a flag.
        visit->states = {{true}, {std::uint8_t{2}}, {1.5f}, {SavedState::List{{false}}}};
        visit->statistics = run;
        // `visit` can be reached in two ways, as the current state of `inside` and through its
        // parent `level`.
        level->subLevelStates[0] = visit;
        const auto inside = std::make_shared<MapState>(MapState{true, 0, visit, {}, level});
        seeds.push_back(encode(store, {inside, LevelPath{0, 1, 2, 0}}));
        return seeds;
    }

    void feed(const std::string& input) override {
        // Statistics refer to each other in rings, which last until the runtime ends.
        restart();
        const auto store = engine::createAsset<KXPersistentLevelStateManager>();
        const auto save = exercise(*store, input);
        if (save) {
            const std::string saved = encode(*store, *save);
            // Compared with the first saving, not with the input, which may encode the same save
            // in another way. The dereference holds because `exercise` has already insisted that
            // the saved record reads back.
            insist(encode(*store, *decode(*store, saved)) == saved,
                   "what was saved is saved again byte for byte");
            // A single byte is enough to show whether the reader stops at the end of the message
            // and ignores the rest.
            insist(!decode(*store, input + '\0'), "bytes after the end of the message are refused");
        }
        // Walks outwards from sublevel to level. A save made of odd bytes may lack the level state
        // or its statistics at any step, hence both checks.
        for (auto state = save ? save->state : nullptr; state; state = state->parentState) {
            if (state->currentLevelState && state->currentLevelState->statistics) {
                const KXGameStatistics& run = *state->currentLevelState->statistics;
                run.numberOfCollectedCoinsIncludingConnectedLevels();
                run.numberOfCompletedSubLevels();
                run.hardCoinsFloatRepresentation();
            }
        }
    }
};
QUILLON_FUZZER("mid_level_save", MidLevelSaveFuzzer);

/// A cloud folder made of the input, which a device that holds a record of each kind meets. The
/// input is a list of entries: a byte for the store, one for the name, one for how many seconds
/// its date lies after the device's records (signed), two for the length, and the bytes.
class CloudMergeFuzzer : public SaveFuzzer {
public:
    // `cloudDir` is set before the restart, so that the stores opened after it work with that
    // folder. `local_` is encoded with these stores and then stays the same for all inputs.
    CloudMergeFuzzer() {
        options.cloudDir = folder / "cloud";
        restart();
        openStores();
        LevelProgress level;
        level.completed = true;
        level.setCoinDatas({{}, {}});
        level.coinDatas[0].bits = {true, false, true};
        CharacterProgress hero;
        hero.unlockItem(ItemType::weapon, 1);
        hero.coinSpent = 54;
        local_ = {{KXLevelProgressData::toString({0, 0, 0}), encode(*levels_, level)},
                  {"IO", encode(*heroes_, hero)}};
    }

private:
    /// The name and bytes of the record that the device holds in a store.
    struct Local {
        std::string name;
        std::string bytes;
    };
    // Index 0 is levels and 1 is characters in both lists and in `local_`. `tables` names the
    // folders in the cloud, `folders` those on the device.
    static constexpr std::array tables{"KX_LevelProgress6", "KX_CharacterProgress"};
    static constexpr std::array folders{"KX/LevelProgress6", "KX/CharacterProgress"};
    /// The last is no name for a record, as it would be a hidden file.
    static constexpr std::array names{"l_-1000000", "IO", "l_-990000", "%2Ex"};
    static constexpr std::size_t headerSize = 5;

    // The inverse of the loop in `feed`. The length goes low byte first: 300 is written as 2C 01.
    static std::string entry(std::size_t table, std::size_t name, std::int8_t seconds,
                             const std::string& bytes) {
        const auto size = static_cast<std::uint16_t>(bytes.size());
        return std::string{static_cast<char>(table), static_cast<char>(name),
                           static_cast<char>(seconds), static_cast<char>(size & 0xFF),
                           static_cast<char>(size >> 8)} +
               bytes;
    }

    // These cover a newer and an older cloud record, an empty entry as a deletion, a record cut to
    // 20 bytes, one with a byte too many, the unusable name, and a record put in the other store's
    // folder.
    Seeds seeds() override {
        const std::string& level = local_[0].bytes;
        const std::string& hero = local_[1].bytes;
        return {entry(0, 0, 10, level) + entry(1, 1, -10, hero),
                entry(0, 0, 3, level) + entry(1, 1, 4, "") + entry(0, 2, 0, level),
                entry(0, 0, 100, level.substr(0, 20)) + entry(1, 1, 0, hero + "x"),
                entry(0, 3, 0, hero) + entry(1, 0, -4, level)};
    }

    void openStores() {
        levels_ = KXLevelProgressData::construct(folders[0], {}, true, false);
        heroes_ = KXCharacterProgressData::construct(folders[1], "v1", {}, true, false);
        // The frames and the flush let work begun by opening the stores finish before the caller
        // goes on.
        runFrames(3);
        DataListThread::Flush();
    }

    /// Whether the store takes the bytes as a record, or as a deletion.
    bool accepts(std::size_t table, const std::string& bytes) {
        if (bytes.empty()) {
            return true;
        }
        std::istringstream stream(bytes);
        bool read = false;
        attempt([&] {
            read = table == 0 ? levels_->read(stream) != nullptr : heroes_->read(stream) != nullptr;
        });
        // Bytes left after the record count as a refusal, as with the seed that adds an "x".
        return read && stream.peek() == EOF;
    }

    using Files = std::map<fs::path, std::string>;

    static Files filesOf(const fs::path& root) {
        Files files;
        // With an error code, a folder that does not exist gives an empty map instead of a throw.
        std::error_code missing;
        for (const auto& file : fs::recursive_directory_iterator(root, missing)) {
            if (file.is_regular_file()) {
                files[file.path()] = engine::files::read(file.path()).value_or("(unread)");
            }
        }
        return files;
    }

    void feed(const std::string& input) override {
        // Emptied rather than removed: a data folder made anew is not the one the game locked.
        emptyFolder(options.dataDir);
        fs::remove_all(options.cloudDir);
        // One hour back leaves room for the signed offset of -128 to 127 seconds, so no file is
        // dated in the future.
        const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (std::size_t table = 0; table < tables.size(); ++table) {
            const fs::path file = options.dataDir / folders[table] / local_[table].name;
            engine::files::writeAtomically(file, local_[table].bytes);
            fs::last_write_time(file, then);
        }
        std::map<fs::path, std::size_t> tableOf;
        for (std::size_t at = 0; at + headerSize <= input.size();) {
            // The remainder turns any byte into a valid index: 7 gives table 1 and, below, name 3.
            const std::size_t table = static_cast<std::uint8_t>(input[at]) % tables.size();
            const fs::path file = options.cloudDir / tables[table] /
                                  names[static_cast<std::uint8_t>(input[at + 1]) % names.size()];
            const auto seconds = static_cast<std::int8_t>(input[at + 2]);
            const std::size_t size = static_cast<std::uint8_t>(input[at + 3]) |
                                     static_cast<std::uint8_t>(input[at + 4]) << 8;
            // `substr` gives fewer bytes when the length claims more than is left, and the next
            // entry is sought after what was really taken. Two entries may name the same file; the
            // later one then replaces the earlier.
            const std::string bytes = input.substr(at + headerSize, size);
            at += headerSize + bytes.size();
            engine::files::writeAtomically(file, bytes);
            fs::last_write_time(file, then + std::chrono::seconds(seconds));
            tableOf[file] = table;
        }
        const Files before = filesOf(options.cloudDir);

        restart();
        openStores();
        levels_->Item({0, 0, 0});
        heroes_->progress()->Coin(*levels_);

        const Files after = filesOf(options.cloudDir);
        for (const auto& [file, bytes] : before) {
            const fs::path copy =
                file.parent_path() / ("." + file.filename().string() + ".damaged");
            const bool keptAside = after.contains(copy);
            if (file.filename() == names.back()) {
                insist(!keptAside && after.at(file) == bytes, "an entry of no name is left alone");
            } else if (accepts(tableOf.at(file), bytes)) {
                insist(!keptAside, "an entry that is read is not kept aside");
            } else {
                insist(keptAside && after.at(copy) == bytes,
                       "an entry that is refused is kept aside as it was");
            }
        }
        for (const auto& [file, bytes] : after) {
            const bool hidden = file.filename().string().starts_with('.');
            const std::size_t table = file.parent_path().filename() == tables[0] ? 0 : 1;
            // The order matters: `before.at` is reached just for a visible file that the store
            // refuses. It throws if the merge itself created that file, and as nothing here
            // catches that, it ends the run as a find too.
            insist(hidden || accepts(table, bytes) || before.at(file) == bytes,
                   "what the merge writes to the cloud reads back");
        }
        for (std::size_t table = 0; table < folders.size(); ++table) {
            for (const auto& [file, bytes] : filesOf(options.dataDir / folders[table])) {
                // Unchanged files get no exception here: the device's records began sound, so a
                // refused one must have come from the merge.
                insist(file.filename().string().starts_with('.') || accepts(table, bytes),
                       "what the merge writes to a record reads back");
            }
        }
    }

    Ref<KXLevelProgressData> levels_;
    Ref<KXCharacterProgressData> heroes_;
    std::vector<Local> local_;
};
QUILLON_FUZZER("cloud_merge", CloudMergeFuzzer);

/// The same text as `preferences.json` and as `games_service.json`: what either takes, it saves
/// again so that it takes it at the next start.
class SettingsFuzzer : public Fuzzer {
    using Service = Norvak::SocialPlatforms::LocalGamesService;

    // Percentages above 100 or with float rounding, and the smallest 64-bit score, try whether
    // numbers keep their value when saved.
    Seeds seeds() override {
        return {R"({"deviceId": "07728cde227e2b9c03a2a0f2061693c3", "volume": 7})",
                R"({"achievements": {"sure_footed_1": 200.0, "sure_footed_2": 40.00000059604645},
                    "scores": {"TimeW1L1": 3050, "low": -9223372036854775808}})"};
    }

    void feed(const std::string& input) override {
        const std::filesystem::path folder = engine::files::dataDir();
        emptyFolder(folder);
        const std::filesystem::path settings = folder / "preferences.json";
        const std::filesystem::path scores = folder / Service::fileName;
        engine::files::writeAtomically(settings, input);
        engine::files::writeAtomically(scores, input);
        restart();

        // The answer is not needed; the question has the settings read before the next line looks
        // at the file.
        engine::preferences::has("volume");
        // A file that still equals the input was taken. For one that was not, a `.damaged` copy is
        // expected further down.
        const bool settingsTaken = engine::files::read(settings) == input;
        auto service = std::make_unique<Service>();
        const bool scoresTaken = engine::files::read(scores) == input;
        const auto achievements = service->achievements;
        for (const auto& [id, percent] : achievements) {
            // A NaN would also spoil the comparison at the end, as it equals nothing, itself
            // included.
            insist(std::isfinite(percent), "an achievement that is read is a finite number");
        }
        // One change on each side has both files written again, which the checks after the restart
        // rely on.
        engine::preferences::setInt("fuzzed", 1);
        service->reportScore(1, "fuzzed");
        runFrames(2);
        DataListThread::Flush();
        service.reset();
        restart();

        insist(engine::preferences::getInt("fuzzed") == 1 &&
                   engine::files::read(settings) != std::nullopt,
               "settings that were saved are taken at the next start");
        insist(settingsTaken || engine::files::read(folder / ".preferences.json.damaged") == input,
               "settings that were not taken are kept aside");
        service = std::make_unique<Service>();
        insist(service->scores.contains("fuzzed"),
               "a games service record that was saved is taken at the next start");
        // The scores may have gained an entry since, so the achievements are what is compared.
        insist(!scoresTaken || service->achievements == achievements,
               "a games service record that was taken reads back the same once saved again");
    }
};
QUILLON_FUZZER("settings", SettingsFuzzer);

}  // namespace
}  // namespace quillon::fuzz
