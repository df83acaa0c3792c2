/*
 * Closes the level being played and opens the next one over several frames. loadMap unloads at
 * once, frees memory a little later and then fetches the template, from the catalogue or from an
 * asset bundle; finishLoading makes the level, starts it and shows the HUD. A level without a path
 * is reopened from a kept original instead, after the same delay. Both ways share loadingALevel_,
 * which keeps a second load from starting while one runs.
 */
#include "animation/sound/multiple_sound_handler.hpp"
#include "engine/data/asset_sources.hpp"
#include "foundation/time_scale.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/schemes/base_control.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "platform/assets/asset_bundle_manager.hpp"

namespace quillon {
namespace {

constexpr int idleMushroomCount = 5;

// Frames after a load was asked for. The old level is gone before the first of these.
constexpr int clearMemoryFrame = 2;
constexpr int openLevelFrame = 4;

KXMapData::GameInfo& defaultGame() {
    return KXMapData::Shared()->DefaultGame();
}

void emptyCaches() {
    ResourceCash::Cash::Clear();
    MultipleSoundHandler::deleteAllInstances();
}

/// The resources that the start of any level instantiates: the hero, his walk targets, the
/// coins and the exit.
std::vector<engine::RefBase> startUpResources(const LevelPath& level) {
    namespace Cash = ResourceCash::Cash;
    const int exit = level.isSubLevel()
                         ? Cash::Quillon_map_templates__finish_flag_dream_template_KXMapExit.index
                         : Cash::Quillon_map_templates__finish_flag_template_KXMapExit.index;
    // Each reference keeps its resource in use, so emptying the caches and unloading what is
    // unused leaves it in memory.
    std::vector<engine::RefBase> held;
    for (const int slot :
         {Cash::Quillon_Characters__The_Holdrin_template_KXCharacter2.index,
          Cash::Quillon_Effect_WalkTargets__walk_target_template_NVFullEffect.index,
          Cash::Quillon_Effect_WalkTargets__walk_target_air_template_NVFullEffect.index,
          Cash::Quillon_Effect_WalkTargets__walk_target_rope_template_NVFullEffect.index,
          Cash::Quillon_map_templates__collectable_gold_template_KXCoinBehaviour.index, exit}) {
        held.push_back(Cash::heldIn(slot));
    }
    return held;
}

}  // namespace

// Copied whole into the delayed steps, since what loadMap was given may be gone when they run.
// oldPath is the level being left, taken before the unloading forgets it.
struct KXLevelContext::LoadRequest {
    std::optional<LevelPath> path;
    std::optional<LevelPath> oldPath;
    OpeningReason reason;
    int checkpoint;
    bool forceDontSave;
    MapCallback overrideMapCallbacks;
    MapCallback beforeShowHud;

