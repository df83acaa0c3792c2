#pragma once

#include <span>

#include "platform/storage/data_list.hpp"

namespace quillon {

class KXCoinSource;
struct LevelPath;

namespace Pelmar::Bson {
class BSONObject;
}

/// The coins of one level or sublevel.
struct CoinData {
    /// An Adler-32 sum that starts from zero.
    struct checksumCalculator {
        int a = 0;
        int b = 0;

        void addValue(int value);
        int calculateCecksum() const;
    };

    /// Over the coin counts of the level's coin sources, to tell when the level has changed.
    int checksum = 0;
    /// One for each coin: set while it is still in the level.
    std::vector<bool> bits;

    /// The coin sources of a level or sublevel, in its authored order.
    using Sources = std::span<const Ref<KXCoinSource>>;

    CoinData() = default;
    explicit CoinData(Sources sources);
    static CoinData empty() { return {}; }
    static int calculateChecksum(Sources sources, int& total);

    /// Takes the collected coins out of the level, unless neither checksum nor count fits it.
    bool apply(Sources sources) const;
    /// Counts a coin as taken when it was on either side. False when the two do not fit.
    bool tryMerge(const CoinData& other);

    bool isEmpty() const { return bits.empty(); }
    int collectedCount() const;
    /// Eight coins to a byte, lowest bit first, and never less than one byte.
    engine::Bytes getBytes() const;

    bool operator==(const CoinData&) const = default;
};

/// What the player has done in one main level and its sublevels.
struct LevelProgress {
    bool completed = false;
    int collectedCoinCount = 0;
    std::vector<CoinData> coinDatas;  ///< The main level, and then each sublevel.
    bool opened = false;

    LevelProgress() = default;
    explicit LevelProgress(const Pelmar::Bson::BSONObject& document);
    Pelmar::Bson::BSONObject getBson() const;

    /// Also recounts `collectedCoinCount`.
    void setCoinDatas(std::vector<CoinData> coins);
    /// Null when nothing is kept for it. The main level is -1.
    const CoinData* getCoinData(int subLevel) const;
    int coinDataCount() const { return static_cast<int>(coinDatas.size()); }

    float visibleCoinPercentage(int totalCoinCount) const;
    int minRequiredCoinForObjective(int total) const;
    bool coinObjectiveBroken(int total) const;
};

/// The saved progress of every level, and which levels it unlocks. Two devices' progress adds up.
class KXLevelProgressData : public Norvak::Storage::DataListOf<LevelProgress> {
public:
    using LevelProgress = quillon::LevelProgress;
    using CoinData = quillon::CoinData;

    /// Everything up to the level after the highest completed one is unlocked.
    class Map {
    public:
        void clear() { maxUnlockedPath_.reset(); }
        void setCompleted(const LevelPath& path);
        /// For a level that comes after `previous` in the catalogue, or first when there is none.
        bool isUnlocked(const std::optional<LevelPath>& previous) const;

    private:
        std::shared_ptr<const LevelPath> maxUnlockedPath_;
    };

    /// `ready` may be called before this returns.
    static Ref<KXLevelProgressData> construct(const std::string& folder,
                                              Callback<void(Ref<KXLevelProgressData>)> ready,
                                              bool useLocalStorage, bool dontUseCloud);

    /// The name of a level's saved object.
    static std::string toString(const LevelPath& path);
    static int MinRequiredCoinForObjective(int totalCoin);
    /// In tenths, reaching 1 with the coins that the objective asks for.
    static float CalculateCoinPercentage(int totalCoin, int collectedCoin);

    /// The stored record itself, or a new one that is not stored yet. Never none.
    std::shared_ptr<LevelProgress> Item(const LevelPath& path) const;
    std::shared_ptr<LevelProgress> operator[](const LevelPath& path) const { return Item(path); }
    void setItem(const LevelPath& path, std::shared_ptr<LevelProgress> record);

    void levelOpened(const LevelPath& path);
    bool isFinished(const LevelPath& path) const;
    bool isOpened(const LevelPath& path) const;
    bool isUnlocked(const LevelPath& path) const;

    using DataList::syncWithCloud;
    /// These two keep the unlocked levels in step.
    bool syncWithCloud(bool commitToServer);
    void deleteAll(bool commitToServer);
    void refresMap();

    fileInfo mergeItem(const fileInfo& local, const fileInfo& cloud, DateDifference difference,
                       MergeResult& result) override;
    std::shared_ptr<LevelProgress> read(std::istream& stream) override;
    void write(std::ostream& stream, const LevelProgress& record) override;

    Map map;
};

}  // namespace quillon
