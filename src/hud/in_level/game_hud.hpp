#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/quick_animations.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "hud/in_level/hud_parts.hpp"
#include "input/input.hpp"
#include "menus/menu.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXBossHPBarUI;
class KXCharacter2;
class KXCommentMenu;
class KXHardCoinHud;
class KXHudTutorial;
class KXMap;
class KXMarketHud;
class KXMarketItemSet;
class KXMenuControlWithoutCursor;
class KXObjectiveDescriptionMenu;
class KXPauseObjective;
class NVFullEffect;
class UIRatingBar;
class WeaponSelectMenu;

/// The menu that is current during play: health, coins and the pause menu, and the way into the
/// inventory and the market. It runs on unscaled time, and pauses the game only through `pause`.
class KXGameHud2 : public KXMenu {
public:
    using MenuState = HudState;
    using TextEvent = AuthoredEvent<std::string>;
    using Cinematic = HudCinematic;
    using SaveLabel = HudSaveLabel;
    using HudAnchors = quillon::HudAnchors;
    using InGameInvisibleItemManager = HudPauseNotifier;

    static constexpr auto ALL_STATES = static_cast<MenuState>(0x7fffffff);

    struct PauseMenu {
        Ref<engine::ui::Box> objectives;
        Ref<engine::ui::Box> buttons;
        Vec3 buttonsOriginalPos;
        Ref<engine::SceneObject> restartImage;
        Ref<engine::SceneObject> exitImage;  ///< Takes its place in a dream world.

        /// Lays it out for the level being played.
        void open(KXGameHud2& hud) const;

        static void describe(engine::TypeBuilder<PauseMenu>& type);
    };

    // Installed by the screen manager.
    Callback<void(KXGameHud2&)> restartAction;
    Callback<void(KXGameHud2&)> restartToCheckpoint;
    Callback<void(KXGameHud2&, Callback<void(bool yes)> result)> showLevelMenuAction;
    Callback<void(bool paused)> pause;

    Ref<engine::ui::Canvas> canvas;
    Ref<UIRatingBar> healthBar;
    Ref<NVFullEffect> healthFullEffect;  ///< Optional.
    Ref<engine::ui::Group> goldCanvasGroup;
    TextEvent coinTextChange;
    Ref<NVFullEffect> goldTakeEffect;
    Ref<engine::ui::Box> coinInnerAnchor;
    Vec2 coinInnerAnchorMidPos;  ///< Where the coins make room for the inventory button.
    Ref<engine::ui::Button> inventory;
    Ref<engine::ui::Button> pauseButton;
    Ref<engine::ui::Image> pauseIcon;
    std::array<Ref<engine::Sprite>, 2> pauseButtoImages;  ///< While playing, and while paused.
    QAList dropDownAnimations;                            ///< Pose 0 is closed, and 1 open.
    PauseMenu pauseMenu;
    std::vector<Ref<KXPauseObjective>> objectiveUIs;
    std::vector<Ref<engine::ui::Box>> itemsToDisable;  ///< Shown only with the pause menu.
    MenuState availableButtons = ALL_STATES;           ///< Narrows the next press only.
    Ref<KXHardCoinHud> hardCoinHud;
    Ref<KXHardCoinHud> dreamHud;
    Ref<KXBossHPBarUI> bossHealthBar;
    Ref<KXObjectiveDescriptionMenu> objectiveMenu;
    Ref<KXHudTutorial> tutorial;
    /// For testers: the button shows only while there is a recording server to write to.
    Ref<engine::SceneObject> commentButton;
    Ref<KXCommentMenu> commentMenu;
    Cinematic cinematic;
    SaveLabel saveLabel;
    HudAnchors hudAnchors;
    std::vector<Ref<engine::ui::Box>> safeAreas;
    float hudDpiScaleFactor = 1.0f;
    float fallbackDpi = 96.0f;
    float hudDpiFreeScaleFactor = 0.0f;
    InGameInvisibleItemManager inGameVisibilityManager;
    engine::audio::Id akOpenEvent;
    engine::audio::Id akCloseEvent;
    engine::audio::Id akImStuckEvent;
    engine::audio::Id akRestartEvent;
    engine::audio::Id akGoToMenuEvent;
    engine::audio::Id akRollofEvent;
    engine::audio::Id akWeponRollofEvent;
    engine::audio::Id akGamePaused;
    engine::audio::Id akGameUnpaused;

