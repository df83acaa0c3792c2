/*
 * Takes a finished level from its completion to the next screen. currentMap_completed writes the
 * run into the saved progress first, since the objective changes gathered there feed the
 * achievements and the end screen. A sublevel then waits and goes back to its parent, while a main
 * level waits and goes on to the game over menu or the map. The achievement evaluation sits in a
 * holder shared through evaluationAwaited_, so that evaluateAtTheEnd can still run it when the way
 * to the map has not.
 */
#include "engine/audio/audio.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/completion_info.hpp"
#include "game/level/game_state.hpp"
#include "game/social/achievement_handler.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/menu_manager.hpp"
#include "platform/social/achievements.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {

namespace {

// Seconds of game time.
constexpr float levelEndScreenDelay = 2.0f;
constexpr float subLevelEndDelay = 3.0f;
constexpr float backToMapDelay = 1.0f;

/// Null for a sublevel, and for a level without a path.
const KXMapData::LevelInfo* mainLevelInfo(const std::optional<LevelPath>& path) {
    // The path's own game is not consulted: world and level are looked up in the default game, and
    // an index outside its lists throws instead of giving null.
    return path && !path->isSubLevel()
               ? &KXMapData::Shared()->getLevelInfo(path->world, path->level)
               : nullptr;
}

/// The coins of this run: the main level's first, and then those of each sublevel.
std::vector<CoinData> coinsOfRun(const KXMap& map, const MapState* state,
                                 std::size_t subLevelCount) {
    // Slot 0 is the main level, so sublevel 2 goes to slot 3, and three sublevels need four slots.
    // A sublevel without a state keeps a default entry.
    std::vector<CoinData> coins(subLevelCount + 1);
    coins[0] = map.currentCoinData();
    if (state) {
        for (const auto& [index, inner] : state->subLevelStates) {
            if (const auto slot = static_cast<std::size_t>(index); inner && slot < subLevelCount) {
                coins[slot + 1] = inner->coinData;
            }
        }
    }
    return coins;
}

// The objective is met at the required count, while the limit handed on is the full total. The
// best counts as changed only when it grows: 12 after 12 leaves bestChanged false, 13 after 12
// sets it.
ObjectiveChange coinObjectiveChange(int collected, int total, int oldBest, int newBest) {
    const int required = KXLevelProgressData::MinRequiredCoinForObjective(total);
    NVLOObjective objective;
    objective.setDescriptionId(KXMap::COLLECT_COIN_OBJECTIVE_INDEX);
    objective.setIntValue(required);

    ObjectiveChange change(false, collected >= required, objective);
    change.newValue = static_cast<float>(collected);
    change.objectiveLimit = static_cast<float>(total);
    change.oldBest = static_cast<float>(oldBest);
    change.objectiveType = KXMap::COLLECT_COIN_OBJECTIVE_INDEX;
    change.bestChanged = newBest > oldBest;
    return change;
}

}  // namespace

void KXLevelContext::currentMap_completed(CompletitionInfo info) {
    growthManager_->setIngameEnabled(false);
    const KXMapData::LevelInfo* level = mainLevelInfo(currentPath());
    const bool wasCompleted = level && recordCompletion(*currentPath(), info);
    // From the finish on, there is nothing to resume: the map opens next, whenever the game ends.
    levelProgress_->levelFinished();
    finishRecording();
    setMushroomGrowEnabled(false);

    if (levelProgress_->isCurrentSubLevel()) {
        subLevelCompleted(info);
        return;
    }
    Callback<> evaluateAchievements;
    if (level) {
        // Once: where it waits for the way to the map, a game ended first makes it as it ends
        // (see `evaluateAtTheEnd`), so that a quit right after the finish loses none of it.
        const auto once =
            std::make_shared<Callback<>>([path = *currentPath(), changes = info.objectiveChanges,
                                          deaths = info.map->statistics->dieCount] {
                KXAchievementHandler::handleSocialForGameCompletition(path, changes, deaths);
            });
        evaluationAwaited_ = once;
        evaluateAchievements = [once] { std::exchange(*once, {})(); };
    }
    const bool hasEndScreen = level && level->hasGameOverMenu();
    // Boss and cinematic levels keep the evaluation for later, when goFromGameToMap receives it.
    // With an end screen it runs now, and the callback captured below is empty.
    if (hasEndScreen) {
        std::exchange(evaluateAchievements, nullptr)();
    }
    syncWithCloud();

    const float delay = hasEndScreen ? levelEndScreenDelay : backToMapDelay;
    // The closure holds copies, as this call may have returned when the delay ends. An ordinary
    // level waits 2 seconds, a boss level 1, and dontAddFinishDelay makes it 0.
    afterDelayInThisLevel(info.dontAddFinishDelay ? 0.0f : delay,
                          bind([this, info, wasCompleted, evaluateAchievements] {
                              leaveCompletedLevel(info, wasCompleted, evaluateAchievements);
                          }));
}