    void refuse() const {
        overrideMapCallbacks(nullptr);
        beforeShowHud(nullptr);
    }
};

bool KXLevelContext::areResourcesReadyForLevel(const LevelPath& path, bool checkPreVideo) const {
    KXMapData::GameInfo& game = defaultGame();
    const KXMapData::WorldInfo* world = game.tryGetWorld(path.world);
    const KXMapData::LevelInfo* level = world ? world->tryGetLevel(path.level) : nullptr;
    // A video that exists but has not been downloaded holds the level back. The one before the
    // level counts only if asked for: resuming a saved level passes false. The one after it is
    // required either way.
    return level && game.isAssetsReadyForMap(path) &&
           !(checkPreVideo && level->PreVideo.existsAndNotDownloaded(game)) &&
           (!level->hasBundle() ||
            Norvak::AssetBundleManager::Shared()->isBundleReady(level->bundleName)) &&
           !level->PostVideo.existsAndNotDownloaded(game);
}

bool KXLevelContext::loadMapFromMenu(const LevelPath& path, OpeningReason reason,
                                     MapCallback beforeShowHud, int checkpoint) {
    return loadMap(path, reason, checkpoint, false, {}, std::move(beforeShowHud));
}

void KXLevelContext::prefetchLevel(const LevelPath& path) const {
    const KXMapData::LevelInfo* main = KXMapData::Shared()->tryGetLevel(path);
    // std::ssize is signed, so a negative subLevel compares as below the count even when the level
    // has no sub-levels. Against an unsigned size it would turn into a huge number and fail.
    if (main && path.subLevel < std::ssize(main->subLevels)) {
        engine::prefetchDocuments(KXMapData::Shared()->getLevelInfo(path).ReferencePath);
    }
}

bool KXLevelContext::loadMap(const std::optional<LevelPath>& path, OpeningReason reason,
                             int checkpoint, bool forceDontSave, MapCallback overrideMapCallbacks,
                             MapCallback beforeShowHud) {
    const LoadRequest request{path,          currentPath(),        reason,       checkpoint,
                              forceDontSave, overrideMapCallbacks, beforeShowHud};
    if (loadingALevel_) {
        request.refuse();
        return false;
    }
    // From here every way out has to clear the flag, or all later loads are refused:
    // fetchLevelTemplate does so when there is no path, and finishLoading does on failure and
    // success alike.
    loadingALevel_ = true;
    if (path) {
        prefetchLevel(*path);
    }
    unloadCurrentMap(request.path);

    const auto tidy = [this, next = request.path, previous = request.oldPath] {
        if (currentPath() && currentPath() == next) {
            return;
        }
        // After a death, all that could be unloaded would be read again two frames later.
        const bool sameLevel = next && previous && next->mainLevel() == previous->mainLevel();
        // A sub-level and the level it belongs to share one mainLevel(), so entering and leaving a
        // sub-level also take this cheaper way.
        if (sameLevel) {
            emptyCaches();
            return;
        }
        if (next) {
            // Taken before clearMemory, which empties the caches and could then drop these
            // resources as unused.
            keptForNextLevel_ = startUpResources(*next);
        }
        clearMemory();
    };
    startRoutine(doActionDelayedByFrame(clearMemoryFrame - 1, bind(tidy)));
    startRoutine(doActionDelayedByFrame(openLevelFrame - 1,
                                        bind([this, request] { fetchLevelTemplate(request); })));
    // True means only that the load was accepted. A template that cannot be found is reported
    // later, by null to both callbacks.
    return true;
}

void KXLevelContext::unloadCurrentMap(const std::optional<LevelPath>& nextPath) {
    menuManager->removeCurrentMenu();
    KXResources::Shared().levelClosing();
    growthManager_->setIngameEnabled(false);
    const Ref<KXMap> map = CurrentMap();
    if (!map) {
        return;
    }
    prepareMushrooms();
    map->die();
    setCurrentMap(nullptr);
    // Has to come before levelProgress_->closingMap(), which forgets the path that is passed here.
    defaultGame().closingMap(currentPath(), nextPath);
    levelProgress_->closingMap();
    // A slowed or stopped game clock would otherwise carry over into the next level.
    TimeScaleManager::SetTimeScale(KXTimeLevel::Game, 1.0f);
    TimeScaleManager::SetTimeScale(KXTimeLevel::Tutorial, TimeScaleManager::MAX_TIME_SCALE);
}

void KXLevelContext::fetchLevelTemplate(const LoadRequest& request) {
    // The unloading is over, and nothing is unloaded again until the next level is asked for.
    keptForNextLevel_.clear();
    if (!request.path) {
        loadingALevel_ = false;
        return;
    }
    const KXMapData::LevelInfo* main = KXMapData::Shared()->tryGetLevel(*request.path);
    if (!main || request.path->subLevel >= std::ssize(main->subLevels)) {
        finishLoading(request, nullptr);
        return;
    }
    const KXMapData::BaseLevelInfo& level = KXMapData::Shared()->getLevelInfo(*request.path);
    if (!level.hasBundle()) {
        finishLoading(request, level.map());
        return;
    }
    // The bundle may take many frames. loadingALevel_ stays set meanwhile, so a second request is
    // refused rather than opening two levels.
    Norvak::AssetBundleManager::Shared()->loadAssetFromBundle<KXMap>(
        level.bundleName, level.editorAssetPath,
        bind([this, request](const Ref<KXMap>& loaded) { finishLoading(request, loaded); }),
        [](float progress) { KXMenuLoading::shared()->updateBarProgress(progress); });
}

void KXLevelContext::finishLoading(const LoadRequest& request, KXMap* levelTemplate) {
    const LevelPath& path = *request.path;
    if (!levelTemplate) {
        engine::log::error("the template of level {} cannot be found", path.ToString());
        // Cleared before the callbacks hear of the failure, so that they may ask for another load
        // at once.
        loadingALevel_ = false;
        request.refuse();
        return;
    }
    growthManager_->setIngameEnabled(true);
    growthManager_->setIsUiVisible(true);
    defaultGame().openingMap(path, request.oldPath);
    const bool coinsAllowed = KXMapData::Shared()->tryGetLevel(path)->canCollectCoin();

    const Ref<KXMap> map = engine::instantiate(*levelTemplate);
    setCurrentMap(map);
    initCurrentMap(path, request.reason, coinsAllowed, request.overrideMapCallbacks);
    request.beforeShowHud(map);
    if (!request.forceDontSave) {
        menuManager->ShowHud();
        menuManager->gameHud->setLevelPath(
            path, KXMap::showObjectives(request.reason) && map->ShowsObjectives());
        startRecording(path, request.checkpoint);
    }
    // Cleared last: a load asked for by a callback or listener during the steps above is refused,
    // which is why the progress manager's restore() waits a frame before it asks.
    loadingALevel_ = false;
}

void KXLevelContext::initCurrentMap(const std::optional<LevelPath>& path, OpeningReason reason,
                                    bool coinsAllowed, const MapCallback& overrideMapCallbacks) {
    KXMap& map = *CurrentMap();
    setMushroomGrowEnabled(true);
    if (overrideMapCallbacks) {
        overrideMapCallbacks(&map);
    } else {
        listenTo(map);
    }
    // Listeners are attached before this, so that events raised during init are heard. The
    // progress manager comes last because it may lay a saved state over the level that init set
    // up.
    map.init(path, reason, coinsAllowed);
    if (path) {
        progressData->levelOpened(*path);
    }
    levelProgress_->openingMap(path, map, reason);
}

void KXLevelContext::loadPathlessMap(KXMap& map) {
    setCurrentMap(&map);
    clearMemory();
    map.object().setActive(false);
    map.object().setActive(true);
    growthManager_->setIngameEnabled(true);
    initCurrentMap(std::nullopt, OpeningReason::OpenFromEditor, true, {});
    menuManager->ShowHud();
}

void KXLevelContext::reopenPathlessMap(int checkpoint) {
    // Without an original the flag is left as it was; otherwise exchange sets it and tells whether
    // a load was already running.
    if (!pathlessOriginal_ || std::exchange(loadingALevel_, true)) {
        return;
    }
    unloadCurrentMap(std::nullopt);
    const auto reopen = [this, checkpoint] {
        loadingALevel_ = false;
        loadPathlessMap(*engine::instantiate(pathlessOriginal_));
        // The map that stood at this checkpoint is gone, so the new copy is given the number once
        // it has been started.
        CurrentMap()->CurrentCheckpoint = checkpoint;
    };
    startRoutine(doActionDelayedByFrame(openLevelFrame - 1, bind(reopen)));
}

void KXLevelContext::clearMemory() {
    // What the caches hold counts as in use, so they are emptied first.
    emptyCaches();
    engine::unloadUnusedAssets();
}

void KXLevelContext::prepareMushrooms() {
    growthManager_->setUnactiveMushroomCount(idleMushroomCount,
                                             KXBaseControl::defaultMushroomRes());
}

void KXLevelContext::restartLevel(OpeningReason reason, bool silent) {
    levelProgress_->willRestartMap();
    if (currentPath()) {
        // From a sub-level, the restart goes back to the start of the level that it belongs to.
        menuManager->loadMapWithLoadingScreen(currentPath()->mainLevel(), false, reason, 0, {},
                                              silent);
    } else {
        reopenPathlessMap(0);
    }
}

void KXLevelContext::loadLastMapFromCheckpoint(int checkpoint, OpeningReason reason) {
    if (currentPath()) {
        // Unlike a restart, this reopens a sub-level as itself.
        menuManager->loadMapWithLoadingScreen(*currentPath(), false, reason, checkpoint, {}, true);
    } else {
        reopenPathlessMap(checkpoint);
    }
}

void KXLevelContext::returnToCheckpoint(OpeningReason reason) {
    levelProgress_->gotoLastCheckpoint(reason);
}

void KXLevelContext::loadMapFromNextCheckpoint(OpeningReason reason) {
    levelProgress_->gotoNextCheckpoint(reason);
}

void KXLevelContext::loadMapFromPreviousCheckpoint(OpeningReason reason) {
    levelProgress_->gotoPreviousCheckpoint(reason);
}

void KXLevelContext::loadMapNearCheckpoint(OpeningReason reason) {
    levelProgress_->loadMapNearCheckpoint(reason);
}

}  // namespace quillon
