#pragma once

#include "characters/player/player_rules.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "game/level/map_elements.hpp"
#include "game/level/mesh_refresher.hpp"
#include "game/level/opening_reason.hpp"
#include "game/level/special_modifiers.hpp"
#include "input/walk_command.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "terrain/background/background_data.hpp"

namespace quillon {

class KXBlurpingBeauty;
class KXCameraAreaManager;
class KXCharacter2;
class KXDeerSpirit;
class KXDeerStone;
class KXGameAreaChecker;
struct KXGameStatistics;
class KXMapCheckpoint;
class KXMapCoins;
class KXMushroom2;
class KXObjectiveCoin;
class KXWalkTarget;
class KillCoinHandler;
class NVLOObjectiveList;
class NVLOProgressData;
class NVSData;
class NVWalkingGameCharacter;
struct CompletitionInfo;
struct GameState;

/// The root of a level. It sets everything up, owns the hero, and is where level objects report
/// what happens in play.
class KXMap : public KXMapElements, public SBData::LevelBackgroundOwner {
public:
    static constexpr int HARD_COIN_OBJECTIVE_INDEX = 2;
    static constexpr int DREAM_WORLD_OBJECTIVE_INDEX = 3;
    static constexpr int TIME_OBJECTIVE_INDEX = 4;
    static constexpr int COLLECT_COIN_OBJECTIVE_INDEX = 6;
    static constexpr int allControls = std::numeric_limits<int>::max();

    using OpeningReason = quillon::OpeningReason;
    using GameState = quillon::GameState;                ///< In game_state.hpp.
    using CompletitionInfo = quillon::CompletitionInfo;  ///< In completion_info.hpp.
    using KillCoinHandler = quillon::KillCoinHandler;
    using ItemType = KXCharacterProgressData::ItemType;
    /// Changes a saved state, which may be null, and answers whether it did.
    using StateModifier = Callback<bool(GameState* state)>;

    enum class PlayerState { idle, playing, completed, died, enteringSubLevel };
    enum class FinishArgs : std::uint8_t { Dance, Freeze, DontTouchCharacter, Imediate };
    enum class SublevelDieBehaviour { AskForRetry, Retry, Exit };

    struct ItemTakenArgs {
        ItemType itemType{};
        int itemId = 0;
        Callback<> itemPickedByUser;
    };

    struct TotalCounts {
        int coinCount = 0;
    };

    using HasMeshToRefresh = quillon::HasMeshToRefresh;

    // Authored. The three lists are gathered from the tree when they are left empty.
    ModifierList modifiers;  ///< Their order fixes the saved states and coin bits.
    ObjectList layers;
    std::vector<Ref<KXMapCheckpoint>> checkpoints;  ///< By index.
    Vec2 ballSpawn;
    Vec2 ballSpawnTemporary{engine::notSet};  ///< Only for a level that is part of the scene.
    Vec2 exitPoint;
    Ref<KXMapObject> exitPointParent;
    Rect boundaries{-10.0f, 5.0f, 20.0f, 10.0f};  ///< Local, until `init` moves them to the world.
    float defaultCameraZ = 10.0f;
    SBData::LevelBackground background;
    bool dontThrowErrorWhenMultipleBackgroundIdsInTheLevel = false;
    float roundBackgroundAfterZ = engine::notSet;  ///< What lies deeper turns with the camera.
    float roundBackgroundRadius = 200.0f;
    std::shared_ptr<NVLOObjectiveList> objectives;  ///< Never null.
    SublevelDieBehaviour dieBehaiourIfSublevel = SublevelDieBehaviour::AskForRetry;
    Color temporaryMushroomColor = Color::neutral();
    bool overrideCharacterMass = false;
    float characterMass = 1.0f;
    bool doubleJumpEnabled = false;
    int enabledControls = allControls;  ///< Bits of the control scheme's ControlType.
    bool hiddenHud = false;             ///< Also turns coins off.
    bool askAboutTutorial = false;
    Ref<NVSData> soundData;

