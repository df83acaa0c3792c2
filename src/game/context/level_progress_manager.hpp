#pragma once

#include <map>
#include <set>

#include "foundation/core.hpp"
#include "game/level/opening_reason.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXMap;
class KXMapCheckpoint;
class KXPersistentLevelStateManager;
struct CompletitionInfo;
struct GameState;

/// What is saved of the level being played. Also known as `KXLevelProgressManager::MapState`.
struct MapState {
    bool Unsafe = false;
    int checkpoint = 0;
    std::shared_ptr<GameState> currentLevelState;
    std::map<int, std::shared_ptr<GameState>> subLevelStates;
    std::shared_ptr<MapState> parentState;  ///< In a sublevel, the state of its main level.
    /// A sublevel that was completed before, and is played again: its counters and cues start
    /// afresh, and only what was taken stays taken. Not saved.
    bool replay = false;
    /// The checkpoints, by index, reached and held by no save that reached the disk: dark until
    /// one does, also when the level opens again. Not saved.
    std::set<int> unsavedCheckpoints;

    /// Sets `Unsafe` here and in every state above.
    void setUnsafeTraversal();
};

/// Keeps the level being played across deaths, sublevels and restarts of the game.
class KXLevelProgressManager : public engine::Object {
public:
    /// Seconds of game time after an opening or a save in which checkpoints are ignored.
    static constexpr float MIN_CHECKPOINT_DELAY = 5.0f;
    /// Where `loadMapNearCheckpoint` puts the hero, from the exit.
    static constexpr Vec2 nearExitOffset{-8.0f, 2.0f};

    using MapState = quillon::MapState;

    struct SavedLevel {
        std::optional<LevelPath> path;    ///< Also when it cannot be resumed.
        std::shared_ptr<MapState> state;  ///< Null when there is nothing to resume.
    };

    /// The level root that the context made; the context sets and clears it.
    Ref<KXMap> currentMap;

    KXLevelProgressManager(const std::string& folder, bool useLocalStorage, bool dontUseCloud);

    /// None between levels, and for a level that was part of the scene.
    const std::optional<LevelPath>& CurrentPath() const { return curentPath_; }
    const std::shared_ptr<MapState>& CurrentMapState() const { return mapState_; }
    /// The state of a level without a path, which is never stored.
    const std::shared_ptr<MapState>& StaticCurrentMapState() const { return staticStateForTest_; }
    KXPersistentLevelStateManager& PersistentState() const;
    bool isCurrentSubLevel() const { return curentPath_ && curentPath_->isSubLevel(); }
    bool isCurrentLevelDreamworld() const;

    /// Registers a level that has just been set up, and restores it if the reason asks for that.
    void openingMap(const std::optional<LevelPath>& path, KXMap& map, OpeningReason reason);
    void closingMap();
    /// Makes the mid-level save the current state, when it can be resumed.
    SavedLevel prepareForOpeningSavedLevel();

    /// Answers whether the level is saved, which a checkpoint soon after the last is not; without
    /// a checkpoint it always is. `shown` says whether to show that the game was saved, once the
    /// save's outcome is heard in a later frame, while the level is up. A lantern reached for the
    /// first time lights only then, once a save that holds it has landed: its own or a later one,
    /// on the disk at once or owed and written later. It stays dark when its own save fails.
    bool checkpointReached(KXMapCheckpoint* checkpoint, Callback<void(bool)> shown = {});
    /// `lantern` is the index of the checkpoint that the save is for, if any.
    void saveCurrentMapState(int checkpoint, Callback<void(bool)> written = {},
                             std::optional<int> lantern = {});
    /// `written` hears whether the save reached the disk, and true once more should it land
    /// later, owed. The save holds the lanterns of the state, and of those above it, that wait
    /// for one, and lights those of the level up once it lands.
    void saveCustomState(std::shared_ptr<MapState> state, const LevelPath& path,
                         Callback<void(bool)> written = {}, std::optional<int> lantern = {});
    void requestModifyingState(const Callback<bool(GameState*)>& modify);
    void willRestartMap();
    /// Forgets the mid-level save. Without a path it means the current level.
    void willGoFromGameToMenu(const std::optional<LevelPath>& path);
    /// The main level being played has been finished, and its finish recorded: its mid-level
    /// save goes at once, so that a quit from here on, of any kind, resumes nothing, and nothing
    /// more is saved of the level until it opens again.
    void levelFinished();

    void gotoLastCheckpoint(OpeningReason reason);
    void gotoNextCheckpoint(OpeningReason reason);
    void gotoPreviousCheckpoint(OpeningReason reason);
    /// Reopens the level a few steps before its exit.
    void loadMapNearCheckpoint(OpeningReason reason);

    /// False for a level without a path.
    bool enterSubLevel(int subLevel, bool breaksDreamworldAchievement);
    void exitFromSubLevel(bool completed, bool playersChoice);

    void submitLevelStart(const std::optional<LevelPath>& path) const;
    void submitObjectives(const LevelPath& path, const CompletitionInfo& completion) const;
    static std::string levelId(const LevelPath& path);

private:
    /// Gives the level the saved state, or refuses the save whole when it does not fit.
    void restore(KXMap& map, OpeningReason reason);
    void gotoCheckpoint(int number, OpeningReason reason);
    /// Lights those of the level's lanterns, reached, that are dark.
    static void showSaved(KXMap& map, const std::set<int>& lanterns);
    /// Puts out those of them that are lit.
    static void showUnsaved(KXMap& map, const std::set<int>& lanterns);
    void failSubLevel(bool playersChoice);
    void retrySubLevel();
    void completeSubLevel();
    void returnToMainLevel(Callback<void(KXMap&)> whenOpen);

    Ref<KXMap> map_;
    std::optional<LevelPath> curentPath_;
    std::shared_ptr<MapState> mapState_;
    std::shared_ptr<MapState> staticStateForTest_;
    float lastCheckpointTime_ = 0.0f;
    bool finished_ = false;
    Ref<KXPersistentLevelStateManager> persistentState_;
};

}  // namespace quillon
