/*
 * Moves the player between a main level and its sublevels. Entering saves the main level and puts
 * a new state on top of it, linked by `parentState`; leaving steps back to that parent and reopens
 * the main level at its checkpoint. A completed sublevel first writes its result into the parent
 * state, and its statistics are joined to the main level's run once that level is open.
 */
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {
namespace {

constexpr float dreamBadgeDelay = 1.5f;

/// `whenOpen` is left out when the load is refused.
void openSilently(const LevelPath& path, int checkpoint, Callback<void(KXMap&)> whenOpen) {
    const auto beforeShowHud = [whenOpen](const Ref<KXMap>& map) {
        if (map) {
            whenOpen(*map);
        }
    };
    KXLevelContext::Shared()->menuManager->loadMapWithLoadingScreen(
        path, false, OpeningReason::EnteringSubLevel, checkpoint, beforeShowHud, true);
}

void openSubLevel(const LevelPath& path, std::shared_ptr<KXGameStatistics> outerRun, bool counts) {
    // The statistics are linked in the callback because they belong to the newly opened level,
    // which does not exist before then. The outer run is captured by shared pointer, so it
    // outlives the main level that is closed.
    openSilently(path, 0, [outerRun, counts](KXMap& map) {
        map.statistics->parentStatistics = outerRun;
        map.statistics->breaksDreamworldAchievement = counts;
    });
}

}  // namespace

bool KXLevelProgressManager::enterSubLevel(int subLevel, bool breaksDreamworldAchievement) {
    if (!curentPath_) {
        return false;
    }
    // The save must come before the exchange below: it brings the main level's state up to date
    // while `mapState_` still is that state, and the return resumes from it.
    saveCurrentMapState(map_->CurrentCheckpoint);
    const std::shared_ptr<MapState> outer = std::exchange(mapState_, std::make_shared<MapState>());
    mapState_->parentState = outer;
    mapState_->Unsafe = outer->Unsafe;
    if (const auto visited = outer->subLevelStates.find(subLevel);
        visited != outer->subLevelStates.end()) {
        // The pointer is shared with the outer state, not copied, so both refer to the same
        // GameState.
        mapState_->currentLevelState = visited->second;
        mapState_->replay = true;
    }
    openSubLevel(curentPath_->withSubLevel(subLevel), map_->statistics,
                 breaksDreamworldAchievement);
    return true;
}

void KXLevelProgressManager::exitFromSubLevel(bool completed, bool playersChoice) {
    if (completed) {
        completeSubLevel();
    } else {
        failSubLevel(playersChoice);
    }
}

void KXLevelProgressManager::failSubLevel(bool playersChoice) {
    using Behaviour = KXMap::SublevelDieBehaviour;
    // An exit by the player's own choice skips the question under AskForRetry, but under Retry the
    // sublevel opens again even then. A behaviour not named here does nothing.
    const Behaviour behaviour = map_->dieBehaiourIfSublevel;
    if (behaviour == Behaviour::Retry) {
        retrySubLevel();
    } else if (behaviour == Behaviour::Exit ||
               (behaviour == Behaviour::AskForRetry && playersChoice)) {
        returnToMainLevel({});
    } else if (behaviour == Behaviour::AskForRetry) {
        KXPopup::showDialog(localized("dream_world/retry_question"),
                            {localized("dream_world/retry_question_yes"),
                             localized("dream_world/retry_question_no")},
                            map_->bind([this](int option) {
                                // Option 0 is the first answer, yes; every other value leads back
                                // to the main level.
                                option == 0 ? retrySubLevel() : returnToMainLevel({});
                            }),
                            true);
    }
}

void KXLevelProgressManager::retrySubLevel() {
    const KXGameStatistics& failedRun = *map_->statistics;
    // The outer run and the achievement flag are handed on from the failed run, so a retry still
    // belongs to the same main level run.
    openSubLevel(*curentPath_, failedRun.parentStatistics, failedRun.breaksDreamworldAchievement);
}

void KXLevelProgressManager::completeSubLevel() {
    const std::shared_ptr<MapState> outer = mapState_ ? mapState_->parentState : nullptr;
    if (!outer || !outer->currentLevelState) {
        // The sublevel was opened by itself, so there is no run to add it to.
        returnToMainLevel({});
        return;
    }
    const int subLevel = curentPath_->subLevel;
    // What the return needs is taken out now, because returnToMainLevel() replaces both
    // `mapState_` and the open level. The success mark and the sublevel's state go into the outer
    // state first, as the main level is reopened from it.
    const std::shared_ptr<KXGameStatistics> innerRun = map_->statistics;
    const Vec3 gate = engine::toVec3(outer->currentLevelState->dreamGatePos);
    outer->currentLevelState->success = true;
    outer->subLevelStates[subLevel] = map_->State();
    innerRun->succeed = true;

    returnToMainLevel(bind([this, subLevel, innerRun, gate](KXMap& main) {
        main.statistics->subLevelSatistics()[subLevel] = innerRun;
        innerRun->parentStatistics = main.statistics;
        // The save made on entering does not hold the completed sublevel, so the main level is
        // saved again once it is open.
        saveCurrentMapState(main.CurrentCheckpoint);
        if (innerRun->breaksDreamworldAchievement) {
            main.addAction(dreamBadgeDelay, {},
                           main.bind([&main, gate] { main.showDreamBadge(gate); }));
        }
    }));
}

void KXLevelProgressManager::returnToMainLevel(Callback<void(KXMap&)> whenOpen) {
    // The step up comes before the load, so that the checkpoint read below is the main level's. A
    // sublevel opened by itself has no parent: the state becomes null and the main level opens at
    // checkpoint 0.
    mapState_ = mapState_ ? mapState_->parentState : nullptr;
    openSilently(curentPath_->mainLevel(), mapState_ ? mapState_->checkpoint : 0,
                 std::move(whenOpen));
}

}  // namespace quillon
