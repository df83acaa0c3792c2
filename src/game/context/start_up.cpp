/*
 * Brings the game up from the creation of the level context to the first thing the player sees.
 * Start options are gathered from the scenario component, the start intent and the launch options
 * into `initModifiers`, which the later steps read. Then the records are opened, their loading
 * reported through callbacks, and a chosen start level is stored as the mid-level save. Last,
 * _Start opens the level in the scene, that save, or the title after its videos. Whatever needs
 * loaded records waits for the data lists to finish loading.
 */
#include "animation/sound/sound_regions.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/scene/notifiers.hpp"
#include "foundation/time_scale.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/error_dialogs.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/context/tv_resolution.hpp"
#include "game/level/game_state.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/story_book/story_book.hpp"
#include "input/schemes/growth_manager.hpp"
#include "input/schemes/joypad_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/effects/swipe_effect.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/native/full_screen_video.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/user_preferences.hpp"
#include "tools/cheat_manager.hpp"
#include "tools/test_robot.hpp"

namespace quillon {
namespace {

using Norvak::Storage::DataList;

/// In effect, no limit but the display's.
constexpr int targetFrameRate = 17280;
constexpr LevelPath menuMapPath{LevelPath::noGame, 0, 0};
constexpr std::string_view testLoopIntent = "com.google.intent.action.TEST_LOOP";
constexpr std::string_view workshopName = "workshop";
constexpr std::string_view workshopTemplate = "Quillon/Levels/workshop";
constexpr int preDownloadFrame = 12;

constexpr Color splashColor = Color::black();
constexpr Color preVideoColor = Color::black();
constexpr float splashFadeTime = 0.15f;
constexpr float splashToPreVideoTime = 0.2f;

/// Best taken before the level's components have been created, or it holds what they have made.
Ref<KXMap> inactiveCopyOf(KXMap& map) {
    // The level is switched off while it is copied so that the copy starts out inactive, and is
    // switched on again straight after.
    map.object().setActive(false);
    const Ref<KXMap> copy = engine::instantiate(map);
    map.object().setActive(true);
    return copy;
}

/// A test loop waits for the robot to end the run, and the run would never end without it.
void startTestRobot(const KXGameValues& values) {
    // The list is tested before front(), which may not be called on an empty vector; an entry that
    // is there but null counts as no robot as well.
    if (values.benchmarkRobots.empty() || !values.benchmarkRobots.front()) {
        engine::log::error("the test loop cannot run, as {} names no test robot that can be read",
                           KXGameValues::RESOURCE_PATH);
        engine::quitFailing();
        return;
    }
    // Each fault was logged as the file was read, and read on as a default: the robot would play
    // routes other than those written, and could pass where they fail.
    if (const std::string file = engine::faultyFileOf(*values.benchmarkRobots.front());
        !file.empty()) {
        engine::log::error(
            "the test loop cannot run, as the test robot in {} cannot be followed as written, "
            "for the faults named above",
            file);
        engine::quitFailing();
        return;
    }
    engine::instantiate(values.benchmarkRobots.front());
    // The robot's tour is a test: one whose saves are lost has failed.
    DataListThread::shared()->failTheRunIfWritesAreOwedAtItsEnd();
}

/// The data folder as the log and the notices name it.
std::string dataFolderShown() {
    // The error code keeps absolute() from throwing. Should it fail, the result is an empty path,
    // and the notices go out with an empty folder name.
    std::error_code unknown;
    return std::filesystem::absolute(NorvakPlugin::SafeDataPath(), unknown).lexically_normal();
}

}  // namespace

void KXLevelContext::whenCreated() {
    const double startTime = RealSeconds();
    gameValues_ = KXGameValues::Shared();
    // The launch option can only switch test mode on; a value already set in the game values
    // stays. It has to come before readStartOptions(), which asks for test mode before it opens
    // the workshop.
    gameValues_->testModeEnabled |= engine::launchOptions().testMode;
    fitResolutionToTv();
    TimeScaleManager::SetTimeScale(KXTimeLevel::Game, gameValues_->gamePlayTimeScale);
    engine::setTargetFrameRate(targetFrameRate);
    if (const Ref<KXMapData> catalogue = KXMapData::Shared()) {
        catalogue->DefaultGame().openingMap(menuMapPath, std::nullopt);
    }
    NVAkMapSoundRegions::settings() = {.EventPrefix = "ENV_Level_",
                                       .SendEndEvents = false,
                                       .DontSendTheSameStartConsecutively = true};
    KXPopup::setPopup(engine::instantiate(popup));
    // The context is published before the records are opened and the menus are made, so that code
    // run by those steps can already reach it through the shared slot.
    engine::shared<Ref<KXLevelContext>>() = this;
    engine::onPhase(engine::Phase::Quit, bind(&KXLevelContext::evaluateAtTheEnd));
    swipeEffect = addComponent<SwipeEffect>();
    transform().setLocalPosition({});
    addComponent<BroadcastWrapper>();

    // These four steps depend on their order. openRecords() reads the cloud option and, once the
    // character is loaded, the equipment ids that readStartOptions() settles. applyStartLevel()
    // needs the `levelProgress_` that openRecords() makes, and _Start() may go on to open the save
    // that applyStartLevel() stores.
    readStartOptions();
    openRecords();
    applyStartLevel();
    _Start();

    InitTime = static_cast<float>(RealSeconds() - startTime);
    engine::log::info("init time: {}", InitTime);
}

void KXLevelContext::readStartOptions() {
    // A scenario component wins over the start intent: with one present the intent is not even
    // read, and no test loop starts.
    if (const Ref<KXScenerioManager> scenarios = component<KXScenerioManager>()) {
        initModifiers = scenarios->initializationModifiers();
    } else if (const std::string action = NorvakPlugin::getCurrentActivity().intentAction;
               !action.empty()) {
        engine::log::info("start intent: {}", action);
        if (action == testLoopIntent) {
            startTestRobot(*gameValues_);
        }
    }

    const engine::LaunchOptions& launch = engine::launchOptions();
    // Either side can turn the cloud off and neither can turn it back on: a scenario that allows
    // it still runs without it when no cloud folder was given.
    initModifiers.dontUseCloud |= launch.cloudDir.empty();
    if (launch.level.empty()) {
        return;
    }
    const std::optional<LevelPath> path = LevelPath::parse(launch.level);
    if (launch.level == workshopName && gameValues_->testModeEnabled) {
        // A level that stands in the scene has no path, so nothing is recorded about it.
        pathlessOriginal_ = engine::load<KXMap>(workshopTemplate);
        // The level now stands in the scene, where _Start() looks for one. As `pathlessOriginal_`
        // is already set to the template, no copy is taken there.
        engine::instantiate(pathlessOriginal_);
    } else if (path && KXMapData::Shared()->tryGetLevel(*path)) {
        // A level asked for at launch replaces the scenario's whole sequence but leaves its other
        // options, such as equipment, alone. With the title switched off, initMainMenu() goes on
        // to the save that applyStartLevel() makes of this entry.
        initModifiers.showMainMenu = false;
        initModifiers.sequence = {{.path = *path}};
    } else {
        // The player asked for that level and nothing else: the title would only mislead.
        engine::log::error("there is no level {}", launch.level);
        engine::quitFailing();
    }
}

void KXLevelContext::openRecords() {
    const bool noCloud = initModifiers.dontUseCloud;
    const std::string& version = gameValues_->securityBuildID;
    // The handlers are in place before the first record is constructed, so a fault met while
    // loading or writing one already has somewhere to go.
    DataList::setErrorHandler(&displayPredefinedError);
    DataList::setWriteFailureHandler(bind(&KXLevelContext::saveFailed));
    DataList::setAllWrittenHandler(bind(&KXLevelContext::savedAgain));
    levelProgress_ = std::make_unique<KXLevelProgressManager>(LAST_GAME_SAVE_PATH, true, noCloud);
    if (const auto bundles = Norvak::AssetBundleManager::Shared()) {
        bundles->setErrorCallback(std::make_shared<AssetBundleErrorHandler>());
    }

    const auto keepObjectives = [this](Ref<NVLOProgressData> record) {
        objectiveProgressData = record;
    };
    const auto keepLevels = [this](Ref<KXLevelProgressData> record) {
        progressData = record;
        if (gameValues_->unlockAllLevelsForRuntime()) {
            KXCheatManager::UnlockAllLevels();
        }
    };
    // The record is kept before the equipment is applied, since applyStartEquipment() changes the
    // character's progress through this context.
    const auto keepCharacter = [this](Ref<KXCharacterProgressData> record) {
        characterProgres_ = record;
        applyStartEquipment();
    };
    const auto keepPreferences = [this](Ref<KXUserPreferences> record) {
        userPreferences = record;
    };

    NVLOProgressData::construct(LEVEL_OBJECTIVES_PATH, objectiveDescriptions(), version,
                                bind(keepObjectives), true, noCloud);
    KXLevelProgressData::construct(LEVEL_PROGRESS_DATA_PATH, bind(keepLevels), true, noCloud);
    KXCharacterProgressData::construct(CHARACTER_PROGRESS_SAVE_PATH, version, bind(keepCharacter),
                                       true, noCloud);
    KXUserPreferences::contruct(PREFERENCES_PATH, bind(keepPreferences), true, noCloud);
    // The commit waits for the data lists to finish loading, instead of running while some of them
    // are still being read.
    DataList::notifyWhenDatalistsFinishLoading([] { DataList::commitAllChangesToServer(); });
}

void KXLevelContext::saveFailed() {
    // `saveFailureTold_` lets one notice through for each run of failures. With two failures, a
    // recovery and another failure, the first is told, the second is not, the recovery is told,
    // and the last is told again. The flag is set even when the robot plays and the failure is
    // only logged.
    if (std::exchange(saveFailureTold_, true)) {
        return;
    }
    const std::string folder = dataFolderShown();
    // The notice stops the game's clock, and the robot, which cannot answer, with it.
    if (engine::findComponent<KXTestRobot>()) {
        engine::log::info("saves do not reach {}: no notice while the test robot plays", folder);
        return;
    }
    engine::log::info("saves do not reach {}: the player is told so", folder);
    displaySaveFailure(folder, engine::files::isDataFolderReplaced());
}

void KXLevelContext::savedAgain() {
    // Good news is given only after a failure was noted, so ordinary successful writes pass in
    // silence. Clearing the flag here is what allows the next failure to be told.
    if (!std::exchange(saveFailureTold_, false)) {
        return;
    }
    const std::string folder = dataFolderShown();
    if (engine::findComponent<KXTestRobot>()) {
        engine::log::info("saves reach {} again: no notice while the test robot plays", folder);
        return;
    }
    engine::log::info("saves reach {} again: the player is told so", folder);
    displaySavedAgain();
}

void KXLevelContext::applyStartEquipment() {
    for (const auto& [type, id] : {std::pair(ItemType::shield, initModifiers.shieldId),
                                   std::pair(ItemType::weapon, initModifiers.weaponId)}) {
        // Ids start at 0, and the default of -1 leaves the player's own item in place. The item is
        // unlocked before it is made current, so the current item is one the character has.
        // Progress is fetched and stored again for each item, which lets the weapon build on what
        // was stored for the shield.
        if (id >= 0) {
            const std::shared_ptr<CharacterProgress> progress = characterProgress();
            progress->unlockItem(type, id);
            progress->setCurrentItem(type, id);
            setCharacterProgress(progress);
        }
    }
}

void KXLevelContext::applyStartLevel() {
    if (initModifiers.sequence.empty()) {
        return;
    }
    const KXScenerioManager::LevelPiece& piece = initModifiers.sequence.front();
    const auto state = std::make_shared<MapState>();
    // Only x is tested, so a position counts as not set when its x is NaN. `currentLevelState`
    // then stays null and the saved state carries no position for the hero.
    if (!std::isnan(piece.startPos.x)) {
        GameState& start = *(state->currentLevelState = std::make_shared<GameState>());
        start.chrPos = start.chrPosForSuccess = start.dreamGatePos = piece.startPos;
    }
    // Only the first piece of the sequence is used. Saving it makes it the mid-level save,
    // replacing the one kept from an earlier run.
    levelProgress_->saveCustomState(state, piece.path);
}

void KXLevelContext::_Start() {
    KXSocial::Shared()->ensureAuthenticate();
    menuManager = KXMenuManager::construct(object());
    engine::keepAcrossScenes(object());
    const Ref<KXMap> mapInScene = getMapOnScreen();
    initGrowthManager();
    setMushroomGrowEnabled(false);
    if (mapInScene) {
        // The copy is taken here, before the level is loaded below, so that it holds the level as
        // it was set up and not as it was played.
        if (!pathlessOriginal_) {
            pathlessOriginal_ = inactiveCopyOf(*mapInScene);
        }
        // The level in the scene is started only once the records have loaded, as playing it can
        // read and change them.
        DataList::notifyWhenDatalistsFinishLoading(
            bind([this, mapInScene] { loadPathlessMap(*mapInScene); }));
    } else {
        initMainMenu();
    }
    if (initModifiers.closeGameAfter > 0.0f) {
        startRoutine(closeGameAfter(initModifiers.closeGameAfter));
    }
    // The wait is 12 - 1 = 11 frames, so the download does not begin within this call, among the
    // rest of the start.
    startRoutine(
        doActionDelayedByFrame(preDownloadFrame - 1, bind(&KXLevelContext::startPreDownload)));
}

void KXLevelContext::startPreDownload() {
    if (const auto group = gameValues_->networkPreDownloadOrder.firstGroup) {
        group->loadAll();
    }
}

void KXLevelContext::initGrowthManager() {
    if (gameValues_->controlType == KXGameValues::ControlType::Mushroom) {
        growthManager_ = addComponent<KXGrowthManager>();
    } else if (gameValues_->controlType == KXGameValues::ControlType::Joypad) {
        growthManager_ = addComponent<KXJoypadControl>();
    }
    // Both hooks ask for the current map each time they are called and do not hold on to one, so
    // they stay valid as levels come and go. Between levels a planted mushroom is passed to nobody
    // and a walk is answered with CantBeUsed.
    growthManager_->mushroomPlanted = bind([this](KXMushroom2& mushroom) {
        if (const Ref<KXMap> map = CurrentMap()) {
            map->mushroomGrew(mushroom);
        }
    });
    growthManager_->walkToTarget = bind([this](const WalkArgs& args) {
        const Ref<KXMap> map = CurrentMap();
        return map ? map->walkToTarget(args) : InputResult::CantBeUsed;
    });
    prepareMushrooms();
}

void KXLevelContext::initMainMenu() {
    // Without the title the save is opened as soon as it can be; otherwise the splash video comes
    // first, if one is named, then the pre-game video, then the title.
    if (!initModifiers.showMainMenu) {
        DataList::notifyWhenDatalistsFinishLoading(bind(&KXLevelContext::openSavedLevelWhenReady));
    } else if (splashVideo.empty()) {
        showTitleAfterPreVideo();
    } else {
        playSplashVideo();
    }
}

void KXLevelContext::openSavedLevelWhenReady() {
    // The save is asked for at every update until it can be resumed, and nothing else is opened
    // meanwhile. The notifier is destroyed before the load begins, so that a later update cannot
    // load the level a second time.
    addComponent<UpdateNotifier>()->onUpdate = bind([this](UpdateNotifier& notifier) {
        if (const auto saved = levelProgress_->prepareForOpeningSavedLevel(); saved.state) {
            engine::destroy(notifier);
            loadMap(saved.path, OpeningReason::GoToCheckpointFromEditor);
        }
    });
}

void KXLevelContext::playSplashVideo() {
    // The camera must clear to a solid colour, or the colours set from here on would not show
    // behind and between the videos.
    KXCamera::Shared()->cam()->clear = engine::Camera::Clear::SolidColor;
    setCamClearColor(splashColor);
    // Progress runs from the splash colour to the colour behind the next video. Both are black as
    // set above, so for now the 0.2 seconds look like a plain pause, but a change to either
    // constant shows as a fade.
    const auto blend = [this](float progress) {
        setCamClearColor(engine::lerpUnclamped(splashColor, preVideoColor, progress));
    };
    const auto finished = [this, blend] {
        ActionEventAdapter::fireSimple(splashToPreVideoTime, bind(blend))
            ->onFinish.add(bind(&KXLevelContext::showTitleAfterPreVideo));
    };
    Norvak::FullScreenVideo::playFullScreenVideo(
        splashVideo, Color::white(), Norvak::FullScreenMovieControlMode::Hidden,
        Norvak::FullScreenMovieScalingMode::AspectFit, "", "", bind(finished), {},
        Norvak::FullScreenVideo::Transition{true, splashColor, splashFadeTime});
}

void KXLevelContext::showTitleAfterPreVideo() {
    setCamClearColor(preVideoColor);
    playPreVideIfExists(bind([this](bool played) { menuManager->showMainMenu(played); }));
}

void KXLevelContext::playPreVideIfExists(Callback<void(bool)> onFinish) {
    const Ref<KXMapData> catalogue = KXMapData::Shared();
    // The null test comes first because the second test goes through the catalogue. In both cases
    // `onFinish` hears false at once, within this call, and the title follows without a video.
    // Otherwise play() takes the callback over and answers later.
    if (!catalogue ||
        catalogue->DefaultGame().PreVideo.existsAndNotDownloaded(catalogue->DefaultGame())) {
        onFinish(false);
        return;
    }
    const KXMapData::GameInfo& game = catalogue->DefaultGame();
    game.PreVideo.play(game, {}, std::move(onFinish),
                       KXStoryBook::getAkVideoName(std::nullopt, KXStoryBook::EntryType::PreGame));
}

}  // namespace quillon
