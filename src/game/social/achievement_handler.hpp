#pragma once

#include <string>
#include <vector>

namespace quillon {

class KXAchievements;
struct LevelPath;
struct ObjectiveChange;

/// Works out the badges from the saved progress, and posts them.
namespace KXAchievementHandler {

/// Leaderboards count in hundredths of a second.
inline constexpr float scorePerSecond = 100.0f;

struct percentageCounter {
    int total = 0;
    int achieved = 0;

    void add(bool isAchieved);
    /// From 0 to 1. With nothing to achieve it is 1.
    float percentage() const;
    bool worthReporting() const { return achieved > 0; }
    bool completed() const { return total == achieved; }
};

/// Counts one kind of objective, in each world and in all.
struct objectiveTracker {
    objectiveTracker(std::string kind, std::size_t worldCount)
        : name(std::move(kind)), worldCounters(worldCount) {}

    void addOjective(const LevelPath& path, bool achieved);
    void postAchievements(KXAchievements& achievements) const;

    std::string firstBadgeName() const;
    std::string worldBadgeName(std::size_t world) const;
    std::string allBadgeName() const;

    std::string name;
    std::vector<percentageCounter> worldCounters;
    percentageCounter totalCounter;
    bool first = false;
};

/// An achievement that the game can post, as a screen of the games service lists it.
struct ListedAchievement {
    /// How its progress reads.
    enum class Measure {
        once,   ///< Won or not.
        count,  ///< So many of `target`.
        share,  ///< A percentage.
    };

    std::string name;  ///< As the game posts it.
    /// Its title is the text "games/" + `textKey`, and what it asks that + "/about", with {0} for
    /// `detail`.
    std::string textKey;
    std::string detail;  ///< What it asks for: a count, or a world's name.
    /// Whose look it takes: a kind of badge ("coin", "secret", "dream", "time", "complete"), or the
    /// name of a counted achievement, or of the market's.
    std::string family;
    Measure measure = Measure::once;
    int target = 1;
};

/// Every achievement that the game can post, in the order in which a player would read them: the
/// badges of the levels by kind, the worlds and the whole game completed, the counted achievements,
/// and the market's. A badge that no level of the catalogue could give is left out.
std::vector<ListedAchievement> everyAchievement();

/// After a main level has been completed: posts the badges, its time and the counted achievements.
void handleSocialForGameCompletition(const LevelPath& path,
                                     const std::vector<ObjectiveChange>& changes, int dieCount);

/// Adds one to a counted achievement, if the game has achievements.
void countToward(int achievementId);

/// Posts reached or not, once anything has been achieved.
void postForCounter(const std::string& name, const percentageCounter& counter,
                    KXAchievements& achievements);

}  // namespace KXAchievementHandler

}  // namespace quillon
