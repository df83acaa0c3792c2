/*
 * Counts how many badges the saved progress has earned out of those the catalogue offers, then
 * posts the result or lists what can be won. `Badges` does the counting in its constructor,
 * feeding one tracker per kind of objective and one counter per world; `post` and `list` only read
 * those counts. Since the counts are rebuilt from saved progress on each use, a finished level
 * must be stored before `handleSocialForGameCompletition` runs if it is to be included. Counted
 * achievements are separate: they are changed between `beginEdit` and `endEdit`.
 */
#include "game/social/achievement_handler.hpp"

#include "characters/items/weapon_data.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/social/achievements.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon::KXAchievementHandler {

namespace {

namespace ids = achievementIds;

/// All that the saved progress holds, counted up.
class Badges {
public:
    // Takes a snapshot: progress saved later does not reach an existing `Badges`. World and level
    // numbers are zero-based positions in the catalogue.
    explicit Badges(KXMapData& catalogue)
        : completion_(catalogue.DefaultGame().worlds.size()),
          coin_("coin", completion_.size()),
          dream_("dream", completion_.size()),
          secret_("secret", completion_.size()),
          time_("time", completion_.size()) {
        const auto& worlds = catalogue.DefaultGame().worlds;
        for (int world = 0; world < std::ssize(worlds); ++world) {
            for (int level = 0; level < std::ssize(worlds[world].levels); ++level) {
                countLevel({catalogue.defaultGame, world, level}, worlds[world].levels[level]);
            }
        }
    }

    void post(KXAchievements& achievements) const {
        float sum = 0.0f;
        for (const objectiveTracker* tracker : {&coin_, &dream_, &secret_, &time_}) {
            tracker->postAchievements(achievements);
            sum += tracker->totalCounter.percentage();
        }
        // The four kinds weigh the same, however many badges each has. Shares of 0.5, 1, 0.25 and
        // 0 add up to 1.75 and post 0.4375; four full shares give exactly 1. Completed worlds do
        // not enter this average.
        achievements.breakAcievement("hundred_percent_completition", sum * 0.25f);
        for (std::size_t world = 0; world < completion_.size(); ++world) {
            // Names count worlds from one, so index 0 posts "complete_w1".
            postForCounter(fmt::format("complete_w{}", world + 1), completion_[world],
                           achievements);
        }
    }

    /// In the order of the screen, which has the golden acorns before the dream.
    void list(std::vector<ListedAchievement>& listed) const {
        for (const objectiveTracker* tracker : {&coin_, &secret_, &time_, &dream_}) {
            if (tracker->totalCounter.total == 0) {
                continue;
            }
            const std::string& kind = tracker->name;
            // Names come from the same functions that `postAchievements` uses, which keeps the
            // listed and the posted names equal.
            listed.push_back({.name = tracker->firstBadgeName(),
                              .textKey = tracker->firstBadgeName(),
                              .family = kind});
            for (std::size_t world = 0; world < tracker->worldCounters.size(); ++world) {
                if (tracker->worldCounters[world].total > 0) {
                    // The worlds share one text and differ by `detail`: for coins, index 1 gives
                    // the name "w2_all_coin_badges" with the text key "world_coin_badges".
                    listed.push_back({.name = tracker->worldBadgeName(world),
                                      .textKey = fmt::format("world_{}_badges", kind),
                                      .detail = worldName(world),
                                      .family = kind});
                }
            }
            listed.push_back({.name = tracker->allBadgeName(),
                              .textKey = tracker->allBadgeName(),
                              .family = kind});
        }
        for (std::size_t world = 0; world < completion_.size(); ++world) {
            if (completion_[world].total > 0) {
                // This name is also spelled out in `post`, so the two must change together.
                listed.push_back({.name = fmt::format("complete_w{}", world + 1),
                                  .textKey = "complete_world",
                                  .detail = worldName(world),
                                  .family = "complete"});
            }
        }
        listed.push_back({.name = "hundred_percent_completition",
                          .textKey = "hundred_percent_completition",
                          .family = "hundred_percent_completition",
                          .measure = ListedAchievement::Measure::share});
    }

private:
    static std::string worldName(std::size_t world) {
        return KXMapData::Shared()->DefaultGame().getWorld(static_cast<int>(world)).Name();
    }

