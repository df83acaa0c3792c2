#include <cstring>
#include <sstream>

#include "fuzz/fuzzer.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/mid_level_save.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon::fuzz {
namespace {

using Norvak::Storage::DataListOf;
using namespace Pelmar::Bson;

class SaveFuzzer : public Fuzzer {
protected:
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
        objectives.findOrAdd("0_0") = {{1, 12.5f, 4}, {0, 3.0f, 2}};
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
        std::int32_t length = 0;
        std::memcpy(&length, input.data(), sizeof length);
        insist(stream.tellg() == length, "a document that is read ends where its length says");
        insist(!attempt([&] {
            BSONCodec::Load(engine::bytesOf(input).first(static_cast<std::size_t>(length) - 1));
        }),
               "a document that is cut short is refused");
        std::optional<BSONObject> whole;
        attempt([&] { whole = BSONCodec::Load(engine::bytesOf(input)); });
        insist(whole.has_value() == (input.size() == static_cast<std::size_t>(length)),
               "a document is read whole exactly when nothing follows it");
        if (whole) {
            const engine::Bytes saved = BSONCodec::Dump(*whole);
            insist(textOf(saved) == input, "a document that is read is saved again byte for byte");
            insist(BSONCodec::Dump(BSONCodec::Load(saved)) == saved,
                   "what was saved is saved again byte for byte");
        }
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
        playLevel("  - include: /Quillon/Pickups/coin_row");
        const auto level = std::make_shared<MapState>(MapState{false, 0, map().State()});
        KXPersistentLevelStateManager& store = context().LevelProgress().PersistentState();
        Seeds seeds{encode(store, {}), encode(store, {level, LevelPath{0, 0, 0}})};

        const auto run = std::make_shared<KXGameStatistics>();
        run->collectedHardCoins = {4, 1};
        (run->subLevelSatistics()[0] = std::make_shared<KXGameStatistics>())->parentStatistics =
            run;
        const auto visit = std::make_shared<GameState>();
        visit->states = {{true}, {std::uint8_t{2}}, {1.5f}, {SavedState::List{{false}}}};
        visit->statistics = run;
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
            insist(encode(*store, *decode(*store, saved)) == saved,
                   "what was saved is saved again byte for byte");
            insist(!decode(*store, input + '\0'), "bytes after the end of the message are refused");
        }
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

}  // namespace
}  // namespace quillon::fuzz
