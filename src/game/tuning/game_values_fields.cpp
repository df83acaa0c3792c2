/*
 * Tells the engine which members of the tuning asset are stored, by pairing a name with a member
 * pointer. KXGameValues is the root: its list names the nested structs as fields, and those
 * structs have describe functions of their own, here or beside their types. Values that loaded
 * computes are absent from the lists, so they have to be derived again after the asset is loaded.
 * A new stored member needs both a declaration in the class and an entry here. The extra headers
 * define classes that the class header only forward-declares.
 */
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/camera/camera_modifier.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/social/achievements.hpp"
#include "tools/test_robot.hpp"

namespace quillon {

// A fish is stored as its path alone. The object is looked up from that path whenever fish is
// called, so no reference to it is kept in the asset.
void KXGameValues::FishInfo::describe(engine::TypeBuilder<FishInfo>& type) {
    type.field("guid", &FishInfo::guid);
}

void KXGameValues::DownloadGroup::describe(engine::TypeBuilder<DownloadGroup>& type) {
    // requireAfter and noNeedAfter have the same type, so exchanging their two pointers would
    // still compile and would silently swap the ends of the range.
    type.field("requireAfter", &DownloadGroup::requireAfter)
        .field("noNeedAfter", &DownloadGroup::noNeedAfter)
        .field("groups", &DownloadGroup::groups);
}

// firstGroup is a single bundle group without level paths, while the entries of groups bring a
// pair of paths each. Those entries are DownloadGroup values, so their stored layout is the one
// described just above.
void KXGameValues::PreDownloadOrder::describe(engine::TypeBuilder<PreDownloadOrder>& type) {
    type.field("firstGroup", &PreDownloadOrder::firstGroup)
        .field("groups", &PreDownloadOrder::groups);
}

// Stores the plain list and not the set that hasPath searches. prepare must therefore run after
// the list is filled or changed: before that, hasPath answers from the old set, which starts out
// empty and so gives false. KXGameValues::loaded makes this call for the rating levels. A path
// listed twice becomes one entry in the set.
void KXGameValues::LevelPathHashSet::describe(engine::TypeBuilder<LevelPathHashSet>& type) {
    type.field("paths", &LevelPathHashSet::paths);
}

// The order follows the declarations in the class, so the two lists can be compared side by side
// when a member is added. Three members are missing because loaded fills them: joypadWallJumpSin
// and joypadWallJumpCos come from joypadWallJumpAngle, and analyticsEnabled_ comes from
// analyticsEnabledPlatforms. Adding them here would store results that the next call of loaded
// overwrites.
void KXGameValues::describe(engine::TypeBuilder<KXGameValues>& type) {
    using Self = KXGameValues;
    // The names are written out by hand and need not equal the member's: RecordEnabled goes under
    // "recordEnabled". Odd spellings such as recordAdress, needleSheetGravityScale and
    // integrationsAcievements are the same on both sides. Editing a string changes the name that
    // the engine is given for the field, whereas renaming a member and its pointer leaves that
    // name as it was. Treat the strings as part of the data format.
    type.field("holeDragonClosedTime", &Self::holeDragonClosedTime)
        .field("holeDragonOpenTime", &Self::holeDragonOpenTime)
        .field("frogCatchRadius", &Self::frogCatchRadius)
        .field("frogDetectionOffset", &Self::frogDetectionOffset)
        .field("fishResources", &Self::fishResources)
        .field("characterMushrromBoostTime", &Self::characterMushrromBoostTime)
        .field("characterDownGestureCameraShake", &Self::characterDownGestureCameraShake)
        .field("characterDownGestureCameraShakeAmplitude",
               &Self::characterDownGestureCameraShakeAmplitude)
        .field("characterDownGestureCameraShakeDuration",
               &Self::characterDownGestureCameraShakeDuration)
        .field("characterDownGestureCameraShakeFrequency",
               &Self::characterDownGestureCameraShakeFrequency)
        .field("gamePlayCoinPerMonster", &Self::gamePlayCoinPerMonster)
        .field("gamePlayMonsterDropHealProbability", &Self::gamePlayMonsterDropHealProbability)
        .field("gamePlayTimeScale", &Self::gamePlayTimeScale)
        .field("gamePlayDowngestureAllowedGroundName", &Self::gamePlayDowngestureAllowedGroundName)
        .field("gameNaturalDieReasonForEnemies", &Self::gameNaturalDieReasonForEnemies)
        .field("uiMinNumberOfMarketItems", &Self::uiMinNumberOfMarketItems)
        .field("uiMaxNumberOfMarketItems", &Self::uiMaxNumberOfMarketItems)
        .field("recordEnabled", &Self::RecordEnabled)
        .field("recordGetIpFromLink", &Self::recordGetIpFromLink)
        .field("recordAdress", &Self::recordAdress)
        .field("recordPort", &Self::recordPort)
        .field("recordLoadEnabled", &Self::recordLoadEnabled)
        .field("recordType", &Self::recordType)
        .field("analyticsEnabledPlatforms", &Self::analyticsEnabledPlatforms)
        .field("securityBuildID", &Self::securityBuildID)
        .field("coinEffectCash", &Self::coinEffectCash)
        .field("effectHiddenMushroom", &Self::effectHiddenMushroom)
        .field("effectHiddenControlEffects", &Self::effectHiddenControlEffects)
        .field("effectCoinTakeIndex", &Self::effectCoinTakeIndex)
        .field("effectCoinTakeSilent", &Self::effectCoinTakeSilent)
        .field("effectCoinTakeNoValue", &Self::effectCoinTakeNoValue)
        .field("effectCoinSpawn", &Self::effectCoinSpawn)
        .field("effectCoinEnemyKill", &Self::effectCoinEnemyKill)
        .field("effectKillCoinSpawnDegree", &Self::effectKillCoinSpawnDegree)
        .field("effectKillCoinSpawnDegreeRandomness", &Self::effectKillCoinSpawnDegreeRandomness)
        .field("effectHiddenHud", &Self::effectHiddenHud)
        .field("effectDreamWorldEnterVoice", &Self::effectDreamWorldEnterVoice)
        .field("effectBossVictoryVoice", &Self::effectBossVictoryVoice)
        .field("controlOsTvRemoteLanscape", &Self::controlOsTvRemoteLanscape)
        .field("controlType", &Self::controlType)
        .field("controlJoypadMushroomsSnapAngle", &Self::controlJoypadMushroomsSnapAngle)
        .field("joypadMushroomGroundSnapSettings", &Self::joypadMushroomGroundSnapSettings)
        .field("joypadMushroomAirSnapSettings", &Self::joypadMushroomAirSnapSettings)
        .field("joypadMushroomRopeSnapSettings", &Self::joypadMushroomRopeSnapSettings)
        .field("joypadMushroomSideRopeSnapSettings", &Self::joypadMushroomSideRopeSnapSettings)
        .field("joypadMushroomJoystickSnapSettings", &Self::joypadMushroomJoystickSnapSettings)
        .field("joypadWallJumpAngle", &Self::joypadWallJumpAngle)
        .field("tutorialVisualsEnabled", &Self::tutorialVisualsEnabled)
        .field("localizationStrings", &Self::localizationStrings)
        .field("testModeEnabled", &Self::testModeEnabled)
        .field("testModeUnlockAllLevelsForRuntime", &Self::testModeUnlockAllLevelsForRuntime)
        .field("testModeDisableSubtitles", &Self::testModeDisableSubtitles)
        .field("testModeSoundbanksReloadPaths", &Self::testModeSoundbanksReloadPaths)
        .field("benchmarkRobots", &Self::benchmarkRobots)
        .field("integrationsAppRatingLevels", &Self::integrationsAppRatingLevels)
        .field("integrationsStoreAppBundleId", &Self::integrationsStoreAppBundleId)
        .field("networkPreDownloadOrder", &Self::networkPreDownloadOrder)
        .field("cameraDatas", &Self::cameraDatas)
        .field("cameraNarrowestAspect", &Self::cameraNarrowestAspect)
        .field("cameraWidestAspect", &Self::cameraWidestAspect)
        .field("needleSheepMass", &Self::needleSheepMass)
        .field("needleSheepDrag", &Self::needleSheepDrag)
        .field("needleSheetAngularDrag", &Self::needleSheetAngularDrag)
        .field("needleSheetGravityScale", &Self::needleSheetGravityScale)
        .field("needleSheepLockRotationInNormalMode", &Self::needleSheepLockRotationInNormalMode)
        .field("needleSheepMinGroundNormalY", &Self::needleSheepMinGroundNormalY)
        .field("needleSheepEatMushroomImpulse", &Self::needleSheepEatMushroomImpulse)
        .field("needleSheepkillCharacterEvenNormalMode",
               &Self::needleSheepkillCharacterEvenNormalMode)
        .field("needleSheepWalkSpeed", &Self::needleSheepWalkSpeed)
        .field("jumpMushroomThrowVelocity", &Self::jumpMushroomThrowVelocity)
        .field("fireFlowerFirePeriod", &Self::fireFlowerFirePeriod)
        .field("fireFlowerBulletSpeed", &Self::fireFlowerBulletSpeed)
        .field("recordAppID", &Self::recordAppID)
        .field("recordSeconderyId", &Self::recordSeconderyId)
        .field("sceneMain", &Self::sceneMain)
        .field("goatHitVelocity", &Self::goatHitVelocity)
        .field("goatMass", &Self::goatMass)
        .field("goatMaxForce", &Self::goatMaxForce)
        .field("goatMaxVel", &Self::goatMaxVel)
        .field("_controlEnableRemoteControlInEditor", &Self::_controlEnableRemoteControlInEditor)
        .field("controlAccelerometerXToHorizontalInput",
               &Self::controlAccelerometerXToHorizontalInput)
        .field("joypadTutorialAutoEnd", &Self::joypadTutorialAutoEnd)
        .field("integrationsAcievements", &Self::integrationsAcievements)
        .field("integrationsPhoneAppStoreId", &Self::integrationsPhoneAppStoreId)
        .field("integrationsDesktopAppStoreId", &Self::integrationsDesktopAppStoreId)
        .field("soundMusicVolumRTPC", &Self::soundMusicVolumRTPC)
        .field("soundSFXVolumRTPC", &Self::soundSFXVolumRTPC)
        .field("soundDialogVolumRTPC", &Self::soundDialogVolumRTPC);
}
// Registers the root type. The nested structs above are not registered in this file, and they are
// reached as fields of KXGameValues.
ENGINE_REGISTER(KXGameValues);

}  // namespace quillon
