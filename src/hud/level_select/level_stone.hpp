#pragma once

#include "animation/cutout/node_links.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "input/touch/button.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXLevelSelectMenuUI;
struct NVLOObjective;
class NVLOObjectiveList;
class NVLOProgressData;

/// The touch target that stands for one level on the map.
class KXLevelBaseStoneUI : public Button4 {
public:
    /// What the map knows of the level's progress.
    struct Standing {
        bool unlocked = false;
        int collectedCoins = 0;
        bool completed = false;
        bool unlockPending = false;
        bool completedPending = false;
    };

    std::shared_ptr<NVLOObjectiveList> objectives;
    Ref<engine::Animator> animator;
    std::string unlockAnimStateName = "unlock";
    int totalCoin = 0;
    int collectedCoin = 0;
    bool Selected = false;  ///< The character stands here.

    bool Completed() const { return standing_.completed; }
    bool Unlocked() const { return standing_.unlocked; }

    virtual Ref<TBAnimation> anim() const = 0;
    virtual void refreshObjectiveLogos(NVLOProgressData& progress, const LevelPath& path);
    virtual void setState(const Standing& standing);
    virtual void setNumberLogo(Ref<engine::Sprite> /*sprite*/, Ref<engine::Material> /*material*/) {
    }
    /// Since the last `refreshObjectiveLogos`.
    bool areValuesChanged(NVLOProgressData& progress, const LevelPath& path) const;

    /// Plays what is pending, the unlocking first. With nothing, `onFinish` is called at once.
    void playAnims(Callback<> onFinish, KXLevelSelectMenuUI& map);
    void UnlockAnimEnd() { onUnlockFinish_(); }

    /// An index outside the list hides every node.
    static void resetEnabledNode(TBNodeList& nodes, int index);
    static bool areSimilar(float a, float b);

    static void describe(engine::TypeBuilder<KXLevelBaseStoneUI>& type);

protected:
    virtual void playCompletedAnim(Callback<> onFinish) = 0;
    void eachFrame() override;

    /// 1 for a level whose completion has already been shown, else 0.
    float completedPose() const;
    void finishAfterCurrentClip(Callback<> onFinish);

    NVActionManager actionManager_;

private:
    void playUnlock(float speed);

    Standing standing_;
    std::optional<std::vector<float>> objectiveValues_;
    Callback<> onUnlockFinish_;
};

/// The stone of an ordinary level: its number, two badges, the hard coins and a gold coin.
class KXLevelStoneUI : public KXLevelBaseStoneUI {
public:
    struct BadgeInfo {
        TBNodeList nodes;  ///< One for each kind of objective.
        int descriptionId = 0;
        bool completed = false;

        static void describe(engine::TypeBuilder<BadgeInfo>& type);
    };

    Ref<engine::ParticleSystem> rockFall;
    TBNodeLink goldCoinNode;
    std::array<BadgeInfo, 2> badgeInfos;  ///< For objectives 1 and 2.
    std::vector<Ref<TBAnimation>> hardCoinBadges;
    int badgeAnim = 0;
    int badgeCoinAnim = 0;
    int coinLoop = 0;
    TBNodeLink numberParent;

    bool coinsFull() const { return collectedCoin >= minCoinForObjective(); }
    float coinPercentage() const;
    int minCoinForObjective() const;
    bool isFirstBadgeHardCoins() const;
    /// The level's objective of that index, or none where the catalogue lists fewer.
    const NVLOObjective* objective(int index) const;
    bool hardCoinBadgeBroken(int slot) const;
    void setHardCoinBadgeBroken(int slot, bool shown);
    void playRockFallParticles();

    Ref<TBAnimation> anim() const override { return badgeInfos[0].nodes.anim; }
    void refreshObjectiveLogos(NVLOProgressData& progress, const LevelPath& path) override;
    void setState(const Standing& standing) override;
    void setNumberLogo(Ref<engine::Sprite> sprite, Ref<engine::Material> material) override;

    static void describe(engine::TypeBuilder<KXLevelStoneUI>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void playCompletedAnim(Callback<> onFinish) override;

    /// Answers the objective's best value.
    float updateBadge(int badge, NVLOProgressData& progress, const LevelPath& path);
    void startCoinLoop();

    Ref<engine::Mesh> numberMesh_;
    Ref<engine::Material> mat_;
    bool namedTooFewObjectives_ = false;
};

/// The stone of a boss level, which only shows whether the boss is beaten.
class KXLevelBossStoneUI : public KXLevelBaseStoneUI {
public:
    Ref<TBAnimation> anim() const override { return anim_; }
    void setState(const Standing& standing) override;

    static void describe(engine::TypeBuilder<KXLevelBossStoneUI>& type);

private:
    void playCompletedAnim(Callback<> onFinish) override;

    Ref<TBAnimation> anim_;
};

}  // namespace quillon