// The member is taken out first, so a second call finds null and does nothing. An empty callback
// inside the holder means that the evaluation has already run on the way to the map.
void KXLevelContext::evaluateAtTheEnd() {
    const std::shared_ptr<Callback<>> awaited = std::exchange(evaluationAwaited_, nullptr);
    if (!awaited || !*awaited) {
        return;
    }
    std::exchange(*awaited, {})();
    // What the services make of it reaches their records in passes of the main queue, which no
    // frame runs any more: two, as a report may pass through one on its way.
    for (int pass = 0; pass < 2; ++pass) {
        Norvak::Threading::EventQueue::MainEventQueue().TriggerEvents();
    }
}

void KXLevelContext::subLevelCompleted(const CompletitionInfo& info) {
    const KXMap& map = *info.map;
    if (info.finishArgs == KXMap::FinishArgs::Dance) {
        menuManager->lockCameraToTarget(engine::toVec3(map.ExitPoint()));
    }
    if (levelProgress_->isCurrentLevelDreamworld() &&
        map.statistics->coinsCollected >= map.findTotalCounts().coinCount) {
        KXAchievementHandler::countToward(achievementIds::dreamEmptied);
    }
    syncWithCloud();
    afterDelayInThisLevel(info.dontAddFinishDelay ? 0.0f : subLevelEndDelay,
                          bind([this] { levelProgress_->exitFromSubLevel(true, true); }));
}

// Expects the path of a main level, as its info is dereferenced, and answers whether the level was
// completed before this run. Besides saving, it appends the coin objective to `info`, for the
// caller to pass on.
bool KXLevelContext::recordCompletion(const LevelPath& path, CompletitionInfo& info) {
    const KXMapData::LevelInfo& level = *mainLevelInfo(path);
    const std::shared_ptr<const quillon::LevelProgress> before = progressData->Item(path);
    std::vector<CoinData> coins =
        coinsOfRun(*info.map, levelProgress_->CurrentMapState().get(), level.subLevels.size());
    // The lists can differ in length, so only the slots that both have are merged: with 4 from
    // this run and 2 saved, slots 0 and 1.
    for (std::size_t i = 0; i < std::min(coins.size(), before->coinDatas.size()); ++i) {
        coins[i].tryMerge(before->coinDatas[i]);
    }

    // A fresh record leaves `before` as it was, so that its coin count and completed flag can
    // still be compared and returned below.
    const auto record = std::make_shared<quillon::LevelProgress>();
    record->completed = true;
    record->setCoinDatas(std::move(coins));
    progressData->setItem(path, record);
    if (record->collectedCoinCount != before->collectedCoinCount) {
        characterProgress()->setDirty();
    }

    info.objectiveChanges.push_back(coinObjectiveChange(
        info.map->statistics->numberOfCollectedCoinsIncludingConnectedLevels(), level.coinCount,
        before->collectedCoinCount, record->collectedCoinCount));
    levelProgress_->submitObjectives(path, info);
    return before->completed;
}

void KXLevelContext::leaveCompletedLevel(const CompletitionInfo& info, bool wasCompleted,
                                         Callback<> evaluateAchievements) {
    using Completion = KXMenuManager::LevelCompletition;
    // Leaves without running evaluateAchievements, so one that is still pending stays in
    // evaluationAwaited_ for evaluateAtTheEnd.
    if (initModifiers.levelFinishBehaviour == KXScenerioManager::LevelFinishBehaviour::DoNothing) {
        return;
    }
    const KXMapData::LevelInfo* level = mainLevelInfo(currentPath());
    // The jump needs both a target, with a game of 0 or more, and the JumpsToMainMenu bit. With
    // only one of them, the current path is passed on.
    const bool jumpsToTitle = level && level->hasJumpLevel() && level->JumpsToMainMenu();
    levelProgress_->willGoFromGameToMenu(jumpsToTitle ? level->jumpToLevel : currentPath());

    const Completion completion = wasCompleted ? Completion::Completed : Completion::NewlyCompleted;
    if (level && level->hasGameOverMenu()) {
        menuManager->showGamOverMenu(*currentPath(), info.objectiveChanges, completion);
    } else {
        menuManager->goFromGameToMap(completion, std::move(evaluateAchievements));
        engine::audio::postEvent(gameValues_->effectBossVictoryVoice, KXCamera::Shared()->object());
    }
}

}  // namespace quillon
