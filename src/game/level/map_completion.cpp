/*
 * Ends a run, and carries a level's progress into and out of a `GameState`. `finishLevel` turns
 * the run's statistics into objective progress and passes the result to the listeners of
 * `completed`. `State` packs the modifiers' states, the cues and the hero's start positions into
 * one snapshot, which `setState` puts back on a level that `init` has already started. Both count
 * on the same layout, the modifiers' states first and then one entry for the cues, and
 * `whyStatesMisfit` tests a saved list against it.
 */
#include "characters/player/player.hpp"
#include "foundation/actions/settling.hpp"
#include "game/context/level_context.hpp"
#include "game/level/completion_info.hpp"
#include "game/level/game_state.hpp"
#include "game/save/mid_level_save.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera_area_manager.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "level_objects/tutorials/freeze_character.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {
namespace {

constexpr float finishFreezeTime = 0.7f;
/// Keeps a restored hero from starting inside the ground.
constexpr Vec2 restoreLift{0.0f, 0.1f};

KXBaseControl& controls() {
    return *KXLevelContext::Shared()->GrowthManager();
}

}  // namespace

void KXMap::finishLevel(FinishArgs how) {
    if (!isOnPlayMode()) {
        return;
    }
    // Leaving play mode comes first: a second arrival, or a death while the hero dances, then
    // meets the play-mode test and changes nothing.
    state_ = PlayerState::completed;
    controls().setIngameEnabled(false);
    // `Imediate` and `DontTouchCharacter` leave the hero as he is; `Imediate` also reaches the
    // listeners as a flag in the info.
    if (how == FinishArgs::Dance) {
        character->character().interruptByPriority(character->dieAnimPriority);
        freezeCharacter(*character, finishFreezeTime);
        character->won(false);
    } else if (how == FinishArgs::Freeze) {
        freezeCharacter(*character, finishFreezeTime);
    }

    CompletitionInfo info{this, how == FinishArgs::Imediate, how, {}};
    NVLOProgressData& progress = refreshObjectiveProgresses();
    if (path_ && !objectives->objectives.empty()) {
        info.objectiveChanges = objectives->levelCompleted(progress, path_->uniqueId());
    }
    releaseCamera();
    completed(info);
}

// Counts as if the level were finished at this moment, with the time passed so far.
NVLOProgressData& KXMap::refreshObjectiveProgresses() {
    namespace triggers = objective_triggers;
    NVLOProgressData& progress = *KXLevelContext::Shared()->objectiveProgressData;
    const auto add = [&](int trigger, float amount) {
        objectives->increaseObjectiveProgressBy(trigger, amount, progress);
    };
    // An objective that asks for an exact count must see each number on the way.
    const auto countUp = [&](int trigger, int count) {
        for (int i = 0; i < count; ++i) {
            add(trigger, 1.0f);
        }
    };

    // What follows adds to the progress, so without this reset a second call in the same run would
    // count the deaths and secrets again.
    objectives->resetObjectiveProgresses();
    add(triggers::deaths, static_cast<float>(statistics->dieCount));
    add(triggers::finish, 1.0f);
    countUp(triggers::secrets, statistics->secretFound);
    add(triggers::hardCoins, statistics->hardCoinsFloatRepresentation());
    // Rounded up, so a part counts as a whole step: 1.5 completed sublevels report two.
    countUp(triggers::sublevels, engine::ceilToInt(statistics->numberOfCompletedSubLevels()));
    add(triggers::time, PassedTime());
    return progress;
}

KXMap::TotalCounts KXMap::findTotalCounts() const {
    return {statefulSource_.CoinCount()};
}

// Built from the same `coinsfuls` list that `applySavedCoins` later applies it to, so the order of
// that list has to stay the same between the two.
CoinData KXMap::currentCoinData() const {
    return CoinData(statefulSource_.coinsfuls);
}

namespace {

/// The counters of a sublevel that is played again keep their authored values.
SavedState::List forReplay(SavedState::List states) {
    // Works on its own copy and goes into nested lists: {true, 3.0, {2.0, true}} becomes {true,
    // empty, {empty, true}}. What was taken stays taken, and the length and order still match the
    // modifiers.
    for (SavedState& each : states) {
        if (std::holds_alternative<float>(each.value)) {
            each = {};
        } else if (auto* inner = std::get_if<SavedState::List>(&each.value)) {
            *inner = forReplay(std::move(*inner));
        }
    }
    return states;
}

}  // namespace

