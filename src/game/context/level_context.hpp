#pragma once

#include "game/context/scenario_manager.hpp"
#include "game/level/opening_reason.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {

class GPRConnection;
class GPRecorder;
class KXBaseControl;
class KXGameAreaChecker;
class KXGamePlayPlayback;
class KXGamePlayRecorder;
class KXGameValues;
class KXLevelProgressData;
class KXLevelProgressManager;
class KXMap;
class KXMenuManager;
class KXPopup;
class KXUserPreferences;
class NVLODescriptionData;
class NVLOProgressData;
class SwipeEffect;
struct CompletitionInfo;
struct GamePlayInfo;

/// The game context: it starts the game, lives for the whole run, opens and closes levels, and is
/// how everything else reaches the level being played, the controls and the saved records.
class KXLevelContext : public engine::Component {
public:
    static constexpr const char* LEVEL_OBJECTIVES_PATH = "KX/LevelObjectives";
    static constexpr const char* LEVEL_PROGRESS_DATA_PATH = "KX/LevelProgress6";
    static constexpr const char* LAST_GAME_SAVE_PATH = "KX/LastGameSave";
    static constexpr const char* CHARACTER_PROGRESS_SAVE_PATH = "KX/CharacterProgress";
    static constexpr const char* PREFERENCES_PATH = "KX/Preferences";

    using StartOptions = KXScenerioManager::GameInitializationModifiers;
    using CharacterProgress = KXCharacterProgressData::CharacterProgress;
    /// Receives the new level root, or null when the load was refused or failed.
    using MapCallback = Callback<void(KXMap* map)>;

    Ref<KXPopup> popup;  ///< The template.
    std::string splashVideo = "Videos/norvak_tovel_logo_compressed_for_ios.mp4";
    StartOptions initModifiers;

    Ref<KXMenuManager> menuManager;
    Ref<SwipeEffect> swipeEffect;
    Ref<KXGamePlayRecorder> kxRecorder;
    // The records are none until their stores have loaded.
    Ref<NVLOProgressData> objectiveProgressData;
    Ref<KXLevelProgressData> progressData;
    Ref<KXUserPreferences> userPreferences;
    float InitTime = 0.0f;  ///< Seconds that starting up took.

    KXLevelContext();
    ~KXLevelContext() override;

    /// None before start-up, as in a test without a context.
    static Ref<KXLevelContext> Shared();
    static bool FastMainMenu();
    static Ref<NVLODescriptionData> objectiveDescriptions();
    /// The first level root in the scene.
    static Ref<KXMap> getMapOnScreen();

    /// None between levels.
    Ref<KXMap> CurrentMap() const;
    void setCurrentMap(KXMap* map);
    /// None between levels, and for a level that was part of the scene.
    const std::optional<LevelPath>& currentPath() const;
    KXLevelProgressManager& LevelProgress() const { return *levelProgress_; }
    Ref<KXGameValues> GameValues() const { return gameValues_; }
    Ref<KXBaseControl> GrowthManager() const { return growthManager_; }
    Ref<KXGameAreaChecker> gameAreaChecker() const;
    Ref<KXCharacterProgressData> characterProgressData() const { return characterProgres_; }
    std::shared_ptr<CharacterProgress> characterProgress() const;
    /// Also stores it.
    void setCharacterProgress(std::shared_ptr<CharacterProgress> progress);
    bool loadingLevel() const { return loadingALevel_; }
    bool mushroomGrowEnabled() const;
    void setMushroomGrowEnabled(bool on);
    bool blackSplashScreeMode() const { return true; }
    /// Since the year 1, in UTC.
    static double RealSeconds();

    /// Unloads the current level and, four frames later, opens the one at `path`, if any. While
    /// another load runs it answers false, and both callbacks get null. `overrideMapCallbacks`
    /// takes the place of the context's own handlers; `forceDontSave` leaves the HUD hidden.
    bool loadMap(const std::optional<LevelPath>& path, OpeningReason reason, int checkpoint = 0,
                 bool forceDontSave = false, MapCallback overrideMapCallbacks = {},
                 MapCallback beforeShowHud = {});
    bool loadMapFromMenu(const LevelPath& path, OpeningReason reason, MapCallback beforeShowHud,
                         int checkpoint);
    /// Begins to read the files of the level at `path` on other threads, for a load to come.
    void prefetchLevel(const LevelPath& path) const;
    /// Starts a level that is already in the scene.
    void loadPathlessMap(KXMap& map);
    bool areResourcesReadyForLevel(const LevelPath& path, bool checkPreVideo) const;
    void clearMemory();
    void prepareMushrooms();

