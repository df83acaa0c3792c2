#include "characters/player/player.hpp"
#include "game/context/level_context.hpp"
#include "game/level/completion_info.hpp"
#include "game/level/game_state.hpp"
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
    state_ = PlayerState::completed;
    controls().setIngameEnabled(false);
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

    objectives->resetObjectiveProgresses();
    add(triggers::deaths, static_cast<float>(statistics->dieCount));
    add(triggers::finish, 1.0f);
    countUp(triggers::secrets, statistics->secretFound);
    add(triggers::hardCoins, statistics->hardCoinsFloatRepresentation());
    countUp(triggers::sublevels, engine::ceilToInt(statistics->numberOfCompletedSubLevels()));
    add(triggers::time, PassedTime());
    return progress;
}

KXMap::TotalCounts KXMap::findTotalCounts() const {
    return {statefulSource_.CoinCount()};
}

CoinData KXMap::currentCoinData() const {
    return CoinData(statefulSource_.coinsfuls);
}

std::shared_ptr<GameState> KXMap::State() const {
    return std::make_shared<GameState>(GameState{
        .states = statefulSource_.State(),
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

void KXMap::setState(const std::shared_ptr<GameState>& state) {
    if (!state) {
        return;
    }
    if (state->states) {
        statefulSource_.setState(*state->states);
        controls().setEnabledControls(state->enabledControls);
        startTime_ = engine::time::now() - state->timePassed;
        tutorialsAsked_ = state->tutorialsAsked;
        if (state->statistics) {
            statistics = std::make_shared<KXGameStatistics>(*state->statistics);
        }
    }
    lastChrStartPos = state->success ? state->chrPosForSuccess : state->chrPos;
    character->tr().setLocalPosition(engine::toVec3(lastChrStartPos + restoreLift));
}

void KXMap::releaseCamera() {
    KXCamera::Shared()->releaseTarget();
    cameraAreaManager_->setEnabled(false);
}

}  // namespace quillon