    // Made at creation or by `init`.
    Ref<engine::Body> rb;
    Ref<KXCharacter2> character;
    Ref<KXGameAreaChecker> areaChecker;
    std::shared_ptr<KXGameStatistics> statistics;
    std::shared_ptr<SBData::RuntimeItemList> runtimeBackgroundItemList;
    Vec2 lastChrStartPos;       ///< Where the hero starts after a lost life.
    int CurrentCheckpoint = 0;  ///< The index of the last one reached, plus one.

    Event<KXMap&> willBeDestroyed;
    Event<const CompletitionInfo&> completed;
    Event<const StateModifier&> requestModifyingState;
    Event<KXCharacter2&> characterTookDamage;
    Event<KXCharacter::TakeDamageReason> died;
    Event<KXMapCheckpoint*> checkpointReached;  ///< Null for a save at the hero's own position.
    Event<const WalkArgs&> onInput;
    /// With the sublevel's index, and whether it counts for the dream-world objective.
    Event<KXMap&, int, bool> enteringSubLevel;
    Event<KXMushroom2&> mushroomGrowed;
    Event<int> coinCollected;
    /// Answers whether the item is being shown.
    Callback<bool(const ItemTakenArgs&)> showItem;

    KXMap();
    ~KXMap() override;

    /// Starts the level, once. `path` is none for a level that is part of the scene.
    void init(const std::optional<LevelPath>& path, OpeningReason reason, bool coinsEnabled);
    /// Builds the background afresh, in place of the one before.
    void initBackground();
    /// Ends the level.
    void die();
    /// The values that an editing tool gives a new level.
    void resetForEditor();

    const ModifierList& Modifiers() const override { return modifiers; }
    void setModifiers(ModifierList list) override { modifiers = std::move(list); }
    const ObjectList& Objects() const override { return layers; }
    void setObjects(ObjectList list) override { layers = std::move(list); }
    SBData::LevelBackground& getBackgroundForEditor() override { return background; }
    Ref<NVSData> SoundData() const { return soundData; }

    const std::optional<LevelPath>& Path() const { return path_; }
    OpeningReason openingReason() const { return openingReason_; }
    /// The static body's transform, under which static triggers go.
    Ref<engine::Transform> rbTr() const { return rbTr_; }
    Ref<KXCameraAreaManager> CameraAreaManager() const { return cameraAreaManager_; }
    /// None for a level without a background.
    Ref<engine::Transform> backgroundRoot() const { return bgRoot_; }
    KXSpecialModifiers& statefulSource() { return statefulSource_; }
    PlayerState playerState() const { return state_; }
    bool isOnPlayMode() const { return state_ == PlayerState::playing; }
    bool CoinsEnabled() const { return coinsEnabled_ && !hiddenHud; }
    float PassedTime() const { return engine::time::now() - startTime_; }
    bool ShowsObjectives() const { return false; }
    static bool showObjectives(OpeningReason reason);

    /// In world space.
    Vec2 ExitPoint() const;
    void setExitPoint(Vec2 point);
    engine::Transform& exitPointParentTransform() const;

    bool roundBackgroundEnabled() const { return !std::isnan(roundBackgroundAfterZ); }
    void setRoundBackgroundEnabled(bool on);
    /// Prepares a background other than the level's own, the first time that it is named.
    void ensureBackgroundPreparations(SBData& data);

    /// Timed callbacks that end with the level. The first kind runs in the physics step.
    NVActionManager::Handle addAction(float time, Callback<void(float)> updateProgress,
                                      Callback<> onFinish = {});
    NVActionManager::Handle addActionOnNormalUpdate(float time,
                                                    Callback<void(float)> updateProgress,
                                                    Callback<> onFinish = {});

    /// The hero, or the mount that he rides.
    bool isMainCharacter(const NVWalkingGameCharacter* walker) const;
    void moveCharacterToCheckpoint(int number);

