/*
 * Checks the stores' record formats from two sides. One test encodes sound records, alters a type
 * byte or a float in the result and expects the reader's exact refusal; it works on streams alone.
 * The other draws a hundred random records of each kind, saves them through a store, restarts and
 * compares what comes back, so it also covers the storage thread and the files. In both, a value
 * that the record never holds must be refused with a message, not changed or dropped in silence.
 */
#include <bit>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>

#include "engine/data/utf8.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/saved_count.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/engine_test.hpp"
#include "support/random_values.hpp"

namespace quillon {
namespace {

using Norvak::Storage::DataListOf;
using Preferences = KXUserPreferences;

// T is deduced from the store alone, because type_identity_t keeps the record out of deduction.
// That lets a GlobalPreferences go to a store of PreferenceRecord, and lets a record be given as a
// braced list.
template <class T>
std::string encode(DataListOf<T>& store, const std::type_identity_t<T>& record) {
    std::ostringstream stream;
    store.write(stream, record);
    return stream.str();
}

/// The reader's refusal, or nothing when it reads.
template <class T>
std::string refusalOf(DataListOf<T>& store, const std::string& bytes) {
    std::istringstream stream(bytes);
    try {
        // The decoded record is dropped, so an empty answer says that the bytes were accepted, not
        // that the values are right.
        store.read(stream);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "";
}

/// The first element of that key and type after `after`, given another type byte.
std::string retyped(std::string bytes, std::string_view after, char from, std::string_view key,
                    char to) {
    // An element is its type byte, its key, a zero and then the value; the zero keeps "l" from
    // matching a longer key. Starting at `after` skips elements of the same name in earlier
    // arrays: element "1" of unlockedWeapons is sought from that name on. An empty `after` is
    // found at 0, so the whole record is searched.
    const std::size_t at = bytes.find(from + std::string(key) + '\0', bytes.find(after));
    // Int32 and Single both take four bytes here, so a new type byte leaves the lengths in the
    // record right. If the element was not found, at() throws instead of altering some other byte.
    bytes.at(at) = to;
    return bytes;
}

/// The first float element of that key after `after`, holding another value.
std::string refloated(std::string bytes, std::string_view after, std::string_view key,
                      float value) {
    const std::size_t at = bytes.find('\x01' + std::string(key) + '\0', bytes.find(after));
    // The value follows the type byte, the key and its zero: for the key "bv" it begins 4 bytes
    // after `at`. The element has to exist, and the float is copied in the machine's own byte
    // order, which must match the record's.
    std::memcpy(bytes.data() + at + key.size() + 2, &value, sizeof value);
    return bytes;
}

/// A kind of record: how to draw one, whether its reader takes it, and whether two are equal.
template <class T>
struct Kind {
    std::function<std::shared_ptr<T>(testing_support::RandomValues&)> draw;
    // Has to agree with the store's reader: saveAndReadBack expects a refused save exactly where
    // this answers false.
    std::function<bool(const T&)> readable;
    // Where a float may be NaN, this cannot rely on ==, or a record would differ from its own
    // faithful copy.
    std::function<bool(const T&, const T&)> equal;
};

class RecordValuesTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // These stores are created bare, without a folder, and serve only to write records to
        // streams and read them back.
        levels = engine::createAsset<KXLevelProgressData>();
        heroes = engine::createAsset<KXCharacterProgressData>();
        preferences = engine::createAsset<Preferences>();
        objectives = engine::createAsset<NVLOProgressData>();
    }

    Ref<KXLevelProgressData> levels;
    Ref<KXCharacterProgressData> heroes;
    Ref<Preferences> preferences;
    Ref<NVLOProgressData> objectives;

