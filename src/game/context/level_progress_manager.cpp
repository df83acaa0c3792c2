/*
 * Keeps the progress made inside the level being played and saves it at checkpoints. mapState_
 * holds the state of the open level, linked by parentState to the levels above a sub-level; a
 * level without a path uses staticStateForTest_ instead and writes nothing. Reaching a checkpoint
 * takes the map's state and queues a save, whose outcome decides how the lanterns look. To go to a
 * checkpoint the level is loaded again, and openingMap lays the state over the fresh map. map_ and
 * curentPath_ are set by openingMap and cleared by closingMap.
 */
#include "game/context/level_progress_manager.hpp"

#include "game/context/level_context.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/completion_info.hpp"
#include "game/level/game_state.hpp"
#include "game/save/mid_level_save.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {
namespace {

// An opening for any other reason starts afresh and drops mapState_, so a new reason that should
// keep the player's progress has to be added here.
bool restoresState(OpeningReason reason) {
    return reason == OpeningReason::EnteringSubLevel || reason == OpeningReason::ExitingSubLevel ||
           reason == OpeningReason::LifeLost || reason == OpeningReason::GoToCheckpointFromEditor;
}

/// On the desktop, analytics events go to the log.
void sendAnalytics(const std::string& event) {
    if (KXGameValues::Shared()->analyticsEnabled()) {
        engine::log::info("analytics: {}", event);
    }
}

std::string analyticsParameter(const ObjectiveChange& change) {
    switch (change.objectiveType) {
        case KXMap::HARD_COIN_OBJECTIVE_INDEX:
            return fmt::format(" objective_coin={:d}", change.newAchieved);
        case KXMap::DREAM_WORLD_OBJECTIVE_INDEX:
            return fmt::format(" dream_world={:d}", change.newAchieved);
        case KXMap::TIME_OBJECTIVE_INDEX:
            return fmt::format(" time={}", change.newValue);
        case KXMap::COLLECT_COIN_OBJECTIVE_INDEX:
            return fmt::format(" coin_count={}", change.newValue);
        default:
            return {};
    }
}

}  // namespace

void MapState::setUnsafeTraversal() {
    // The parents are marked too, so the mark is still there once the sub-level has been left.
    for (MapState* state = this; state; state = state->parentState.get()) {
        state->Unsafe = true;
    }
}

KXLevelProgressManager::KXLevelProgressManager(const std::string& folder, bool useLocalStorage,
                                               bool dontUseCloud) {
    KXPersistentLevelStateManager::construct(
        folder, bind([this](KXPersistentLevelStateManager& store) { persistentState_ = store; }),
        useLocalStorage,
        dontUseCloud || Norvak::Storage::DataList::LocalPersistentStorageAvailable());
    sendAnalytics("game start");
}

KXPersistentLevelStateManager& KXLevelProgressManager::PersistentState() const {
    return *persistentState_;
}

bool KXLevelProgressManager::isCurrentLevelDreamworld() const {
    return isCurrentSubLevel() &&
           map_->dieBehaiourIfSublevel == KXMap::SublevelDieBehaviour::AskForRetry;
}

void KXLevelProgressManager::openingMap(const std::optional<LevelPath>& path, KXMap& map,
                                        OpeningReason reason) {
    submitLevelStart(path);
    // Opening counts like a checkpoint here, so a lantern touched within MIN_CHECKPOINT_DELAY of
    // the start is passed over.
    lastCheckpointTime_ = engine::time::now();
    map_ = map;
    curentPath_ = path;
    finished_ = false;
    // Applied whatever the reason, as loadPathlessMap opens with OpenFromEditor each time, which
    // restoresState() turns down.
    if (!path && staticStateForTest_) {
        map.setState(staticStateForTest_->currentLevelState);
    }
    if (!restoresState(reason)) {
        mapState_.reset();
    } else if (mapState_) {
        restore(map, reason);
    }
}

void KXLevelProgressManager::restore(KXMap& map, OpeningReason reason) {
    // What does not fit is refused before anything is applied, so that the level starts as a
    // fresh one rather than half restored.
    const std::shared_ptr<GameState>& saved = mapState_->currentLevelState;
    // Stays empty when the state fits but applying it fails, which is how the steps below tell
    // that case from a misfit.
    std::string why;
    if (saved && saved->states) {
        why = map.whyStatesMisfit(*saved->states);
    }
    if (why.empty() && engine::guarded(&map, [&] {
            map.setState(saved,
                         mapState_->replay ? KXMap::Restore::AsReplay : KXMap::Restore::AsLeft);
            map.CurrentCheckpoint = mapState_->checkpoint;
        })) {
        // Lit only once a save that holds them has landed.
        showUnsaved(map, mapState_->unsavedCheckpoints);
        return;
    }
    mapState_.reset();
    if (persistentState_) {
        persistentState_->refuseSavedData(why.empty() ? "it failed while it was applied" : why);
    }
    if (why.empty()) {
        // Part of it is in the level by now: the level opens again afresh once this load is over,
        // and as the save is gone, only once.
        KXLevelContext& context = *KXLevelContext::Shared();
        // loadMap would refuse now, as finishLoading has not cleared its flag yet. The path is
        // copied because closingMap() resets curentPath_.
        context.startRoutine(context.doActionDelayedByFrame(
            0, [path = curentPath_, reason] { KXLevelContext::Shared()->loadMap(path, reason); }));
    }
}