    void restartLevel(OpeningReason reason, bool silent);
    void returnToCheckpoint(OpeningReason reason);
    void loadLastMapFromCheckpoint(int checkpoint, OpeningReason reason);
    void loadMapFromNextCheckpoint(OpeningReason reason);
    void loadMapFromPreviousCheckpoint(OpeningReason reason);
    void loadMapNearCheckpoint(OpeningReason reason);

    /// Null while recording is off.
    static GPRecorder* recorder();
    static GPRConnection* gprConnection();
    Ref<KXGamePlayPlayback> loadGameRecord(const GamePlayInfo& info, MapCallback onLoad);
    void startRecording(const std::optional<LevelPath>& path, int checkpoint);
    void finishRecording();

    void syncWithCloud(Callback<> onFinish = {});
    /// Deletes all saved progress and returns to the title screen.
    void resetGame();
    /// Asks first.
    void tryQuit();

    engine::Routine closeGameAfter(float seconds);
    engine::Routine doActionDelayedByFrame(int frameDelay, Callback<> onFinish);
    static void initModForBenchmark(const LevelPath& path, StartOptions& options);
    void setCamClearColor(Color color);
    /// `onFinish` is told whether there was a video to play.
    void playPreVideIfExists(Callback<void(bool)> onFinish);
    static void ActivateAudio(bool active);
    static void _testPrint(std::string_view message);

    static void describe(engine::TypeBuilder<KXLevelContext>& type);

private:
    struct LoadRequest;

    void whenCreated() override;
    void whenDestroyed() override;
    void whenPauseChanged(bool paused) override { ActivateAudio(!paused); }
    void whenFocusChanged(bool focused) override { ActivateAudio(focused); }
    void eachFrame() override;

    void readStartOptions();
    void openRecords();
    void applyStartEquipment();
    void applyStartLevel();
    void _Start();
    void initGrowthManager();
    void initMainMenu();
    void openSavedLevelWhenReady();
    void playSplashVideo();
    void showTitleAfterPreVideo();
    void startPreDownload();

    void unloadCurrentMap(const std::optional<LevelPath>& nextPath);
    void fetchLevelTemplate(const LoadRequest& request);
    void finishLoading(const LoadRequest& request, KXMap* levelTemplate);
    void initCurrentMap(const std::optional<LevelPath>& path, OpeningReason reason,
                        bool coinsAllowed, const MapCallback& overrideMapCallbacks);
    void reopenPathlessMap(int checkpoint);

    /// Tells the player when a save fails to reach the disk, once until all is saved again.
    void saveFailed();
    /// Tells the player that every save that failed has reached the disk since.
    void savedAgain();
    void listenTo(KXMap& map);
    void currentMap_died(bool playersChoice);
    void _triggerDied(bool playersChoice);
    /// Skipped when another level has been opened meanwhile.
    void afterDelayInThisLevel(float seconds, Callback<> action);
    void currentMap_completed(CompletitionInfo info);
    void subLevelCompleted(const CompletitionInfo& info);
    /// Answers whether the level had been completed before.
    bool recordCompletion(const LevelPath& path, CompletitionInfo& info);
    void leaveCompletedLevel(const CompletitionInfo& info, bool wasCompleted,
                             Callback<> evaluateAchievements);
    /// As the game ends in good order: the achievements of a finish that still wait for the way
    /// to the map, as on a level without a level-end screen, are evaluated and saved now.
    void evaluateAtTheEnd();

    bool loadingALevel_ = false;
    bool saveFailureTold_ = false;
    /// The achievements of the last finish, while they wait to be evaluated.
    std::shared_ptr<Callback<>> evaluationAwaited_;
    /// What every level's start-up makes, held while the level before is unloaded, so that the
    /// next one does not read it all again.
    std::vector<engine::RefBase> keptForNextLevel_;
    std::unique_ptr<KXLevelProgressManager> levelProgress_;
    Ref<KXGameValues> gameValues_;
    Ref<KXBaseControl> growthManager_;
    Ref<KXCharacterProgressData> characterProgres_;
    /// What a level without a path is reopened from: its template, or else an inactive copy.
    Ref<KXMap> pathlessOriginal_;
};

}  // namespace quillon