    Ref<WeaponSelectMenu> weaponMenu;
    Ref<KXMarketHud> marketHud;
    int goldAmount = 0;  ///< As shown.

    KXGameHud2();
    ~KXGameHud2() override;

    /// Hidden at first.
    static Ref<KXGameHud2> construct();

    bool visible() const { return object().activeSelf(); }
    /// Showing binds it to the level now played.
    void setVisible(bool shown) override;
    CursorState cursorMode() const override;
    bool controlsEnabled() const override { return true; }
    /// A level's while it is played, and a paused game's while any of its menus is open or
    /// closing.
    engine::FramePace framePace() const override;
    /// While a menu of its own is open over the paused game, the level stands still under the
    /// lowest of their canvases.
    std::optional<int> stillBelow() const override;
    Ref<engine::ui::Button> firstSelectedItem() const { return pauseButton; }
    NVActionManager& ActionManager() { return actionManager_; }

    MenuState state() const { return state_; }
    /// A menu is open, or waits to be opened.
    bool Paused() const;
    /// Counted, so that a dialog over the pause menu does not resume the sound.
    void gamePausedForSound();
    void gameUnpausedForSound();

    void setLevelPath(const std::optional<LevelPath>& path, bool showObjectives);
    const std::optional<LevelPath>& mapPath() const { return levelPath_; }
    /// Reveals the inventory button, once there is a choice to make.
    void weaponTaken();
    /// Opens the market of the stand at that world position.
    void showItems(KXMarketItemSet& itemSet, Vec3 position);
    void setCinematicOpen(bool open);
    void gameIsSaved();
    /// The save that `gameIsSaved` showed did not reach the disk after all.
    void gameIsNotSaved();
    void playHealTakeFailAnim();
    /// Steps a clip by unscaled time.
    void playAnim(engine::ClipPlayer& player, const std::string& clipName,
                  Callback<void(float progress)> update = {}, Callback<> onFinish = {});

    // Bound in the templates.
    void pauseClick();
    void RestartClick();
    void RestartToCheckpointClick();
    void ShowLevelMenuClick();
    void settingsClick();
    void inventoryClick();
    void commentClick();
    void commentOnClose();
    void closeAnimEnd();
    void closeMarket();

    static void _nativeLog(const std::string& message);

    static void describe(engine::TypeBuilder<KXGameHud2>& type);

private:
    static constexpr int closedPose = 0;
    static constexpr int openPose = 1;
    static constexpr std::string_view openFlag = "open";

    void whenCreated() override;
    void whenStarted() override;
    void whenDestroyed() override;
    void whenFocusChanged(bool focused) override;
    void eachFrame() override;

    void createSecondaryMenus();
    void handleHudDpi();
    void handleAnchorPoses();
    void prepareParts();
    void bindToLevel(KXMap& map);
    void leaveLevel();
    void showHealth(bool silent);
    void health_onChange() { showHealth(false); }
    void refreshCoinAmount();
    void handleButtonBeginningVisibility();
    void weaponEquipped(int id);
    void shieldEquipped(int value);

    void updateMenuNavigation(bool pauseMain);
    bool isButtonPressable(MenuState button);
    void pauseToggle();
    void openPauseMenu();
    void showPauseItems(bool shown) const;
    void toggleSecondaryMenu(MenuState menu);
    void secondaryMenuClosed();
    void firePauseEvent(bool paused);
    bool isStatePauseForSound() const;
    void updateState(MenuState& which, MenuState value);
    void updateHiddenHud();
    void post(engine::audio::Id event) const;

    Ref<KXCharacter2> chr_;
    Ref<engine::Animator> animator_;
    KXInput input_;
    std::shared_ptr<KXMenuControlWithoutCursor> menuControl_;
    NVActionManager actionManager_;
    MenuState state_ = MenuState::Playing;
    MenuState nextStateOnUnpause_ = MenuState::Playing;
    int coinAmountFromOtherMaps_ = 0;
    int pauseRequestCount_ = 0;
    std::optional<LevelPath> levelPath_;
};

}  // namespace quillon
