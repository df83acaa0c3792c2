/*
 * Stores one progress record per level under a name made from the level's hash, and answers which
 * levels are completed, opened or unlocked. Unlocking rests on the highest completed path alone,
 * which the map holds in memory and which is rebuilt from the records after loading and after a
 * successful sync. Between those, setItem raises it, so a record marked completed without going
 * through setItem unlocks nothing until the next rebuild.
 */
#include "platform/storage/level_progress_data.hpp"

#include <charconv>

#include "platform/storage/bson.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/records_in_play.hpp"
#include "platform/storage/saved_count.hpp"

namespace quillon {

using Norvak::Storage::DataListOperationType;
using Pelmar::Bson::BSONCodec;

namespace {

constexpr std::string_view namePrefix = "l_";

std::optional<LevelPath> pathOfName(std::string_view name) {
    if (!name.starts_with(namePrefix)) {
        return std::nullopt;
    }
    int hash = 0;
    const char* const end = name.data() + name.size();
    // The number may be negative, as a main level's hash is. Trailing characters, or a number too
    // large for int, make the name belong to no level.
    const auto parsed = std::from_chars(name.data() + namePrefix.size(), end, hash);
    const bool whole = parsed.ec == std::errc() && parsed.ptr == end;
    return whole ? std::optional(LevelPath::fromHashCode(hash)) : std::nullopt;
}

}  // namespace

void KXLevelProgressData::Map::setCompleted(const LevelPath& path) {
    // The path is only raised here, so completing an earlier level again takes nothing away.
    if (!maxUnlockedPath_ || *maxUnlockedPath_ < path) {
        maxUnlockedPath_ = std::make_shared<LevelPath>(path);
    }
}

bool KXLevelProgressData::Map::isUnlocked(const std::optional<LevelPath>& previous) const {
    return !previous || (maxUnlockedPath_ && *maxUnlockedPath_ >= *previous);
}

Ref<KXLevelProgressData> KXLevelProgressData::construct(
    const std::string& folder, Callback<void(Ref<KXLevelProgressData>)> ready, bool useLocalStorage,
    bool dontUseCloud) {
    const auto store = engine::createAsset<KXLevelProgressData>();
    store->initialize(folder, useLocalStorage, !dontUseCloud, false)->setResult([store, ready] {
        // Rebuilt before `ready` runs, so that it can ask for unlocked levels at once.
        store->refresMap();
        ready(store);
    });
    return store;
}

std::string KXLevelProgressData::toString(const LevelPath& path) {
    return fmt::format("{}{}", namePrefix, path.GetHashCode());
}

int KXLevelProgressData::MinRequiredCoinForObjective(int totalCoin) {
    // Of 20 coins, 201 / 11 = 18.3 rounds up to 19. In CalculateCoinPercentage 19 then gives 208 /
    // 20 = 10 tenths, while 18 gives 197 / 20 = 9.
    return engine::ceilToInt(static_cast<float>(totalCoin * 10 + 1) / 11.0f);
}

float KXLevelProgressData::CalculateCoinPercentage(int totalCoin, int collectedCoin) {
    // Taking 1 off keeps a full level at 10 tenths: 20 of 20 gives 219 / 20 = 10. With nothing
    // collected in a level of one coin the result is -1, which the next line lifts to 0.
    const int tenths = totalCoin == 0 ? 0 : (collectedCoin * 11 - 1) / totalCoin;
    return static_cast<float>(std::max(tenths, 0)) * 0.1f;
}

std::shared_ptr<LevelProgress> KXLevelProgressData::Item(const LevelPath& path) const {
    return getObject(toString(path), std::make_shared<LevelProgress>());
}

void KXLevelProgressData::setItem(const LevelPath& path, std::shared_ptr<LevelProgress> record) {
    if (record->completed) {
        map.setCompleted(path);
    }
    saveObject(toString(path), std::move(record));
}

void KXLevelProgressData::levelOpened(const LevelPath& path) {
    // Item may return a record that is not stored yet, so the change has to go through setItem. A
    // level already opened is not saved again.
    if (const auto record = Item(path); !record->opened) {
        record->opened = true;
        setItem(path, record);
    }
}

bool KXLevelProgressData::isFinished(const LevelPath& path) const {
    return Item(path)->completed;
}

bool KXLevelProgressData::isOpened(const LevelPath& path) const {
    return Item(path)->opened || isFinished(path);
}

bool KXLevelProgressData::isUnlocked(const LevelPath& path) const {
    return map.isUnlocked(RecordsInPlay::Shared().previousPath(path));
}

bool KXLevelProgressData::syncWithCloud(bool commitToServer) {
    const auto synced = [this](DataListOperationType result) {
        if (result == DataListOperationType::Success) {
            refresMap();
        }
    };
    return syncWithCloud(bind(synced), commitToServer);
}

void KXLevelProgressData::deleteAll(bool commitToServer) {
    map.clear();
    DataList::deleteAll(commitToServer);
}

void KXLevelProgressData::refresMap() {
    // Starts from none, as setCompleted could not lower a path whose record is gone.
    map.clear();
    for (const auto& [name, info] : getAllFileInfos()) {
        if (info.deleted || !info.data->completed) {
            continue;
        }
        if (const std::optional<LevelPath> path = pathOfName(name)) {
            map.setCompleted(*path);
        } else {
            engine::log::warning("the level progress \"{}\" belongs to no level", name);
        }
    }
}

KXLevelProgressData::fileInfo KXLevelProgressData::mergeItem(const fileInfo& local,
                                                             const fileInfo& cloud,
                                                             DateDifference difference,
                                                             MergeResult& result) {
    if (local.deleted || cloud.deleted) {
        return DataListOf::mergeItem(local, cloud, difference, result);
    }
    const LevelProgress& ours = *local.data;
    const LevelProgress& theirs = *cloud.data;

    // A copy, so that the local record stays as it is. Places that only the cloud has are filled
    // from it; where both have coins that do not fit each other, tryMerge leaves ours.
    std::vector<CoinData> coins = ours.coinDatas;
    coins.resize(std::max(coins.size(), theirs.coinDatas.size()));
    for (std::size_t index = 0; index < theirs.coinDatas.size(); ++index) {
        coins[index].tryMerge(theirs.coinDatas[index]);
    }
    const auto merged = std::make_shared<LevelProgress>();
    merged->completed = ours.completed || theirs.completed;
    merged->opened = ours.opened || theirs.opened;
    // The collected count is made from the merged bits, as it can be higher than on either side.
    merged->setCoinDatas(std::move(coins));

    const bool differ =
        ours.completed != theirs.completed || ours.collectedCoinCount != theirs.collectedCoinCount;
    result = differ ? MergeResult::SaveToBothPlaces : MergeResult::DontSave;
    return {merged, std::max(local.date, cloud.date), false};
}

std::shared_ptr<LevelProgress> KXLevelProgressData::read(std::istream& stream) {
    return std::make_shared<LevelProgress>(BSONCodec::Load(stream));
}

void KXLevelProgressData::write(std::ostream& stream, const LevelProgress& record) {
    // The reader would refuse the whole record for a count that no play reaches.
    believableCount(record.collectedCoinCount);
    BSONCodec::Dump(record.getBson(), stream);
}

}  // namespace quillon
