#pragma once

#include <optional>
#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"
#include "game/level/opening_reason.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXGameHud2;
class KXGameOverMenu2;
class KXLevelSelectMenu3;
class KXLoadSavedGameMenu;
class KXMainMenu;
class KXMap;
class KXMenu;
struct ObjectiveChange;

/// Keeps at most one full-screen menu current, and takes the player between title screen, map,
/// level and level end. Every change of level runs behind the loading curtain.
class KXMenuManager : public engine::Component {
public:
    /// How a level was left.
    enum class LevelCompletition { Completed = 1, NewlyCompleted = 2, NotCompleted = 5 };

    /// Tells when mouse and keys have rested for a while.
    class LastInputTrackerModule {
    public:
        void Init(float gracePeriod) { gracePeriod_ = gracePeriod; }
        void Update();
        bool IsIdle() const;

    private:
        float lastInputOccurTime_ = 0.0f;
        Vec2 lastMousePosition_;
        float gracePeriod_ = 0.0f;
    };

    static constexpr float c_MouseHideGracePeriod = 2.5f;
    static constexpr Vec3 gameOverCameraOffset{4.5600004f, 3.0f, -8.400001f};
    static constexpr Vec3 dreamWorldCameraOffset{0.0f, 4.0f, -8.400001f};

    Ref<KXLevelSelectMenu3> levelSelectMenu;
    Ref<KXGameHud2> gameHud;
    Ref<KXGameOverMenu2> gameOver;
    Ref<KXMainMenu> mainMenu;
    Ref<KXLoadSavedGameMenu> loadSavedGameMenu;

    static Ref<KXMenuManager> construct(engine::SceneObject& owner);
    static bool completed(LevelCompletition completition);

    Ref<KXMenu> CurrentMenu() const { return currentMenu_; }
    bool isMenuOpen(const KXMenu* menu) const;
    bool isLevelSelectMenuOpen() const;
    void showMenu(KXMenu* menu);
    void removeCurrentMenu() { showMenu(nullptr); }
    void showMainMenu(bool videoPlayed = false);
    void showLoadSavedGameMenu();
    void ShowHud();
    void showGamOverMenu(const LevelPath& levelPath,
                         const std::vector<ObjectiveChange>& objectiveChanges,
                         LevelCompletition completition);

    // While the curtain is already running, these requests are dropped.
    void loadMapWithLoadingScreen(const LevelPath& path, bool playPrevVideo,
                                  OpeningReason openingReason, int checkpointProgress,
                                  Callback<void(KXMap*)> beforeShowHud, bool silentMode);
    void openLevelFromMenu(const LevelPath& path, int checkpointProgress = 0);
    void triggerOpenLevelFromMenu(const LevelPath& path);
    void goFromGameToMap(LevelCompletition completition, Callback<> afterVideo = {});
    void showLevelSelectMenu(std::optional<LevelPath> levelPath, LevelCompletition mapCompletition,
                             bool resyncWithCloud, Callback<> afterVideo = {});

    void restartLevel(OpeningReason openingReason, bool silentLoading);
    void restartToCheckpoint();
    /// Asks whether to leave for the map if `menu` is set, and otherwise whether to restart.
    void progressQuestion(Callback<void(bool)> yes, bool menu);
    static void showLevelDownloadError();
    /// Replaces what the title screen's play does.
    void OverrideMainMenuPlayAction(Callback<> action) { mainMenuPlayAction_ = std::move(action); }

    void lockCameraToTarget(Vec3 target);
    /// X and y count from the hero's centre; z is the camera's own.
    void lockCameraToOffset(Vec3 offset);
    void postAkEvent(engine::audio::Id event);
    /// Logs the clock and the value.
    static void _testPrint(const Value& value);

private:
    class LevelOpening;
    class ReturnToMap;

    void eachFrame() override;

    void init();
    void initMenu(KXMenu& menu);
    void buildRecordedGamesMenu();
    void buildLevelSelectMenu();
    void buildHud();
    void buildLevelEndScreen();
    void playFromTitle();
    void requestLevel(const LevelPath& path, OpeningReason reason, int checkpoint,
                      Callback<void(KXMap*)> beforeShowHud);
    void updateCursor();

    LastInputTrackerModule lastInputTrackerModule_;
    Ref<KXMenu> currentMenu_;
    Callback<> mainMenuPlayAction_;
    bool loadingLevel_ = false;  ///< From our own request until that level is set up.
};

}  // namespace quillon
