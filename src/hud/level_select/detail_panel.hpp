#pragma once

#include <map>
#include <optional>

#include "animation/cutout/node_links.hpp"
#include "foundation/actions/action.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class Button4;
class KXCustomSelectable;
class KXDetailStoneTutorial;
class KXLevelBaseStoneUI;
class KXLevelSelectMenuUI;
class KXLevelStoneUI;
class NVFullEffect;
class UIButton;

/// The panel that slides in from the right for the stone at which the map's character stands. It
/// shows the level's badges, coins and times, and carries the play button.
class KXLevelDetailStone : public engine::Component {
public:
    enum class State { Closed, Open };
    enum class ActiveBody { None, Boss, Normal };

    Ref<TBAnimation> backCover;
    Ref<TBAnimation> coinAnimation;
    std::vector<Ref<TBAnimation>> hardCoinBadges;
    int timeChallengeId = 0;
    int badgesStartAnim = 0;
    int backStoneLoopAnim = 0;
    int backStoneStartAnim = 0;
    int coinRaseAnim = 0;
    int coinLoopAnim = 0;
    TBNodeList rocksList;   ///< One look for each world.
    TBNodeList badge1List;  ///< One node for each kind of objective.
    TBNodeList badge2List;
    /// What the middle row shows for each kind of objective under its badge, such as a faint
    /// picture of the badge to be won and the objective's name. Only the shown level's is active.
    std::map<int, Ref<engine::Transform>> badge2Rows;
    TBNodeLink timeBadgePaperNode;
    TBNodeLink backstonePaperNode;
    Vec3 hiddenOffsetFromRight;
    Vec3 visibleOffsetFromRight;
    float z = 5.13f;  ///< Distance from the camera.
    /// What its drawing covers, in its own units about its origin, so that the map can keep its
    /// stones clear of it.
    Rect extent;
    Vec3 coinFullPos;
    Vec3 coinEmptyPos;
    Ref<engine::Transform> coinBadge;
    Ref<NVFullEffect> coinBadgeTakeEffect;
    Ref<engine::TextMesh> coinText;
    Ref<engine::TextMesh> timeText;
    Ref<UIButton> playButton;
    std::vector<Ref<Button4>> badgeButtons;  ///< For objectives 1 and 2, and for the coins.
    Callback<void(const LevelPath&)> playAction;
    TBNodeList bossStoneNodes;
    int bossEnterAnim = 0;
    int bossLoopAnim = 0;
    int bossExitAnim = 0;
    int bossClosedEnter = 0;
    int bossClosedLoop = 0;
    Ref<engine::ClipPlayer> buttonShineRes;
    Ref<NVFullEffect> bossFlagOpenEffect;
    Ref<KXDetailStoneTutorial> tutorial;
    Ref<KXLevelSelectMenuUI> mainUI;
    Ref<KXCustomSelectable> playButtonSelectable;

    KXLevelDetailStone();
    ~KXLevelDetailStone() override;

    /// Another level is always shown by sliding out and in again. The last request wins.
    void showLevel(const LevelPath& path, KXLevelBaseStoneUI& stone, bool playButtonVisible);
    void hide();
    bool isOpen() const { return state_ == State::Open; }
    bool isTransitioning() const { return moveAction_ != nullptr; }
    /// What the open panel covers of the screen, in pixels from the lower left corner.
    Rect openScreenRect() const;
    const std::optional<LevelPath>& LastPath() const { return lastPath_; }
    void playButtonAction();

    /// As 1'15", or dashes for NaN.
    static std::string formatTime(float seconds);
    /// The localized hint for a kind of objective.
    static std::string getObjectiveText(int kind, float targetValue, bool& canWrap);

    static void describe(engine::TypeBuilder<KXLevelDetailStone>& type);

private:
    class BasicButton;

    /// A place under the camera, with a scale relative to the one at creation.
    struct PosParams {
        Vec3 pos;
        float scl = 1.0f;
    };

    /// The objective that a badge button explains.
    struct Explained {
        int kind;
        float target;
    };

    void whenCreated() override;
    void whenDestroyed() override;
    void eachFrame() override;

    Ref<KXCustomSelectable> makeSelectable(Button4& button, Callback<> onClick);
    PosParams getPosParams(State state) const;
    /// Below 1 where the screen is too narrow for the panel at its full size.
    float narrowScreenScale() const;
    void place(const PosParams& params);
    void moveToPos(State state, Callback<> then);

    Ref<TBAnimation> backStoneAnimation() const { return rocksList.anim; }
    Ref<TBAnimation> bossAnim() const { return bossStoneNodes.anim; }
    void goActive(ActiveBody body);
    void prepareVisuals(const LevelPath& path, KXLevelBaseStoneUI& stone);
    void prepareNormal(int world);
    void prepareBoss(int world, bool beaten);
    void prepareTimeChallenge();
    void playVisuals();
    void showCoinCount(float progress);
    void finishCoinCount();

    /// None for a badge whose objective the level lacks.
    std::optional<Explained> explainedBy(int button) const;
    void showTutorial(Button4& button);
    void updateShines();
    void setShine(int button, bool shining);

    std::vector<std::shared_ptr<BasicButton>> basicButtons_;
    std::vector<Ref<engine::ClipPlayer>> buttonShines_;
    bool areButtonsShining_ = false;
    bool needButtonShineCheck_ = false;
    bool bossCompleted_ = false;
    Ref<KXLevelStoneUI> currentStone_;  ///< None for a boss level.
    std::shared_ptr<AbstractAction> moveAction_;
    std::shared_ptr<AbstractAction> countAction_;
    State state_ = State::Closed;
    NVActionManager actionManager_;
    Callback<> nextAction_;  ///< For when the slide under way ends.
    std::optional<LevelPath> lastPath_;
    Vec3 localScale_;
};

}  // namespace quillon
