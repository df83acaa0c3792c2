/*
 * Turns the hero's record into a BSON document and back, and works out the coin balance from it.
 * On the way in, `read` loads a document and `deserialize` checks its fields before it fills a
 * fresh record; on the way out, `write` builds the document, puts it through the same checks and
 * then dumps it. The balance is not stored: `Coin` adds up the completed levels when
 * `coinsNeedSencronization` is set and subtracts `coinSpent`, which is saved.
 */
#include "platform/storage/character_progress_data.hpp"

#include "platform/storage/bson.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/records_in_play.hpp"
#include "platform/storage/saved_count.hpp"

namespace quillon {

using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;
using Pelmar::Bson::Field;
using enum BSONValue::ValueType;

namespace {

constexpr const char* objectName = "IO";

// One table serves both `deserialize` and `write`, so a field added to `serialize` has to be added
// here as well, or `write` refuses the document. An array's entry gives the kind of its elements
// after its own.
constexpr std::array heroFields{Field{"currentWeapon", {Int32}},
                                Field{"currentShield", {Int32}},
                                Field{"unlockedShields", {Array}, {Int32}},
                                Field{"unlockedWeapons", {Array}, {Int32}},
                                Field{"version", {String}},
                                Field{"coinSpent", {Int32}},
                                Field{"achievementsProgresses", {Array}, {Single}}};
constexpr const char* heroRecord = "the hero's progress";

/// Leaves the list as it is unless the key holds an array.
template <class T>
void fillList(const BSONObject& document, const char* key, std::vector<T>& list,
              T (BSONValue::*convert)() const) {
    // A missing key yields the none value of the fallback, so defaults such as the `{0}` of the
    // unlocked lists survive. An empty array in the document, by contrast, does clear the list.
    const BSONValue array = document.Get(key, {});
    if (array.valueType() == BSONValue::ValueType::Array) {
        list.clear();
        for (const BSONValue& element : array.asArray()) {
            // An element that does not convert throws with the list half filled. `read` then drops
            // the whole record, so nobody sees that state.
            list.push_back((element.*convert)());
        }
    }
}

}  // namespace

// Keeps ids unique and in the order of unlocking. Shields go through here too, by way of
// `unlockItem`.
void CharacterProgress::addWeaponToList(std::vector<int>& list, int id) {
    if (std::ranges::count(list, id) == 0) {
        list.push_back(id);
    }
}

void CharacterProgress::unlockItem(ItemType type, int id) {
    addWeaponToList(unlockedItems(type), id);
}

bool CharacterProgress::isItemUnlocked(ItemType type, int id) const {
    return std::ranges::count(unlockedItems(type), id) > 0;
}

std::vector<int>& CharacterProgress::unlockedItems(ItemType type) {
    return type == ItemType::weapon ? unlockedWeapons : unlockedShields;
}

const std::vector<int>& CharacterProgress::unlockedItems(ItemType type) const {
    return type == ItemType::weapon ? unlockedWeapons : unlockedShields;
}

int CharacterProgress::getCurrentItem(ItemType type) const {
    return type == ItemType::weapon ? currentWeapon : currentShield;
}

void CharacterProgress::setCurrentItem(ItemType type, int id) {
    (type == ItemType::weapon ? currentWeapon : currentShield) = id;
}

// The shared level progress is looked up only when a count is due; otherwise the last total
// answers.
int CharacterProgress::Coin() {
    return coinsNeedSencronization ? Coin(*RecordsInPlay::Shared().levelProgress())
                                   : totalCoin - coinSpent;
}

int CharacterProgress::Coin(const KXLevelProgressData& levels) {
    // The flag is cleared as it is tested, so the levels are walked once after each `setDirty()`.
    // With completed levels of 30 and 20 coins and an unfinished one of 15, `totalCoin` becomes
    // 50; with 12 spent, the balance is 38.
    if (std::exchange(coinsNeedSencronization, false)) {
        totalCoin = 0;
        for (const auto& level : levels.getAllObjects()) {
            totalCoin += level->completed ? level->collectedCoinCount : 0;
        }
    }
    return totalCoin - coinSpent;
}

// Moves the spending, not the total: with 50 collected, a balance of 38 is kept as `coinSpent` 12.
// If a later count finds 60, the balance becomes 48.
void CharacterProgress::setCoin(int value) {
    coinsNeedSencronization = false;
    coinSpent = totalCoin - value;
}

float CharacterProgress::getAchievementProgress(int id) const {
    // The list is as long as the highest id set so far needs, so an id beyond it simply has no
    // progress yet.
    return id < std::ssize(achievementsProgresses) ? achievementsProgresses.at(id) : 0.0f;
}

void CharacterProgress::setAchievementProgress(int id, float value) {
    // It would be saved, and the record refused when it is next read.
    if (!std::isfinite(value)) {
        engine::log::warning(
            "the progress of the achievement {} would be {}, which the hero's progress does not "
            "keep: it stays {}",
            id, value, getAchievementProgress(id));
        return;
    }
    if (id >= std::ssize(achievementsProgresses)) {
        // The gap is filled with 0: setting id 5 in a list of two makes it six long, with 2 to 4
        // at 0.
        achievementsProgresses.resize(id + 1);
    }
    achievementsProgresses.at(id) = value;
}

void CharacterProgress::serialize(BSONObject& document) const {
    document.set("currentWeapon", currentWeapon);
    document.set("currentShield", currentShield);
    document.set("unlockedShields", BSONArray::of(unlockedShields));
    document.set("unlockedWeapons", BSONArray::of(unlockedWeapons));
    // Stands in for a record without a version; `write` sets this key again, with `versionKey` in
    // that case.
    document.set("version", version.value_or(""));
    document.set("coinSpent", coinSpent);
    document.set("achievementsProgresses", BSONArray::of(achievementsProgresses));
}

void CharacterProgress::deserialize(const BSONObject& document) {
    // Comes first, so that a refused document has changed nothing in this record.
    Pelmar::Bson::refuseUnknownFields(document, heroFields, heroRecord);
    fillList(document, "unlockedWeapons", unlockedWeapons, &BSONValue::int32Value);
    fillList(document, "unlockedShields", unlockedShields, &BSONValue::int32Value);
    currentWeapon = document.Get("currentWeapon", 0).toInt();
    currentShield = document.Get("currentShield", 0).toInt();
    // The count is checked here and again in `write`, so both directions hold `coinSpent` to one
    // rule.
    coinSpent = believableCount(document.Get("coinSpent", 0).toInt());
    // The document carries no total, so the next `Coin()` has to count the levels before it can
    // subtract `coinSpent`.
    setDirty();
    // Indexing a missing key throws, hence the question first. Without the key, `version` stays as
    // it was.
    if (document.ContainsKey("version")) {
        version = document["version"].stringValue();
    }
    fillList(document, "achievementsProgresses", achievementsProgresses, &BSONValue::singleValue);
}

Ref<KXCharacterProgressData> KXCharacterProgressData::construct(
    const std::string& folder, std::string versionKey,
    Callback<void(Ref<KXCharacterProgressData>)> ready, bool useLocalStorage, bool dontUseCloud) {
    const auto store = engine::createAsset<KXCharacterProgressData>();
    // Set before loading starts, because `ready` can run inside `setResult` and may ask for
    // `progress()`, which stamps a new record with this key.
    store->versionKey = std::move(versionKey);
    // The callback holds a Ref, which keeps the store alive until the result is delivered.
    store->initialize(folder, useLocalStorage, !dontUseCloud, false)->setResult([store, ready] {
        ready(store);
    });
    return store;
}

std::shared_ptr<CharacterProgress> KXCharacterProgressData::progress() const {
    std::shared_ptr<CharacterProgress> record = getObject(objectName);
    if (!record) {
        // Until a record is stored, each call makes another one. Changes to it are lost unless it
        // is handed to `setProgress`.
        record = std::make_shared<CharacterProgress>();
        record->version = versionKey;
    }
    return record;
}

void KXCharacterProgressData::setProgress(std::shared_ptr<CharacterProgress> record) {
    saveObject(objectName, std::move(record));
}

std::shared_ptr<CharacterProgress> KXCharacterProgressData::read(std::istream& stream) {
    const auto record = std::make_shared<CharacterProgress>();
    record->deserialize(BSONCodec::Load(stream));
    return record;
}

void KXCharacterProgressData::write(std::ostream& stream, const CharacterProgress& record) {
    // The whole document is built and checked before the first byte goes to the stream, so a
    // refusal leaves no partial record there.
    BSONObject document;
    record.serialize(document);
    document.set("version", record.version.value_or(versionKey));
    // What the reader would refuse is not written: it would cost the whole record.
    Pelmar::Bson::refuseUnknownFields(document, heroFields, heroRecord);
    Pelmar::Bson::refuseUnreadableString(document["version"].stringValue());
    // Called for its check alone; the document already holds the number.
    believableCount(record.coinSpent);
    BSONCodec::Dump(document, stream);
}

}  // namespace quillon