void KXLevelProgressManager::closingMap() {
    map_ = nullptr;
    curentPath_.reset();
}

KXLevelProgressManager::SavedLevel KXLevelProgressManager::prepareForOpeningSavedLevel() {
    // No save gives an empty answer. A save without a state, or of a level whose resources are not
    // ready, gives the path alone and leaves mapState_ as it is.
    const std::shared_ptr<MidLevelSave> saved = persistentState_->getSavedData();
    if (!saved || !saved->path) {
        return {};
    }
    if (!saved->state ||
        !KXLevelContext::Shared()->areResourcesReadyForLevel(*saved->path, false)) {
        return {saved->path, nullptr};
    }
    // Waits here for openingMap, which applies it only if the level is then opened for a reason
    // that restoresState() accepts.
    mapState_ = saved->state;
    return {saved->path, mapState_};
}

bool KXLevelProgressManager::checkpointReached(KXMapCheckpoint* checkpoint,
                                               Callback<void(bool)> shown) {
    if (checkpoint && engine::time::now() < lastCheckpointTime_ + MIN_CHECKPOINT_DELAY) {
        return false;
    }
    lastCheckpointTime_ = engine::time::now();
    std::optional<int> own;
    if (checkpoint) {
        // A lantern lit before stays lit, as the save that lit it stands. A level without a path
        // writes nothing, so there is nothing to wait for.
        if (!curentPath_ || checkpoint->lit()) {
            checkpoint->setAchieved(true);
        } else {
            checkpoint->setAchievedUnseen();
            own = checkpoint->index;
        }
        submitLevelStart(curentPath_);
    }
    if (!curentPath_) {
        // saveCurrentMapState() does not call back for a level without a path, so the answer is
        // given here.
        shown(true);
    }
    // Told only while its level is still up: a save that lands late may land in another.
    saveCurrentMapState(map_->CurrentCheckpoint, bind([this, map = map_, shown](bool saved) {
                            if (map_ == map) {
                                shown(saved);
                            }
                        }),
                        own);
    return true;
}

void KXLevelProgressManager::saveCurrentMapState(int checkpoint, Callback<void(bool)> written,
                                                 std::optional<int> lantern) {
    // A reference to the member itself, so that a state made below is kept for the next save and
    // for reopening.
    std::shared_ptr<MapState>& state = curentPath_ ? mapState_ : staticStateForTest_;
    if (!state) {
        state = std::make_shared<MapState>();
    }
    state->checkpoint = checkpoint;
    state->currentLevelState = map_->State();
    if (curentPath_) {
        saveCustomState(state, *curentPath_, std::move(written), lantern);
    }
}

void KXLevelProgressManager::saveCustomState(std::shared_ptr<MapState> state, const LevelPath& path,
                                             Callback<void(bool)> written,
                                             std::optional<int> lantern) {
    // A save queued after the finish would bring back the progress that levelFinished() cleared.
    // `written` is not called in this case.
    if (finished_) {
        return;
    }
    if (lantern) {
        state->unsavedCheckpoints.insert(*lantern);
    }
    // What this save holds: the lanterns of its level and of those above it that no save which
    // landed held. Outcomes come in the order the saves were queued.
    std::vector<std::set<int>> covered;
    for (const MapState* each = state.get(); each; each = each->parentState.get()) {
        // Copies, so that lanterns reached while this save is under way stay unsaved when it
        // lands. Say lantern 1 queues a save with {1}, and lantern 2 then one with {1, 2}. If the
        // first lands, {2} remains; if it fails and the second lands, both are erased.
        covered.push_back(each->unsavedCheckpoints);
    }
    const auto heard = [this, state, covered, lantern, written](bool saved) {
        const bool shows = state == mapState_ && map_;
        if (saved) {
            auto lanterns = covered.begin();
            // Walks the same chain as the loop that filled `covered`, so entry 0 belongs to this
            // level and entry 1 to its parent. The chain must not grow while a save is under way,
            // or `lanterns` would run past the end.
            for (MapState* each = state.get(); each; each = each->parentState.get(), ++lanterns) {
                for (const int index : *lanterns) {
                    each->unsavedCheckpoints.erase(index);
                }
            }
            if (shows) {
                showSaved(*map_, covered.front());
            }
        } else if (lantern && shows && state->unsavedCheckpoints.contains(*lantern)) {
            showUnsaved(*map_, {*lantern});
        }
        written(saved);
    };
    persistentState_->saveGameState(state, path, bind(heard));
}

