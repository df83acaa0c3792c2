#pragma once

#include <string>
#include <vector>

namespace quillon {

class KXAchievements;
struct LevelPath;
struct ObjectiveChange;

/// Works out the badges from the saved progress, and posts them.
namespace KXAchievementHandler {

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