    // Adds one level to the counts. A hidden level counts nowhere, not even in the totals, and a
    // level without objectives counts only towards completing its world.
    void countLevel(const LevelPath& path, const KXMapData::LevelInfo& level) {
        if (level.IsHidden()) {
            return;
        }
        const KXLevelContext& context = *KXLevelContext::Shared();
        const std::shared_ptr<LevelProgress> progress = context.progressData->Item(path);
        completion_[path.world].add(progress->completed);
        if (!level.hasObjectives()) {
            return;
        }
        // The coin badge is counted once per level from its coin count, not from an entry in the
        // objectives list.
        coin_.addOjective(path, progress->coinObjectiveBroken(level.coinCount));
        const std::vector<NVLOObjective>& objectives = level.objectives->objectives;
        // `index` is the position among all objectives of the level and is part of the progress
        // lookup, so kinds without a tracker are skipped without renumbering the rest.
        for (int index = 0; index < std::ssize(objectives); ++index) {
            if (objectiveTracker* tracker = trackerOf(objectives[index].descriptionId())) {
                // Needed only as an argument of the call; its value is not read afterwards.
                float best = 0.0f;
                tracker->addOjective(
                    path, context.objectiveProgressData->isCompleted(path.uniqueId(), index, best));
            }
        }
    }

    // Returns null for kinds that have no tracker here. Coins have no case because `countLevel`
    // feeds `coin_` itself.
    objectiveTracker* trackerOf(int descriptionId) {
        switch (descriptionId) {
            case KXMap::HARD_COIN_OBJECTIVE_INDEX:
                return &secret_;
            case KXMap::DREAM_WORLD_OBJECTIVE_INDEX:
                return &dream_;
            case KXMap::TIME_OBJECTIVE_INDEX:
                return &time_;
            default:
                return nullptr;
        }
    }

    // Must stay declared before the trackers: members are initialised in declaration order, and
    // the trackers take their world count from `completion_.size()`.
    std::vector<percentageCounter> completion_;
    objectiveTracker coin_;
    objectiveTracker dream_;
    objectiveTracker secret_;
    objectiveTracker time_;
};

// Searches from the back, so with several changes of one kind the latest wins. The result points
// into `changes` and holds only while that vector is left alone; it is null if the kind does not
// occur.
const ObjectiveChange* lastOfKind(const std::vector<ObjectiveChange>& changes, int kind) {
    const auto found =
        std::ranges::find(changes.rbegin(), changes.rend(), kind, &ObjectiveChange::objectiveType);
    return found == changes.rend() ? nullptr : &*found;
}

// `time` and `coins` may be null when the run brought no such change. A flawless coin run needs
// both no deaths and a newly achieved coin objective, while a flawless level needs only the first.
void updateCounted(KXAchievements& achievements, const ObjectiveChange* time,
                   const ObjectiveChange* coins, int dieCount) {
    achievements.beginEdit();
    if (dieCount == 0) {
        if (coins && coins->newAchieved) {
            achievements.increasePermanantProgress(ids::flawlessCoinRun, 1.0f);
        }
        achievements.increasePermanantProgress(ids::flawlessLevel, 1.0f);
    }
    if (time) {
        // Uses the best time, not necessarily this run's. Rounding it down favours the player: a
        // best of 41.7 under a limit of 60 gives 60 - 41 = 19 seconds.
        const float best = time->bestChanged ? time->newValue : time->oldBest;
        achievements.setPermanantProgress(ids::secondsUnderLimit,
                                          time->objectiveLimit - std::floor(best));
    }
    // Runs whatever the death count, and after the increase above, so `flawlessCoinRun` has
    // already been raised when its turn comes.
    for (const int id :
         {ids::blownIntoHazard, ids::frozenKill, ids::spearKill, ids::spreadKill, ids::divinityKill,
          ids::flawlessCoinRun, ids::shieldTaken, ids::death, ids::dreamEmptied}) {
        achievements.postWitoutChanging(id);
    }
    achievements.endEdit();
}

// Makes one entry per limit, so an achievement with limits 10 and 50 is listed twice, with targets
// 10 and 50 and the same family. A rounded limit of 1 or less reads as won or not, and the target
// never falls below 1.
void listCounted(const KXAchievements& achievements, std::vector<ListedAchievement>& listed) {
    for (const auto& [id, achievement] : achievements.achievements) {
        for (std::size_t limit = 0; limit < achievement.limits.size(); ++limit) {
            const int target = engine::roundToInt(achievement.limits[limit]);
            const std::string name = KXAchievements::getAchievementName(achievement, limit);
            listed.push_back({.name = name,
                              .textKey = name,
                              .detail = std::to_string(target),
                              .family = achievement.name,
                              .measure = achievement.binary || target <= 1
                                             ? ListedAchievement::Measure::once
                                             : ListedAchievement::Measure::count,
                              .target = std::max(1, target)});
        }
    }
}

void listMarket(std::vector<ListedAchievement>& listed) {
    using ItemType = KXCharacterProgressData::ItemType;
    const Ref<KXWeaponData> items = WeaponSelectMenu::weaponData();
    for (const auto& [type, name] :
         {std::pair{ItemType::weapon, "all_weapons"}, std::pair{ItemType::shield, "all_shields"}}) {
        // Without weapon data the count is 0, and a kind with no items is left out.
        if (const int count = items ? items->itemCount(type) : 0; count > 0) {
            listed.push_back({.name = name,
                              .textKey = name,
                              .detail = std::to_string(count),
                              .family = name,
                              .measure = ListedAchievement::Measure::count,
                              .target = count});
        }
    }
}

}  // namespace