void KXLevelProgressManager::showSaved(KXMap& map, const std::set<int>& lanterns) {
    for (const Ref<KXMapCheckpoint>& checkpoint : map.checkpoints) {
        if (lanterns.contains(checkpoint->index) && checkpoint->achieved() && !checkpoint->lit()) {
            checkpoint->showSaved();
        }
    }
}

void KXLevelProgressManager::showUnsaved(KXMap& map, const std::set<int>& lanterns) {
    for (const Ref<KXMapCheckpoint>& checkpoint : map.checkpoints) {
        if (lanterns.contains(checkpoint->index) && checkpoint->lit()) {
            checkpoint->showUnsaved();
        }
    }
}

void KXLevelProgressManager::requestModifyingState(const Callback<bool(GameState*)>& modify) {
    if (isCurrentSubLevel()) {
        return;
    }
    const std::shared_ptr<MapState>& state = curentPath_ ? mapState_ : staticStateForTest_;
    if (modify(state ? state->currentLevelState.get() : nullptr) && curentPath_) {
        saveCustomState(state, *curentPath_);
    }
}

void KXLevelProgressManager::willRestartMap() {
    staticStateForTest_.reset();
    willGoFromGameToMenu(std::nullopt);
}

void KXLevelProgressManager::willGoFromGameToMenu(const std::optional<LevelPath>& path) {
    // A given path wins over the open level. Clearing goes by the main level, so leaving from a
    // sub-level drops the progress of the level around it too.
    if (const std::optional<LevelPath>& left = path ? path : curentPath_) {
        persistentState_->clearGameState(left->mainLevel());
    }
}

void KXLevelProgressManager::levelFinished() {
    if (curentPath_ && !curentPath_->isSubLevel()) {
        willGoFromGameToMenu(std::nullopt);
        // Blocks further saves until openingMap() clears it. Finishing a sub-level does not get
        // here, as the level around it goes on.
        finished_ = true;
    }
}

void KXLevelProgressManager::gotoLastCheckpoint(OpeningReason reason) {
    KXLevelContext::Shared()->loadLastMapFromCheckpoint(map_ ? map_->CurrentCheckpoint : 0, reason);
}

void KXLevelProgressManager::gotoNextCheckpoint(OpeningReason reason) {
    const int last = static_cast<int>(map_->checkpoints.size());
    // Number 0 is the start, and checkpoint 1 stands at index 0 of the list. With 3 checkpoints,
    // next from 3 gives min(4, 3) = 3 and reopens the last; previous from 0 gives max(-1, 0) = 0.
    gotoCheckpoint(std::min(map_->CurrentCheckpoint + 1, last), reason);
}

void KXLevelProgressManager::gotoPreviousCheckpoint(OpeningReason reason) {
    gotoCheckpoint(std::max(map_->CurrentCheckpoint - 1, 0), reason);
}

void KXLevelProgressManager::gotoCheckpoint(int number, OpeningReason reason) {
    map_->lastChrStartPos = number > 0
                                ? map_->checkpoints.at(static_cast<std::size_t>(number - 1))->Pos2()
                                : map_->ballSpawn;
    saveCurrentMapState(number);
    gotoLastCheckpoint(reason);
}

void KXLevelProgressManager::loadMapNearCheckpoint(OpeningReason reason) {
    map_->lastChrStartPos = map_->ExitPoint() + nearExitOffset;
    saveCurrentMapState(static_cast<int>(map_->checkpoints.size()));
    gotoLastCheckpoint(reason);
}

void KXLevelProgressManager::submitLevelStart(const std::optional<LevelPath>& path) const {
    if (path) {
        sendAnalytics("level start " + levelId(*path));
    }
}

void KXLevelProgressManager::submitObjectives(const LevelPath& path,
                                              const CompletitionInfo& completion) const {
    // Each parameter brings its own leading space. For world 2, level 5 and a coin count of 45,
    // the event reads "level complete 2_5 coin_count=45".
    std::string event = "level complete " + levelId(path);
    for (const ObjectiveChange& change : completion.objectiveChanges) {
        event += analyticsParameter(change);
    }
    sendAnalytics(event);
}

std::string KXLevelProgressManager::levelId(const LevelPath& path) {
    // The sub-level is left out, so the start of a sub-level is logged under its main level.
    return fmt::format("{}_{}", path.world, path.level);
}

}  // namespace quillon
