#pragma once

#include <map>
#include <memory>
#include <vector>

namespace quillon {

/// What happened in one run of a level. It travels in the mid-level save, by its field names.
struct KXGameStatistics {
    static constexpr int MAX_HARD_COIN_COUNT = 5;

    using SubLevels = std::map<int, std::shared_ptr<KXGameStatistics>>;

    int dieCount = 0;
    int mushroomSpent = 0;
    int coinsCollected = 0;
    int deerSpiritEscorted = 0;
    std::shared_ptr<SubLevels> _subLevelSatistics;  ///< None until first asked for.
    std::shared_ptr<KXGameStatistics> parentStatistics;
    bool succeed = false;
    int secretFound = 0;
    bool breaksDreamworldAchievement = false;
    std::vector<int> collectedHardCoins;

    KXGameStatistics() = default;
    /// Shares the other's sublevels, and has no parent.
    KXGameStatistics(const KXGameStatistics& other);
    KXGameStatistics& operator=(const KXGameStatistics&) = delete;

    /// A level and its sublevels hold each other. Maps made here are emptied when the run ends.
    static std::shared_ptr<SubLevels> makeSubLevels();
    SubLevels& subLevelSatistics();

    KXGameStatistics& root();
    const KXGameStatistics& root() const;
    int numberOfCollectedCoinsIncludingSublevels() const;
    int numberOfCollectedCoinsIncludingConnectedLevels() const;
    /// Counts only those that break the dream world achievement.
    float numberOfCompletedSubLevels() const;

    /// The hard coins as a bit mask, in the number type of objectives.
    float hardCoinsFloatRepresentation() const;
    void setHardCoinsFloatRepresentation(float value);
    static void floatToList(std::vector<int>& slots, float value);
};

}  // namespace quillon