std::vector<ListedAchievement> everyAchievement() {
    std::vector<ListedAchievement> listed;
    Badges(*KXMapData::Shared()).list(listed);
    // Without an achievements object only the counted entries are missing; the badges and the
    // market are still listed.
    if (const Ref<KXAchievements> achievements = KXAchievements::Shared()) {
        listCounted(*achievements, listed);
    }
    listMarket(listed);
    return listed;
}

// Call it for failures too: `total` grows each time, which keeps `achieved` from exceeding it.
void percentageCounter::add(bool isAchieved) {
    ++total;
    achieved += isAchieved ? 1 : 0;
}

float percentageCounter::percentage() const {
    // The special case avoids dividing by zero and keeps a kind that no level offers from holding
    // the overall percentage below 1.
    return total == 0 ? 1.0f : static_cast<float>(achieved) / static_cast<float>(total);
}

// Raises the total and the world's counter together, so `totalCounter` stays the sum of
// `worldCounters`. Once `first` is set it stays set. A world outside the range makes `at` throw.
void objectiveTracker::addOjective(const LevelPath& path, bool achieved) {
    totalCounter.add(achieved);
    worldCounters.at(path.world).add(achieved);
    first = first || achieved;
}

// The first badge needs just one success in any world. The others go through `postForCounter`: 3
// of 5 in a world posts 0, and 5 of 5 posts 1.
void objectiveTracker::postAchievements(KXAchievements& achievements) const {
    if (first) {
        achievements.breakAcievement(firstBadgeName(), 1.0f);
    }
    for (std::size_t world = 0; world < worldCounters.size(); ++world) {
        postForCounter(worldBadgeName(world), worldCounters[world], achievements);
    }
    postForCounter(allBadgeName(), totalCounter, achievements);
}

std::string objectiveTracker::firstBadgeName() const {
    return fmt::format("first_{}_badge", name);
}

// Takes a zero-based index and names the world from one: index 0 of "coin" gives
// "w1_all_coin_badges".
std::string objectiveTracker::worldBadgeName(std::size_t world) const {
    return fmt::format("w{}_all_{}_badges", world + 1, name);
}

std::string objectiveTracker::allBadgeName() const {
    return fmt::format("all_{}_badges", name);
}

void countToward(int achievementId) {
    if (const Ref<KXAchievements> achievements = KXAchievements::Shared()) {
        achievements->beginEdit();
        achievements->increasePermanantProgress(achievementId, 1.0f);
        achievements->endEdit();
    }
}

void postForCounter(const std::string& name, const percentageCounter& counter,
                    KXAchievements& achievements) {
    // Also keeps out empty counters, for which `completed` is true because 0 equals 0; without
    // this check a world with nothing to achieve would be posted as complete.
    if (counter.worthReporting()) {
        achievements.breakAcievement(name, counter.completed() ? 1.0f : 0.0f);
    }
}

void handleSocialForGameCompletition(const LevelPath& path,
                                     const std::vector<ObjectiveChange>& changes, int dieCount) {
    KXAchievements& achievements = *KXAchievements::Shared();
    Badges(*KXMapData::Shared()).post(achievements);
    const ObjectiveChange* time = lastOfKind(changes, KXMap::TIME_OBJECTIVE_INDEX);
    if (time) {
        // Sends this run's own time, even when it is not the best: 41.37 seconds becomes 4137.
        // Without a time change no score is sent.
        KXSocial::Shared()->postScore(path, engine::roundToInt(time->newValue * scorePerSecond));
    }
    updateCounted(achievements, time, lastOfKind(changes, KXMap::COLLECT_COIN_OBJECTIVE_INDEX),
                  dieCount);
}

}  // namespace quillon::KXAchievementHandler