std::shared_ptr<GameState> KXMap::State() const {
    SavedState::List states = statefulSource_.State();
    // The cues share one entry at the end. With 5 stateful modifiers and 2 cues the list has 6
    // entries, the last holding two bools; without cues it has 5.
    if (!onceOnly_.empty()) {
        std::vector<bool> cues;
        for (const Ref<KXOnceOnlyCue>& each : onceOnly_) {
            cues.push_back(each->cueCame());
        }
        states.push_back({std::move(cues)});
    }
    // The statistics are copied, so the snapshot stays as it is while the run goes on. The hero's
    // position is his last start position, not where he stands now.
    return std::make_shared<GameState>(GameState{
        .states = std::move(states),
        .enabledControls = controls().enabledControls(),
        .coinData = currentCoinData(),
        .chrPos = lastChrStartPos,
        .chrPosForSuccess = lastChrStartPosForSuccess_,
        .dreamGatePos = lastDreamGatePos_,
        .timePassed = PassedTime(),
        .statistics = std::make_shared<KXGameStatistics>(*statistics),
        .tutorialsAsked = tutorialsAsked_,
    });
}

void KXMap::setState(const std::shared_ptr<GameState>& state, Restore how) {
    if (!state) {
        return;
    }
    if (state->states) {
        // Behind the curtain: what the states and cues set going is at its end before anyone
        // sees or hears it.
        const Settling settling;
        // The guard above lasts to the end of this block, so it also covers the cues given again
        // below.
        const SavedState::List& states = *state->states;
        statefulSource_.setState(how == Restore::AsReplay ? forReplay(states) : states);
        controls().setEnabledControls(state->enabledControls);
        // Moves the start into the past so that `PassedTime` carries on: at time 100 with 30
        // already played, the start becomes 70.
        startTime_ = engine::time::now() - state->timePassed;
        tutorialsAsked_ = state->tutorialsAsked;
        if (state->statistics) {
            statistics = std::make_shared<KXGameStatistics>(*state->statistics);
        }
        statefulSource_.passOnRestored();
        if (how == Restore::AsLeft) {
            giveCuesAgain(states);
        }
    }
    // Both positions come from `blurpedForLevel` when the hero left through a gate; `success`
    // picks which one he returns to.
    lastChrStartPos = state->success ? state->chrPosForSuccess : state->chrPos;
    // The lift goes to the hero but not into `lastChrStartPos`, so saving and restoring again and
    // again does not raise him a little each time.
    character->tr().setLocalPosition(engine::toVec3(lastChrStartPos + restoreLift));
    putBackSteps_ = 2;
}

void KXMap::giveCuesAgain(const SavedState::List& states) const {
    // The modifiers' states fill the places before this one, so their number is the index of the
    // cue entry.
    const std::size_t at = statefulSource_.statefuls.size();
    const auto* cues =
        at < states.size() ? std::get_if<std::vector<bool>>(&states[at].value) : nullptr;
    if (!cues || cues->size() != onceOnly_.size()) {
        return;  // Saved before cues were kept.
    }
    for (std::size_t i = 0; i < onceOnly_.size(); ++i) {
        if ((*cues)[i]) {
            onceOnly_[i]->giveAgain();
        }
    }
}

std::string KXMap::whyStatesMisfit(const SavedState::List& saved) const {
    if (std::string why = quillon::whyStatesMisfit(saved, statefulSource_.State()); !why.empty()) {
        return why;
    }
    const std::size_t at = statefulSource_.statefuls.size();
    // A list with exactly `at` entries has no cue entry and is accepted. Leaving here also keeps
    // `saved[at]` from reading past the end of such a list.
    if (onceOnly_.empty() || saved.size() == at) {
        return {};
    }
    const auto* cues = std::get_if<std::vector<bool>>(&saved[at].value);
    if (!cues || cues->size() != onceOnly_.size()) {
        return fmt::format("state {} of the level does not hold its {} once-only cues", at,
                           onceOnly_.size());
    }
    return {};
}

// Undoes the target set by `initCamera` and switches the camera areas off with it. Winning and
// dying both come through here.
void KXMap::releaseCamera() {
    KXCamera::Shared()->releaseTarget();
    cameraAreaManager_->setEnabled(false);
}

}  // namespace quillon
