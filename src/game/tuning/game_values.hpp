#pragma once

#include <set>

#include "engine/audio/sound_id.hpp"
#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"
#include "game/tuning/jump_snap_data.hpp"
#include "game/tuning/pressure_plate_data.hpp"
#include "game/tuning/soundbank_paths.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXAchievements;
class KXTestRobot;
class NVFullEffectCash;
class NVLocalizationStrings;
struct CameraAreaPreset;
namespace Norvak {
class AssetBundleGroup;
}

/// The designers' tuning values. There is one for the whole run, and a change is seen by everyone.
class KXGameValues : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/GameValues";
    static constexpr const char* PREFKEY_RATING = "rating";
    static constexpr float CAMERA_FOV_DEGREE = 60.0f;
    static constexpr float MUSHROOM_CHARGE_TIME = 0.5f;
    static constexpr float MIN_CAMERA_RATIO = 1.5f;

    enum class ControlType { Mushroom, Joypad };
    enum class JumpType { Ground, Air, Rope, HorizontalRope, Joystick };
    enum class GPConnectionType { Binary };
    enum class SoundTypeFlag { Music = 1, SFX = 2 };

    using MushroomJumpDirectionSnapData = quillon::MushroomJumpDirectionSnapData;
    using PressurePlateData = quillon::PressurePlateData;
    using SoundbankPaths = quillon::SoundbankPaths;

    struct FishInfo {
        std::string guid;  ///< The resource path of the template.

        /// None when there is no such template.
        Ref<engine::SceneObject> fish() const;
        std::string ToString() const;

        static void describe(engine::TypeBuilder<FishInfo>& type);
    };
    using FishInfoList = Norvak::ConstantIndexedList<FishInfo>;

    /// Bundles to fetch ahead while the player is between two levels.
    struct DownloadGroup {
        LevelPath requireAfter;
        LevelPath noNeedAfter;
        std::vector<Ref<Norvak::AssetBundleGroup>> groups;

        static void describe(engine::TypeBuilder<DownloadGroup>& type);
    };

    struct PreDownloadOrder {
        Ref<Norvak::AssetBundleGroup> firstGroup;
        std::vector<DownloadGroup> groups;

        static void describe(engine::TypeBuilder<PreDownloadOrder>& type);
    };

    struct LevelPathHashSet {
        std::vector<LevelPath> paths;

        void prepare() { hash_ = {paths.begin(), paths.end()}; }
        bool hasPath(const LevelPath& path) const { return hash_.contains(path); }

        static void describe(engine::TypeBuilder<LevelPathHashSet>& type);

    private:
        std::set<LevelPath> hash_;
    };

    float holeDragonClosedTime = 0.0f;
    float holeDragonOpenTime = 0.0f;
    float frogCatchRadius = 0.0f;
    Vec2 frogDetectionOffset;
    FishInfoList fishResources;

    float characterMushrromBoostTime = 0.0f;  ///< Seconds without steering after a boost.
    bool characterDownGestureCameraShake = false;
    float characterDownGestureCameraShakeAmplitude = 0.25f;
    float characterDownGestureCameraShakeDuration = 0.25f;
    float characterDownGestureCameraShakeFrequency = 6.0f;

    int gamePlayCoinPerMonster = 5;
    float gamePlayMonsterDropHealProbability = 0.3f;
    float gamePlayTimeScale = 1.25f;
    /// The down gesture works on ground whose type name starts with this.
    std::string gamePlayDowngestureAllowedGroundName = "Jumper";
    int gameNaturalDieReasonForEnemies = 0;  ///< A side id.

    int uiMinNumberOfMarketItems = 2;
    int uiMaxNumberOfMarketItems = 4;

    bool RecordEnabled = false;
    bool recordGetIpFromLink = false;
    std::string recordAdress;
    int recordPort = 36473;
    bool recordLoadEnabled = false;
    GPConnectionType recordType = GPConnectionType::Binary;

    /// The build configurations that send analytics events.
    std::vector<int> analyticsEnabledPlatforms;
    /// Stored in the saved records as their version.
    std::string securityBuildID = "build1";

    Ref<NVFullEffectCash> coinEffectCash;
    bool effectHiddenMushroom = false;
    bool effectHiddenControlEffects = false;
    int effectCoinTakeIndex = 4;
    int effectCoinTakeSilent = 76;
    int effectCoinTakeNoValue = 4;
    int effectCoinSpawn = 77;
    int effectCoinEnemyKill = 78;
    float effectKillCoinSpawnDegree = 50.0f;
    float effectKillCoinSpawnDegreeRandomness = 20.0f;
    bool effectHiddenHud = false;  ///< The HUD shows only while the game is paused.
    engine::audio::Id effectDreamWorldEnterVoice;
    engine::audio::Id effectBossVictoryVoice;

    bool controlOsTvRemoteLanscape = true;
    ControlType controlType = ControlType::Mushroom;
    bool controlJoypadMushroomsSnapAngle = false;
    MushroomJumpDirectionSnapData joypadMushroomGroundSnapSettings;
    MushroomJumpDirectionSnapData joypadMushroomAirSnapSettings;
    MushroomJumpDirectionSnapData joypadMushroomRopeSnapSettings;
    MushroomJumpDirectionSnapData joypadMushroomSideRopeSnapSettings;
    MushroomJumpDirectionSnapData joypadMushroomJoystickSnapSettings;
    float joypadWallJumpAngle = 45.0f;  ///< Degrees.
    float joypadWallJumpSin = 0.0f;     ///< Derived by `loaded`, as is the cosine.
    float joypadWallJumpCos = 0.0f;
    bool tutorialVisualsEnabled = true;

    Ref<NVLocalizationStrings> localizationStrings;

    bool testModeEnabled = true;
    /// Stores every level as completed at start-up. That is permanent in the save.
    bool testModeUnlockAllLevelsForRuntime = false;
    bool testModeDisableSubtitles = false;
    SoundbankPaths testModeSoundbanksReloadPaths;
    std::vector<Ref<KXTestRobot>> benchmarkRobots;

    LevelPathHashSet integrationsAppRatingLevels;
    std::string integrationsStoreAppBundleId;  ///< Names the store page of the rating prompt.
    PreDownloadOrder networkPreDownloadOrder;

    // The asset carries the rest, but the game does not read it.
    std::vector<std::shared_ptr<CameraAreaPreset>> cameraDatas;
    Vec2 cameraNarrowestAspect{4.0f, 3.0f};
    Vec2 cameraWidestAspect{11.0f, 5.0f};
    float needleSheepMass = 0.0f;
    float needleSheepDrag = 0.0f;
    float needleSheetAngularDrag = 0.0f;
    float needleSheetGravityScale = 0.0f;
    bool needleSheepLockRotationInNormalMode = false;
    float needleSheepMinGroundNormalY = 0.0f;
    Vec2 needleSheepEatMushroomImpulse;
    bool needleSheepkillCharacterEvenNormalMode = false;
    float needleSheepWalkSpeed = 0.0f;
    float jumpMushroomThrowVelocity = 0.0f;
    float fireFlowerFirePeriod = 0.0f;
    float fireFlowerBulletSpeed = 0.0f;
    std::string recordAppID;
    std::string recordSeconderyId;
    std::string sceneMain = "default";
    Vec2 goatHitVelocity{12.0f, 10.0f};
    float goatMass = 8.0f;
    float goatMaxForce = 100.0f;
    float goatMaxVel = 10.0f;
    bool _controlEnableRemoteControlInEditor = false;
    engine::Curve controlAccelerometerXToHorizontalInput;
    bool joypadTutorialAutoEnd = false;
    Ref<KXAchievements> integrationsAcievements;
    std::string integrationsPhoneAppStoreId;
    std::string integrationsDesktopAppStoreId;
    std::string soundMusicVolumRTPC = "Volume_Music";
    std::string soundSFXVolumRTPC = "Volume_Sfx";
    std::string soundDialogVolumRTPC = "Volume_Dialogue";

    /// Throws when the asset is missing: there are no fallback values.
    static Ref<KXGameValues> Shared();
    static Ref<KXGameValues> construct() { return engine::createAsset<KXGameValues>(); }

    /// Works out the derived values.
    void loaded();

    bool analyticsEnabled() const { return analyticsEnabled_; }
    bool unlockAllLevelsForRuntime() const { return testModeUnlockAllLevelsForRuntime; }
    /// Outside an editor this is always off, whatever is stored.
    bool controlEnableRemoteControlInEditor() const { return false; }
    void setControlEnableRemoteControlInEditor(bool on) {
        _controlEnableRemoteControlInEditor = on;
    }
    Norvak::ConstantIndexedList<PressurePlateData>& pressurePlates() const;

    bool controlOnly90DegreeJump() const;
    /// Snaps a jump's direction when the joypad scheme asks for that.
    Vec2 modifyMushroomDirectionIfNecessary(Vec2 direction, JumpType type,
                                            float horizontalInput) const;

    static void describe(engine::TypeBuilder<KXGameValues>& type);

private:
    bool snapsJumps() const;
    const MushroomJumpDirectionSnapData& snapTableOf(JumpType type) const;

    bool analyticsEnabled_ = false;
};

}  // namespace quillon
