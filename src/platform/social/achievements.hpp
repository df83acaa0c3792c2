#pragma once

#include <map>

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

struct CharacterProgress;

/// The counted achievements, by their place in the asset's list.
namespace achievementIds {
inline constexpr int blownIntoHazard = 0;
inline constexpr int frozenKill = 1;
inline constexpr int spearKill = 2;
inline constexpr int spreadKill = 3;
inline constexpr int divinityKill = 4;
inline constexpr int flawlessCoinRun = 5;
inline constexpr int shieldTaken = 6;
inline constexpr int secondsUnderLimit = 7;
inline constexpr int flawlessLevel = 8;
inline constexpr int death = 9;
inline constexpr int dreamEmptied = 10;
}  // namespace achievementIds

/// Defines the counted achievements, keeps their counts in the character's progress, and posts
/// every change. A game has one such asset.
class KXAchievements : public engine::Asset {
public:
    struct Achievement {
        std::string name;
        std::string description;
        std::vector<float> limits;  ///< The service has one achievement for each.
        int ID = 0;
        bool binary = false;  ///< Posts reached or not, rather than a fraction.
        float lastProgress = 0.0f;

        bool addIndex() const { return limits.size() > 1; }
        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<Achievement>& type);
    };
    using AchievementList = Norvak::ConstantIndexedList<Achievement>;

    AchievementList achievements;
    std::map<std::string, int> quickAccess;  ///< Ids by name.

    /// The one that has been loaded, or none.
    static Ref<KXAchievements> Shared();

    /// Changes go between these two. `endEdit` saves them.
    void beginEdit();
    void endEdit();

    /// Ids that are not listed are ignored. Every call posts, so `forcePost` changes nothing.
    void increasePermanantProgress(int id, float amount, bool forcePost = false);
    void setPermanantProgress(int id, float value);
    /// Does not compare.
    void setPermanantProgressIfBetter(int id, float value) { setPermanantProgress(id, value); }
    void postWitoutChanging(int id);

    /// Posts any achievement by name; 1 is reached. Needs no edit.
    void breakAcievement(const std::string& name, float progress);
    static std::string getAchievementName(const Achievement& achievement, std::size_t limitIndex);

    static void describe(engine::TypeBuilder<KXAchievements>& type);

private:
    void whenLoaded() override;
    CharacterProgress& edited() const;

    std::shared_ptr<CharacterProgress> progressToEdit_;
    bool needSaving_ = false;
};

}  // namespace quillon
