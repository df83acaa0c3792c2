#pragma once

#include "hud/level_end/game_over_screen.hpp"

namespace quillon {

class NVFullEffect;

/// Counts the run's coins, and raises a coin toward the badge.
class KXGameOverMenuCoins : public KXGameOverMenuUI::ObjectiveMenu {
public:
    Ref<engine::ui::Text> bestCoinText;
    Ref<engine::ui::Text> collectedCoinText;
    Ref<engine::ui::Text> replaceAnimText;  ///< Flies from the count onto the best.
    Ref<engine::ui::Text> totalText;
    float coinImageTopPos = 0.0f;
    float coinImageBottomPos = 0.0f;
    Ref<engine::ui::Image> coinIcon;
    std::vector<Ref<engine::ui::Box>> fillIcons;  ///< Shown until the badge is earned.
    Ref<engine::ui::Box> badgeImage;
    engine::audio::Id akGoldFillStart;
    engine::audio::Id akGoldFillEnd;
    Ref<NVFullEffect> coinRiseEffect;
    Ref<NVFullEffect> badgeTakeEffect;

    int objectiveId() const override;
    void setProgress(const ObjectiveChange& change) override;
    void doAnimations(KXGameOverMenuUI& screen) override;

    static void describe(engine::TypeBuilder<KXGameOverMenuCoins>& type);

private:
    void setFill(float fill);
    void showBadge(bool earned);

    bool bestChanged_ = false;
    float coinPercentage_ = 0.0f;
    int collectedAmount_ = 0;
};

/// A panel with one badge that the run may earn.
class BadgePanel : public KXGameOverMenuUI::ObjectiveMenu {
public:
    Ref<engine::ui::Image> icon;
    float effectDelay = 0.25f;
    Ref<engine::ClipPlayer> anim;
    std::string earnAnim;
    std::string alreadyEarnedAnim;
    engine::audio::Id akBadgeAnim;
    Ref<NVFullEffect> effect;  ///< Optional.

    void setProgress(const ObjectiveChange& change) override;
    void doAnimations(KXGameOverMenuUI& screen) override;

    static void describe(engine::TypeBuilder<BadgePanel>& type);

private:
    void playHitEffect(KXGameOverMenuUI& screen);

    bool newAchieved_ = false;
    std::optional<Vec3> scl_;  ///< The icon's authored scale.
};

/// The badge for finishing a level's dream.
class KXGameOverMenuDream : public BadgePanel {
public:
    int objectiveId() const override;
};

/// The time badge, and a clock that counts up to the run's time.
class KXGameOverMenuTime : public BadgePanel {
public:
    Ref<engine::ui::Text> replaceAnimText;
    Ref<engine::ui::Text> bestTimeText;
    Ref<engine::ui::Text> currentTimeText;
    Ref<engine::ui::Text> limitText;
    engine::audio::Id akTimerStart;
    engine::audio::Id akTimerStop;

    int objectiveId() const override;
    void setProgress(const ObjectiveChange& change) override;
    void doAnimations(KXGameOverMenuUI& screen) override;

    static void describe(engine::TypeBuilder<KXGameOverMenuTime>& type);

private:
    bool bestChanged_ = false;
    float lastGameTime_ = 0.0f;
};

/// Pops in the hard coins that the run found for the first time.
class KXGameOverMenuHardCoins : public KXGameOverMenuUI::ObjectiveMenu {
public:
    // One for each slot.
    std::vector<Ref<engine::ui::Image>> coinImages;
    std::vector<Ref<engine::ClipPlayer>> anims;
    std::vector<Ref<NVFullEffect>> effects;

    std::string earnAnim;
    engine::audio::Id akCoinAnim;
    float effectDelay = 0.0f;

    int objectiveId() const override;
    void setProgress(const ObjectiveChange& change) override;
    void doAnimations(KXGameOverMenuUI& screen) override;

    static void describe(engine::TypeBuilder<KXGameOverMenuHardCoins>& type);

private:
    void whenDisabled() override;

    std::vector<int> slotsIn(float mask) const;
    void playAnimAtIndex(KXGameOverMenuUI& screen, int slot, Callback<> onFinish);

    std::optional<Vec3> scl_;  ///< The first coin's authored scale.
    float newValue_ = 0.0f;
};

}  // namespace quillon
