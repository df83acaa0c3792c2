/*
 * Records progress on counted achievements and posts it to the games service. An edit opens with
 * beginEdit, which takes the character's progress record; each change then writes its value there
 * and posts one result per limit straight away, through KXSocial. endEdit hands the record back to
 * RecordsInPlay if anything was set.
 */
#include "platform/social/achievements.hpp"

#include "platform/singleton.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/records_in_play.hpp"

namespace quillon {

namespace {

/// Sums of floats may fall just short of a limit.
constexpr float limitTolerance = 0.0001f;

}  // namespace

void KXAchievements::Achievement::describe(engine::TypeBuilder<Achievement>& type) {
    type.field("name", &Achievement::name)
        .field("description", &Achievement::description)
        .field("limits", &Achievement::limits)
        .field("ID", &Achievement::ID)
        .field("binary", &Achievement::binary);
}

void KXAchievements::describe(engine::TypeBuilder<KXAchievements>& type) {
    type.field("achievements", &KXAchievements::achievements);
}
ENGINE_REGISTER(KXAchievements);

Ref<KXAchievements> KXAchievements::Shared() {
    return sharedRef<KXAchievements>();
}

void KXAchievements::whenLoaded() {
    if (Shared()) {
        throw std::logic_error("a game can't have more than one KXAchievements objects");
    }
    sharedRef<KXAchievements>() = this;
    for (const auto [id, achievement] : achievements) {
        // Names must be unique, as quickAccess maps each to one id; emplace answers false for a
        // name it already holds.
        if (!quickAccess.emplace(achievement.name, id).second) {
            throw std::invalid_argument("two achievements are named " + achievement.name);
        }
    }
}

void KXAchievements::beginEdit() {
    progressToEdit_ = RecordsInPlay::Shared().characterProgress();
    needSaving_ = false;
}

void KXAchievements::endEdit() {
    // Taking the record out closes the edit even when there is nothing to save, so a second
    // endEdit finds none and does nothing.
    const std::shared_ptr<CharacterProgress> progress = std::exchange(progressToEdit_, nullptr);
    if (progress && needSaving_) {
        RecordsInPlay::Shared().setCharacterProgress(progress);
    }
}

CharacterProgress& KXAchievements::edited() const {
    if (!progressToEdit_) {
        throw std::logic_error("achievements can only be changed between beginEdit and endEdit");
    }
    return *progressToEdit_;
}

void KXAchievements::increasePermanantProgress(int id, float amount, bool) {
    // Tested before edited(), which throws outside an edit, so an unlisted id is ignored at any
    // time.
    if (achievements.has(id)) {
        setPermanantProgress(id, edited().getAchievementProgress(id) + amount);
    }
}

void KXAchievements::setPermanantProgress(int id, float value) {
    const Achievement* achievement = achievements.find(id);
    if (!achievement) {
        return;
    }
    needSaving_ = true;
    edited().setAchievementProgress(id, value);
    // With limits 10 and 50, a value of 10 posts 1 for the first and 0.2 for the second; a binary
    // achievement posts 1 and 0.
    for (std::size_t index = 0; index < achievement->limits.size(); ++index) {
        const float limit = achievement->limits[index];
        const float reached = value + limitTolerance > limit ? 1.0f : 0.0f;
        breakAcievement(getAchievementName(*achievement, index),
                        achievement->binary ? reached : value / limit);
    }
}

// A listed id needs an open edit, as its count is read through edited(), but needSaving_ stays as
// it was, so posting alone causes no save.
void KXAchievements::postWitoutChanging(int id) {
    const Achievement* achievement = achievements.find(id);
    for (std::size_t index = 0; achievement && index < achievement->limits.size(); ++index) {
        breakAcievement(getAchievementName(*achievement, index),
                        edited().getAchievementProgress(id) / achievement->limits[index]);
    }
}

void KXAchievements::breakAcievement(const std::string& name, float progress) {
    KXSocial::Shared()->postAchievement(name, progress);
}

std::string KXAchievements::getAchievementName(const Achievement& achievement,
                                               std::size_t limitIndex) {
    // Indexes count from 0 and names from 1: "spear" with two limits gives spear_1 and spear_2,
    // with one limit plain spear.
    return achievement.addIndex() ? fmt::format("{}_{}", achievement.name, limitIndex + 1)
                                  : achievement.name;
}

}  // namespace quillon