    // Reports from play. Those that end the run or save it count only while playing.
    InputResult walkToTarget(const WalkArgs& args);
    void coinTaken(int amount);
    void coinTaken(KXMapCoins& /*row*/, int /*index*/) { coinTaken(1); }
    /// Counts the coins of a kill, and shows them bursting out.
    void takeCoin(KXMapModifier* source, Vec3 position, int amount);
    bool hardCoinTaken(KXObjectiveCoin& coin);
    void deerSpiritTaken(KXDeerStone& stone, KXDeerSpirit& spirit);
    void showDreamBadge(Vec3 position);
    void mushroomGrew(KXMushroom2& mushroom);
    void setCharacterItemSilent(ItemType type, int id);
    bool showItemTakeMenu(KXCharacter2* taker, ItemType type, int id, Callback<> itemPickedByUser);
    /// Null saves at the hero's own position.
    void checkPointReached(KXMapCheckpoint* checkpoint);
    void characterDied(const KXCharacter::TakeDamageParams& hit);
    void chrFallFromScreen();
    void killCharacterFromMenu();
    void blurpedForLevel(KXBlurpingBeauty& gate);
    void enableAllControls();
    /// Answers at once, or after asking the player.
    void shouldShowTutorial(Callback<void(bool)> result);

    void finishLevel(FinishArgs how);
    /// Recomputes the objectives from the statistics of the run.
    NVLOProgressData& refreshObjectiveProgresses();
    TotalCounts findTotalCounts() const;
    KXLevelProgressData::CoinData currentCoinData() const;
    /// How a saved state comes back: as the player left it, or for a sublevel played again,
    /// where only what was taken stays taken.
    enum class Restore { AsLeft, AsReplay };

    /// The states of the stateful modifiers, in their order, then the once-only cues, when the
    /// level has any.
    std::shared_ptr<GameState> State() const;
    /// Right after `init`. Null does nothing.
    void setState(const std::shared_ptr<GameState>& state, Restore how = Restore::AsLeft);
    /// From `setState` until the first physics step after it is over, contacts and all: what the
    /// hero's restored place sets going, such as the sky of an area he stands in, is to stand as
    /// it would have when he got there, and not change in view.
    bool isPuttingBack() const { return putBackSteps_ > 0; }
    /// Empty when `saved` fits this level; else says, for the log, where it does not. A save
    /// from before the cues were kept has none, and fits.
    std::string whyStatesMisfit(const SavedState::List& saved) const;
    void releaseCamera();

    static void testPrint(std::string_view message);

    static void describe(engine::TypeBuilder<KXMap>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void eachPhysicsStep() override;

    void gatherCheckpoints();
    void makeStaticBody();
    void initStatistics();
    void initCharacter();
    void initCamera();
    void initElements();
    void initExit();
    void roundBackground();
    void applySavedCoins();
    void giveCuesAgain(const SavedState::List& states) const;
    engine::Routine delayedInit();
    void characterWasHit(const KXCharacter::TakeDamageParams& hit);
    void askTutorialQuestion(Callback<void(bool)> answer);

    PlayerState state_ = PlayerState::idle;
    std::optional<LevelPath> path_;
    OpeningReason openingReason_{};
    bool coinsEnabled_ = false;
    float startTime_ = 0.0f;
    Vec2 lastChrStartPosForSuccess_;
    Vec2 lastDreamGatePos_;
    KXSpecialModifiers statefulSource_;
    std::vector<Ref<KXOnceOnlyCue>> onceOnly_;
    NVActionManager actionManager_;
    NVActionManager normalActionManager_;
    std::unique_ptr<KillCoinHandler> killCoinHandler_;
    Ref<engine::Transform> rbTr_;
    Ref<KXCameraAreaManager> cameraAreaManager_;
    Ref<KXWalkTarget> walkTargetAnimManager_;
    Ref<engine::Transform> bgRoot_;
    Ref<engine::Transform> roundBackgroundAnchor_;
    std::vector<Ref<SBData>> preparedBackgroundIds_;
    bool tutorialsAsked_ = false;
    bool tutorialDialogIsOpen_ = false;
    int putBackSteps_ = 0;  ///< Steps whose start is still part of putting the level back.
    Event<bool> tutorialResult_;
};

}  // namespace quillon
