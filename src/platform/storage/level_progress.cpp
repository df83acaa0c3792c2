/*
 * Turns the coins of a level into bits and back, and level records into BSON and back. A CoinData
 * is built from the live coin sources, kept in a LevelProgress, and later applied to the sources
 * again. The bits carry no names, so they mean something only in the order in which the sources
 * were walked; the checksum and the count tie them to a level.
 */
#include "platform/storage/bson.hpp"
#include "platform/storage/bson_value.hpp"
#include "platform/storage/coin_source.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/saved_count.hpp"

namespace quillon {

using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;
using Pelmar::Bson::Field;
using enum BSONValue::ValueType;

namespace {

constexpr std::size_t bitsPerByte = 8;

constexpr std::array levelFields{Field{"completed", {Boolean}},
                                 Field{"collectedCoinCount", {Int32}}, Field{"opened", {Boolean}},
                                 Field{"coins", {Array}, {Object}}};
constexpr std::array coinFields{Field{"cks", {Int32}}, Field{"l", {Int32}}, Field{"bts", {Binary}}};

CoinData readCoins(const BSONObject& document) {
    Pelmar::Bson::refuseUnknownFields(document, coinFields, "a level's coin list");
    const int count = document["l"].toInt();
    const engine::Bytes bytes = document["bts"].toBinary();
    // Checked before the loop, which could otherwise read past the end: 2 bytes hold at most 16
    // coins. Surplus bytes are accepted, as only the first `l` bits are read.
    if (count < 0 || static_cast<std::size_t>(count) > bytes.size() * bitsPerByte) {
        throw Pelmar::Bson::BSONError("The number of coins does not fit their bits");
    }
    CoinData coins;
    coins.checksum = document.Get("cks", 0).toInt();
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(count); ++slot) {
        coins.bits.push_back(((bytes[slot / bitsPerByte] >> (slot % bitsPerByte)) & 1) != 0);
    }
    return coins;
}

}  // namespace

void CoinData::checksumCalculator::addValue(int value) {
    constexpr int modulus = 65521;
    a = (a + value) % modulus;
    b = (b + a) % modulus;
}

// Counts 3 and then 2 give a = 5 and b = 3 + 5 = 8, so 8 * 65536 + 5 = 524293. Order matters: 2
// and then 3 give b = 7.
int CoinData::checksumCalculator::calculateCecksum() const {
    return a | (b << 16);
}

CoinData::CoinData(Sources sources) {
    int total = 0;
    checksum = calculateChecksum(sources, total);
    // The bits need their full size before the sources write to them. One index goes from source
    // to source to place each one's coins.
    bits.resize(total);
    int index = 0;
    for (const Ref<KXCoinSource>& source : sources) {
        source->Serialize(bits, index);
    }
}

int CoinData::calculateChecksum(Sources sources, int& total) {
    checksumCalculator sum;
    total = 0;
    for (const Ref<KXCoinSource>& source : sources) {
        total += source->CoinCount();
        sum.addValue(source->CoinCount());
    }
    return sum.calculateCecksum();
}

bool CoinData::apply(Sources sources) const {
    int total = 0;
    // Either match is enough. With only the count matching, the bits go to the coins by position.
    if (calculateChecksum(sources, total) != checksum && total != std::ssize(bits)) {
        return false;
    }
    // Should only the checksum fit, the coins that have no bit are still in the level.
    std::vector<bool> enough = bits;
    enough.resize(total, true);
    int index = 0;
    for (const Ref<KXCoinSource>& source : sources) {
        source->Deserialize(enough, index);
    }
    return true;
}

bool CoinData::tryMerge(const CoinData& other) {
    if (other.isEmpty()) {
        return false;
    }
    if (isEmpty()) {
        *this = other;
        return true;
    }
    if (checksum != other.checksum || bits.size() != other.bits.size()) {
        return false;
    }
    for (std::size_t slot = 0; slot < bits.size(); ++slot) {
        // A bit is set while its coin is there, so an AND keeps what either side took: 110 with
        // 101 gives 100, two coins collected.
        bits[slot] = bits[slot] && other.bits[slot];
    }
    return true;
}

int CoinData::collectedCount() const {
    return static_cast<int>(std::count(bits.begin(), bits.end(), false));
}

engine::Bytes CoinData::getBytes() const {
    // Rounds up, so 8 coins take 1 byte and 9 take 2. The empty case is apart because size() - 1
    // would wrap round.
    engine::Bytes bytes(isEmpty() ? 1 : (bits.size() - 1) / bitsPerByte + 1);
    for (std::size_t slot = 0; slot < bits.size(); ++slot) {
        if (bits[slot]) {
            bytes[slot / bitsPerByte] |= 1U << (slot % bitsPerByte);
        }
    }
    return bytes;
}

LevelProgress::LevelProgress(const BSONObject& document) {
    Pelmar::Bson::refuseUnknownFields(document, levelFields, "a level's progress");
    completed = document.Get("completed", false).boolValue();
    // Throws beyond a million either way. The count is taken as saved, not recounted from the
    // bits.
    collectedCoinCount = believableCount(document.Get("collectedCoinCount", 0).toInt());
    opened = document.Get("opened", false).boolValue();
    for (const BSONValue& coins : document.Get("coins", BSONArray()).asArray()) {
        coinDatas.push_back(readCoins(coins.asObject()));
    }
}

BSONObject LevelProgress::getBson() const {
    BSONArray coins;
    for (const CoinData& data : coinDatas) {
        coins.Add(BSONObject{{"cks", data.checksum},
                             {"l", static_cast<int>(data.bits.size())},
                             {"bts", data.getBytes()}});
    }
    return {{"completed", completed},
            {"collectedCoinCount", collectedCoinCount},
            {"opened", opened},
            {"coins", coins}};
}

void LevelProgress::setCoinDatas(std::vector<CoinData> coins) {
    coinDatas = std::move(coins);
    collectedCoinCount = 0;
    for (const CoinData& data : coinDatas) {
        collectedCoinCount += data.collectedCount();
    }
}

const CoinData* LevelProgress::getCoinData(int subLevel) const {
    // The main level's -1 becomes index 0, and sublevel 0 becomes index 1. The pointer leads into
    // `coinDatas`, so it must not be used after that list changes.
    const int index = subLevel + 1;
    const bool kept = index >= 0 && index < coinDataCount() && !coinDatas[index].isEmpty();
    return kept ? &coinDatas[index] : nullptr;
}

float LevelProgress::visibleCoinPercentage(int totalCoinCount) const {
    return KXLevelProgressData::CalculateCoinPercentage(totalCoinCount, collectedCoinCount);
}

int LevelProgress::minRequiredCoinForObjective(int total) const {
    return KXLevelProgressData::MinRequiredCoinForObjective(total);
}

bool LevelProgress::coinObjectiveBroken(int total) const {
    return collectedCoinCount >= minRequiredCoinForObjective(total);
}

}  // namespace quillon
