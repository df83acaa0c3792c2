/*
 * Fills the objective rows of the pause menu from the current run and the saved progress. The
 * shared prepare finds the row's own objective in the level, gathers an objectiveInfo with the
 * help of objectiveId and currentValue, and hands it to prepareForObjective, where each kind of
 * row sets its badges and texts. The coin row replaces prepare, because its requirement is worked
 * out from the level's coin count and not looked up in the list of objectives.
 */
#include "hud/in_level/pause_rows.hpp"

#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "menus/menu_manager.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {

void KXPauseObjective::prepare(KXMap& map, const LevelPath& path,
                               const KXMapData::LevelInfo& level) {
    const std::vector<NVLOObjective>& objectives = level.objectives->objectives;
    const auto own = std::ranges::find(objectives, objectiveId(), &NVLOObjective::descriptionId);
    object().setActive(own != objectives.end());
    if (own == objectives.end()) {
        return;
    }
    NVLOProgressData& saved = *KXLevelContext::Shared()->objectiveProgressData;
    objectiveInfo info{.total = own->floatValue(), .current = currentValue(map)};
    // Saved completion is looked up by the objective's position in the level's list, such as 2 for
    // the third entry. Reordering that list therefore changes which saved result a row reads.
    info.oldCompleted =
        saved.isCompleted(path.uniqueId(), static_cast<int>(own - objectives.begin()), info.best);
    // The comparison belongs to the kind of objective, so this code does not assume that a larger
    // value is the better one.
    info.completed = saved.kind(objectiveId()).Compare(info.current, info.total);
    prepareForObjective(info);
}

void KXPauseObjective::write(const Texts& texts, const std::string& text) {
    for (const Ref<engine::ui::Text>& each : texts) {
        each->text = text;
    }
}

void KXPauseCoin::describe(engine::TypeBuilder<KXPauseCoin>& type) {
    type.field("fillerTopPos", &KXPauseCoin::fillerTopPos)
        .field("fillerBottomPos", &KXPauseCoin::fillerBottomPos)
        .field("fullBadge", &KXPauseCoin::fullBadge)
        .field("halfBadge", &KXPauseCoin::halfBadge)
        .field("fillImage", &KXPauseCoin::fillImage)
        .field("currentCoinText", &KXPauseCoin::currentCoinText)
        .field("totalCoinText", &KXPauseCoin::totalCoinText);
}
ENGINE_REGISTER(KXPauseCoin);

void KXPauseCoin::prepare(KXMap& map, const LevelPath& path, const KXMapData::LevelInfo& level) {
    const auto required =
        static_cast<float>(KXLevelProgressData::MinRequiredCoinForObjective(level.coinCount));
    const auto stored =
        static_cast<float>(KXLevelContext::Shared()->progressData->Item(path)->collectedCoinCount);
    const float current = currentValue(map);
    // With 50 required, 40 stored and 25 in this run, best is 40 and neither flag is set: the
    // badge fills according to 40 while the text shows 25.
    prepareForObjective({.total = required,
                         .current = current,
                         .completed = current >= required,
                         .best = std::max(stored, current),
                         .oldCompleted = stored >= required});
}

void KXPauseCoin::prepareForObjective(const objectiveInfo& info) {
    const int total = engine::roundToInt(info.total);
    // A badge from an earlier run stays on show even when this run has not reached the requirement
    // yet.
    const bool earned = info.completed || info.oldCompleted;
    fullBadge->object().setActive(earned);
    halfBadge->object().setActive(!earned);
    if (!earned) {
        const float fill =
            KXLevelProgressData::CalculateCoinPercentage(total, engine::roundToInt(info.best));
        // Fill 0 puts the image at fillerBottomPos and fill 1 at fillerTopPos. The interpolation
        // is not clamped, so a larger fill would go past the top.
        fillImage->setPosition(engine::lerpUnclamped(fillerBottomPos, fillerTopPos, fill));
    }
    write(currentCoinText, std::to_string(engine::roundToInt(info.current)));
    write(totalCoinText, std::to_string(total));
}

int KXPauseCoin::objectiveId() const {
    return KXMap::COLLECT_COIN_OBJECTIVE_INDEX;
}

float KXPauseCoin::currentValue(KXMap& /*map*/) const {
    // The coins of the run are read from the HUD's own counter, which is why the map is not
    // needed.
    return static_cast<float>(KXLevelContext::Shared()->menuManager->gameHud->goldAmount);
}

void KXPauseDream::describe(engine::TypeBuilder<KXPauseDream>& type) {
    type.field("badge", &KXPauseDream::badge);
}
ENGINE_REGISTER(KXPauseDream);

void KXPauseDream::prepareForObjective(const objectiveInfo& info) {
    // As with the coins, success in either this run or an earlier one is enough.
    badge->setEnabled(info.completed || info.oldCompleted);
}

int KXPauseDream::objectiveId() const {
    return KXMap::DREAM_WORLD_OBJECTIVE_INDEX;
}

float KXPauseDream::currentValue(KXMap& map) const {
    return map.statistics->root().numberOfCompletedSubLevels();
}

void KXPauseObjectiveCoin::describe(engine::TypeBuilder<KXPauseObjectiveCoin>& type) {
    type.field("coins", &KXPauseObjectiveCoin::coins);
}
ENGINE_REGISTER(KXPauseObjectiveCoin);

void KXPauseObjectiveCoin::prepareForObjective(const objectiveInfo& info) {
    std::vector<int> collected;
    // The value is a set of slots packed into a float. If it unpacks to 0 and 2, the first and
    // third images are enabled and the others disabled. Only info.current is used, so coins from
    // earlier runs do not appear here.
    KXGameStatistics::floatToList(collected, info.current);
    for (int slot = 0; const Ref<engine::ui::Image>& coin : coins) {
        coin->setEnabled(std::ranges::count(collected, slot++) > 0);
    }
}

int KXPauseObjectiveCoin::objectiveId() const {
    return KXMap::HARD_COIN_OBJECTIVE_INDEX;
}

float KXPauseObjectiveCoin::currentValue(KXMap& map) const {
    return map.statistics->root().hardCoinsFloatRepresentation();
}

void KXPauseTime::describe(engine::TypeBuilder<KXPauseTime>& type) {
    type.field("badge", &KXPauseTime::badge)
        .field("currentTexts", &KXPauseTime::currentTexts)
        .field("totalTexts", &KXPauseTime::totalTexts);
}
ENGINE_REGISTER(KXPauseTime);

void KXPauseTime::prepareForObjective(const objectiveInfo& info) {
    // info.completed is left out on purpose of the display: the clock is still running, so a time
    // that is under the limit now may yet go over it.
    badge->setEnabled(info.oldCompleted);
    write(currentTexts, KXLevelDetailStone::formatTime(info.current));
    write(totalTexts, KXLevelDetailStone::formatTime(info.total));
}

int KXPauseTime::objectiveId() const {
    return KXMap::TIME_OBJECTIVE_INDEX;
}

float KXPauseTime::currentValue(KXMap& map) const {
    const MapState* state = KXLevelContext::Shared()->LevelProgress().CurrentMapState().get();
    // Without a parent state this is the main level, or no state is known, and the map's own clock
    // is used.
    if (!state || !state->parentState) {
        return map.PassedTime();
    }
    // Sublevels can be nested, so this climbs to the outermost state: from a sublevel within a
    // sublevel it takes two steps.
    while (state->parentState) {
        state = state->parentState.get();
    }
    // The outermost state may hold no level state, in which case the row shows a time of zero.
    return state->currentLevelState ? state->currentLevelState->timePassed : 0.0f;
}

}  // namespace quillon
