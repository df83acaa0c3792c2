/*
 * Keeps the counters of a level and of the sub-levels below it, which form a tree linked downwards
 * by maps and upwards by `parentStatistics`. Totals are gathered by recursion, and the collected
 * hard coins can be packed into a single float and unpacked again.
 */
#include "platform/storage/game_statistics.hpp"

#include "foundation/core.hpp"

namespace quillon {

namespace {

// Holds the maps weakly, so listing one does not prolong its life. On destruction it empties those
// still alive, even if statistics still hold them.
struct SubLevelMaps {
    ~SubLevelMaps() {
        for (const auto& each : made) {
            if (const auto map = each.lock()) {
                map->clear();
            }
        }
    }

    std::vector<std::weak_ptr<KXGameStatistics::SubLevels>> made;
};

}  // namespace

// The sub-level map is shared, not duplicated: an entry added through the copy shows in the
// original as well. `parentStatistics` is not carried over.
KXGameStatistics::KXGameStatistics(const KXGameStatistics& other)
    : dieCount(other.dieCount),
      mushroomSpent(other.mushroomSpent),
      coinsCollected(other.coinsCollected),
      deerSpiritEscorted(other.deerSpiritEscorted),
      _subLevelSatistics(other._subLevelSatistics),
      succeed(other.succeed),
      secretFound(other.secretFound),
      breaksDreamworldAchievement(other.breaksDreamworldAchievement),
      collectedHardCoins(other.collectedHardCoins) {}

std::shared_ptr<KXGameStatistics::SubLevels> KXGameStatistics::makeSubLevels() {
    auto& made = engine::shared<SubLevelMaps>().made;
    // Drops the entries of maps already gone, or the list would grow with every map made.
    std::erase_if(made, [](const auto& each) { return each.expired(); });
    const auto map = std::make_shared<SubLevels>();
    made.push_back(map);
    return map;
}

KXGameStatistics::SubLevels& KXGameStatistics::subLevelSatistics() {
    // The map is made on first use; the const methods read a missing one as no sub-levels.
    if (!_subLevelSatistics) {
        _subLevelSatistics = makeSubLevels();
    }
    return *_subLevelSatistics;
}

KXGameStatistics& KXGameStatistics::root() {
    return parentStatistics ? parentStatistics->root() : *this;
}

const KXGameStatistics& KXGameStatistics::root() const {
    return parentStatistics ? parentStatistics->root() : *this;
}

// A level with 5 coins and two sub-levels with 2 and 3 gives 10.
int KXGameStatistics::numberOfCollectedCoinsIncludingSublevels() const {
    int coins = coinsCollected;
    if (_subLevelSatistics) {
        for (const auto& [id, subLevel] : *_subLevelSatistics) {
            coins += subLevel->numberOfCollectedCoinsIncludingSublevels();
        }
    }
    return coins;
}

// Starts at the root, so every level of one tree gives the same total.
int KXGameStatistics::numberOfCollectedCoinsIncludingConnectedLevels() const {
    return root().numberOfCollectedCoinsIncludingSublevels();
}

float KXGameStatistics::numberOfCompletedSubLevels() const {
    if (!_subLevelSatistics) {
        return 0.0f;
    }
    // Counts direct sub-levels only, and those only with both flags set.
    return static_cast<float>(std::ranges::count_if(*_subLevelSatistics, [](const auto& entry) {
        return entry.second->breaksDreamworldAchievement && entry.second->succeed;
    }));
}

// Each slot adds its power of two: slots 0 and 2 give 1 + 4 = 5. A slot must not be listed twice,
// as slot 1 twice would add up to 4, which reads back as slot 2.
float KXGameStatistics::hardCoinsFloatRepresentation() const {
    float mask = 0.0f;
    for (const int slot : collectedHardCoins) {
        mask += std::ldexp(1.0f, slot);
    }
    return mask;
}

void KXGameStatistics::setHardCoinsFloatRepresentation(float value) {
    floatToList(collectedHardCoins, value);
}

// Replaces the list with the set bits in ascending order, so 5 gives slots 0 and 2. Bits from
// MAX_HARD_COIN_COUNT upwards are ignored.
void KXGameStatistics::floatToList(std::vector<int>& slots, float value) {
    const int mask = engine::roundToInt(value);
    slots.clear();
    for (int slot = 0; slot < MAX_HARD_COIN_COUNT; ++slot) {
        if ((mask & (1 << slot)) != 0) {
            slots.push_back(slot);
        }
    }
}

}  // namespace quillon