    template <class T>
    int saveAndReadBack(const std::function<Ref<DataListOf<T>>()>& open, const Kind<T>& kind,
                        testing_support::RandomValues& draw);
};

TEST_F(RecordValuesTest, AValueOfAKindOrNumberThatItsRecordNeverHoldsIsRefused) {
    constexpr char int32 = 0x10;
    constexpr char single = 0x01;
    LevelProgress level;
    level.setCoinDatas({CoinData()});
    level.coinDatas[0].bits = {true, false};
    level.collectedCoinCount = 54;
    const std::string levelBytes = encode(*levels, level);
    CharacterProgress hero;
    // A new hero already has item 0, so weapon 3 becomes element 1 of the list, which a case below
    // alters.
    hero.unlockItem(ItemType::weapon, 3);
    hero.coinSpent = 12;
    // Setting achievement 2 also fills 0 and 1 with zeros, so the cases have three elements to
    // pick from.
    hero.setAchievementProgress(2, 0.5f);
    const std::string heroBytes = encode(*heroes, hero);
    Preferences::GlobalPreferences global;
    global.explainedObjectives = {2};
    const std::string globalBytes = encode(*preferences, global);
    const std::string deviceBytes = encode(*preferences, Preferences::DeviceTypePreferences());
    // The second entry's best value is engine::notSet, so the unaltered bytes also show that an
    // entry without a best value is readable.
    const std::string objectiveBytes =
        encode(*objectives, {{{"0.0.0.-1", {{1, 12.5f, 4}, {0, engine::notSet, 2}}}}, "build1"});

    const auto readLevel = [this](const std::string& bytes) { return refusalOf(*levels, bytes); };
    const auto readHero = [this](const std::string& bytes) { return refusalOf(*heroes, bytes); };
    const auto readPreference = [this](const std::string& bytes) {
        return refusalOf(*preferences, bytes);
    };
    const auto readObjective = [this](const std::string& bytes) {
        return refusalOf(*objectives, bytes);
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Each group begins with the unaltered bytes and an empty error. This shows that the record is
    // sound, so that a refusal in the cases after it comes from the one altered element. The whole
    // message is compared, which pins the key or element number, the kind found and the kind
    // expected.
    const struct {
        std::function<std::string(const std::string&)> read;
        std::string bytes;
        std::string error;
    } cases[] = {
        {readLevel, levelBytes, ""},
        {readLevel, retyped(levelBytes, "", int32, "collectedCoinCount", single),
         "The value of \"collectedCoinCount\" is of kind Single, where a level's progress keeps "
         "Int32"},
        {readLevel, retyped(levelBytes, "coins", int32, "cks", single),
         "The value of \"cks\" is of kind Single, where a level's coin list keeps Int32"},
        {readLevel, retyped(levelBytes, "coins", int32, "l", single),
         "The value of \"l\" is of kind Single, where a level's coin list keeps Int32"},
        {readHero, heroBytes, ""},
        {readHero, retyped(heroBytes, "", int32, "coinSpent", single),
         "The value of \"coinSpent\" is of kind Single, where the hero's progress keeps Int32"},
        {readHero, retyped(heroBytes, "", int32, "currentWeapon", single),
         "The value of \"currentWeapon\" is of kind Single, where the hero's progress keeps "
         "Int32"},
        {readHero, retyped(heroBytes, "unlockedWeapons", int32, "1", single),
         "Element 1 of \"unlockedWeapons\" is of kind Single, where the hero's progress keeps "
         "Int32"},
        {readHero, retyped(heroBytes, "achievementsProgresses", single, "0", int32),
         "Element 0 of \"achievementsProgresses\" is of kind Int32, where the hero's progress "
         "keeps Single"},
        {readHero, refloated(heroBytes, "achievementsProgresses", "2", std::nanf("")),
         "Element 2 of \"achievementsProgresses\" is nan, which the hero's progress never holds"},
        {readHero, refloated(heroBytes, "achievementsProgresses", "1", -infinity),
         "Element 1 of \"achievementsProgresses\" is -inf, which the hero's progress never holds"},
        {readPreference, globalBytes, ""},
        {readPreference, retyped(globalBytes, "explainedObjectives", int32, "0", single),
         "Element 0 of \"explainedObjectives\" is of kind Single, where the global preferences "
         "keeps Int32"},
        {readPreference, retyped(globalBytes, "", int32, "rateApp", single),
         "The value of \"rateApp\" is of kind Single, where the global preferences keeps Int32"},
        {readPreference, deviceBytes, ""},
        {readPreference, retyped(deviceBytes, "", int32, "tutorialsDisabled", single),
         "The value of \"tutorialsDisabled\" is of kind Single, where a device's preferences "
         "keeps Int32"},
        {readObjective, objectiveBytes, ""},
        {readObjective, retyped(objectiveBytes, "", int32, "pr", single),
         "The value of \"pr\" is of kind Single, where an objective's progress keeps Int32"},
        {readObjective, retyped(objectiveBytes, "", int32, "di", single),
         "The value of \"di\" is of kind Single, where an objective's progress keeps Int32"},
        // A best value that was never reached is NaN; a whole number is read as a float.
        {readObjective, retyped(objectiveBytes, "", single, "bv", int32), ""},
        {readObjective, refloated(objectiveBytes, "", "bv", infinity),
         "The value of \"bv\" is inf, which an objective's progress never holds"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.read(each.bytes), each.error);
    }
}

/// Whether two floats are the same bits, so that NaN equals itself and 0 is not -0.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same(const std::vector<float>& a, const std::vector<float>& b) {
    // ranges::equal compares the lengths too, so a shortened list does not pass.
    return std::ranges::equal(a, b, [](float x, float y) { return same(x, y); });
}

bool isUtf8(const std::string& text) {
    return engine::firstNonUtf8(text) == std::string::npos;
}

/// Saves records drawn at random under names of their own, then opens the store again: each one
/// that the reader takes reads back equal, and each other one is refused at its save with a line.
/// Answers how many were refused.
template <class T>
int RecordValuesTest::saveAndReadBack(const std::function<Ref<DataListOf<T>>()>& open,
                                      const Kind<T>& kind, testing_support::RandomValues& draw) {
    constexpr int records = 100;
    std::vector<std::shared_ptr<T>> written;
    const auto nameOf = [](int index) { return fmt::format("r{}", index); };
    {
        const auto store = open();
        for (int index = 0; index < records; ++index) {
            // The store gets the same shared record that is compared later, so nothing may change
            // it after this.
            written.push_back(kind.draw(draw));
            store->saveObject(nameOf(index), written.back());
        }
        // The writes are finished here and the block lets go of the store, so the one opened after
        // the restart has to read what was saved.
        DataListThread::Flush();
    }
    restart();
    const auto store = open();
    int refused = 0;
    for (int index = 0; index < records; ++index) {
        SCOPED_TRACE(index);
        const std::shared_ptr<T> read = store->getObject(nameOf(index));
        // The drawn record decides what to expect. A refused one must be absent rather than half
        // read, and the log must name it.
        if (!kind.readable(*written[index])) {
            ++refused;
            EXPECT_EQ(read, nullptr);
            EXPECT_TRUE(logged(fmt::format("a change to {} of {} is not saved: ", nameOf(index),
                                           store->logName())));
        } else {
            EXPECT_TRUE(read && kind.equal(*read, *written[index]));
        }
    }
    // At least one record has to be readable, or the comparison above would never have run.
    // Callers that expect more than 0 refusals make sure of the other branch.
    EXPECT_LT(refused, records);
    return refused;
}

TEST_F(RecordValuesTest, EveryRecordReadsBackWhatItsWriterSavedOrIsRefusedAtTheSave) {
    // One source serves the four kinds in turn, so changing how many values one kind draws also
    // changes the records of the kinds after it.
    testing_support::RandomValues draw(38);
    const Kind<LevelProgress> level{
        [](auto& draw) {
            const auto record = std::make_shared<LevelProgress>();
            record->completed = draw.flag();
            record->opened = draw.flag();
            // The number is drawn once, as the loop starts, and counted down; in the loop's
            // condition it would be drawn anew at every turn.
            for (int sub = draw.below(4); sub > 0; --sub) {
                CoinData coins;
                coins.checksum = draw.integer();
                coins.bits.resize(draw.below(70));
                // vector<bool> hands out temporary proxies instead of references to bool, so
                // auto&& is needed to write through them.
                for (auto&& bit : coins.bits) {
                    bit = draw.flag();
                }
                record->coinDatas.push_back(coins);
            }
            record->collectedCoinCount = draw.integer();
            return record;
        },
        [](const LevelProgress& record) { return isBelievableCount(record.collectedCoinCount); },
        [](const LevelProgress& a, const LevelProgress& b) {
            return a.completed == b.completed && a.opened == b.opened &&
                   a.collectedCoinCount == b.collectedCoinCount && a.coinDatas == b.coinDatas;
        }};
    const Kind<CharacterProgress> hero{
        [](auto& draw) {
            const auto record = std::make_shared<CharacterProgress>();
            record->unlockedWeapons = draw.integers();
            record->unlockedShields = draw.integers();
            record->currentWeapon = draw.integer();
            record->currentShield = draw.integer();
            record->version = draw.text();
            record->coinSpent = draw.integer();
            record->achievementsProgresses = draw.numbers();
            return record;
        },
        [](const CharacterProgress& record) {
            // Three things make a hero unreadable: a coinSpent that is no believable count, a
            // version that is not UTF-8, and an achievement that is NaN or infinite. Item numbers
            // may be any integer.
            return isBelievableCount(record.coinSpent) && isUtf8(record.version.value()) &&
                   std::ranges::all_of(record.achievementsProgresses,
                                       [](float value) { return std::isfinite(value); });
        },
        [](const CharacterProgress& a, const CharacterProgress& b) {
            return a.unlockedWeapons == b.unlockedWeapons &&
                   a.unlockedShields == b.unlockedShields && a.currentWeapon == b.currentWeapon &&
                   a.currentShield == b.currentShield && a.version == b.version &&
                   a.coinSpent == b.coinSpent &&
                   same(a.achievementsProgresses, b.achievementsProgresses);
        }};
    const Kind<ObjectiveProgressDocument> objectives{
        [](auto& draw) {
            const auto record = std::make_shared<ObjectiveProgressDocument>();
            record->version = draw.text();
            for (int levels = draw.below(4); levels > 0; --levels) {
                // The flag chooses between a well-formed id of four integers, such as 12.-3.0.7,
                // and arbitrary text, so that both readable and refused ids turn up.
                auto& level = record->findOrAdd(
                    draw.flag() ? fmt::format("{}.{}.{}.{}", draw.integer(), draw.integer(),
                                              draw.integer(), draw.integer())
                                : draw.text());
                for (int entries = draw.below(4); entries > 0; --entries) {
                    level.push_back({draw.integer(), draw.number(), draw.integer()});
                }
            }
            return record;
        },
        [](const ObjectiveProgressDocument& record) {
            const auto isLevelId = [](const std::string& id) {
                std::array<int, 4> fields{};
                char surplus = 0;
                return std::sscanf(id.c_str(), "%11d.%11d.%11d.%11d%c", &fields[0], &fields[1],
                                   &fields[2], &fields[3], &surplus) == 4 &&
                       fmt::format("{}", fmt::join(fields, ".")) == id;
            };
            const auto readableLevel = [&](const auto& level) {
                return isLevelId(level.first) &&
                       std::ranges::none_of(level.second, [](const auto& entry) {
                           // NaN passes, as it marks a best value that was never reached; only the
                           // infinities are refused.
                           return std::isinf(entry.bestValue);
                       });
            };
            return isUtf8(record.version) && std::ranges::all_of(record.progresses, readableLevel);
        },
        [](const ObjectiveProgressDocument& a, const ObjectiveProgressDocument& b) {
            const auto sameEntry = [](const auto& x, const auto& y) {
                return x.progress == y.progress && same(x.bestValue, y.bestValue) &&
                       x.descriptionId == y.descriptionId;
            };
            const auto sameLevel = [&](const auto& x, const auto& y) {
                return x.first == y.first && std::ranges::equal(x.second, y.second, sameEntry);
            };
            return a.version == b.version &&
                   std::ranges::equal(a.progresses, b.progresses, sameLevel);
        }};
    const Kind<PreferenceRecord> preference{
        [](auto& draw) -> std::shared_ptr<PreferenceRecord> {
            if (draw.flag()) {
                const auto record = std::make_shared<Preferences::DeviceTypePreferences>();
                record->tutorialsDisabled = draw.flag();
                // Any integer is cast, whether or not an enumerator has that value, and the record
                // is expected to keep it.
                record->screenJoypadType =
                    static_cast<Preferences::ScreenJoypadType>(draw.integer());
                return record;
            }
            const auto record = std::make_shared<Preferences::GlobalPreferences>();
            const std::vector<int> explained = draw.integers();
            record->explainedObjectives = {explained.begin(), explained.end()};
            record->downloadUsingCellular = draw.flag();
            record->showSubtitles = draw.flag();
            record->rateAppPreference = static_cast<Preferences::RateAppPreference>(draw.integer());
            return record;
        },
        [](const PreferenceRecord&) { return true; },
        [](const PreferenceRecord& a, const PreferenceRecord& b) {
            // The records are known here only by their base class, so they are compared by the
            // bytes of their documents, which needs no cast to the type that was drawn.
            return Pelmar::Bson::BSONCodec::Dump(a.getData()) ==
                   Pelmar::Bson::BSONCodec::Dump(b.getData());
        }};

    const auto opened = [this](auto store) {
        runFrames(3);
        return store;
    };
    EXPECT_GT(saveAndReadBack<LevelProgress>(
                  [&] { return opened(KXLevelProgressData::construct("levels", {}, true, true)); },
                  level, draw),
              0);
    EXPECT_GT(
        saveAndReadBack<CharacterProgress>(
            [&] { return opened(KXCharacterProgressData::construct("hero", "", {}, true, true)); },
            hero, draw),
        0);
    EXPECT_GT(saveAndReadBack<ObjectiveProgressDocument>(
                  [&] {
                      Ref<NVLOProgressData> store;
                      // This store arrives through a callback, so `store` stays null until that
                      // has run; the frames that follow give it time to.
                      NVLOProgressData::construct(
                          "objectives", {}, "", [&](Ref<NVLOProgressData> ready) { store = ready; },
                          true, true);
                      runFrames(3);
                      return store;
                  },
                  objectives, draw),
              0);
    // Every preference record counts as readable, so the answer is always 0 and is not checked.
    saveAndReadBack<PreferenceRecord>(
        [&] { return opened(KXUserPreferences::contruct("preferences", {}, true, true)); },
        preference, draw);
}

}  // namespace
}  // namespace quillon
