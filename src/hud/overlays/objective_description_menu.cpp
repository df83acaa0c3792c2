/*
 * Shows a level's objectives in two lists: a full one that fades in and, once the character has
 * walked far enough, fades out, and a compact one whose logos are coloured by progress. Both fill
 * their rows through `setUpRow`, which picks the objective and its logo, and then ask the
 * objective's kind for the text. In the full list `setVisibleForMap` starts the fade-in and
 * forgets the old start position; `eachFrame` then advances the fades, records the new start and
 * begins the fade-out.
 */
#include "hud/overlays/objective_description_menu.hpp"

#include "characters/player/player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"

namespace quillon {

namespace {

constexpr float fadeSeconds = 0.5f;

/// Shows the row with its logo, or hides it and answers null when the level has no objective for
/// it.
const NVLOObjective* setUpRow(const KXObjectiveDescriptionMenu::objectiveRow& row, int index,
                              const NVLOObjectiveList& list, NVLOProgressData& progress) {
    // With 3 objectives, rows 0 and 1 are used, while row 2 is hidden because 2 + 1 < 3 is false.
    // An empty list hides the row whatever its index.
    const bool used = index + 1 < std::ssize(list.objectives);
    row.logo->setEnabled(used);
    row.text->setEnabled(used);
    if (!used) {
        return nullptr;
    }
    const NVLOObjective& objective = list.objectives[index + 1];
    row.logo->sprite = progress.kind(objective.descriptionId()).sprite;
    return &objective;
}

}  // namespace

void KXObjectiveDescriptionMenu::objectiveRow::describe(engine::TypeBuilder<objectiveRow>& type) {
    type.field("logo", &objectiveRow::logo).field("text", &objectiveRow::text);
}

void KXObjectiveDescriptionMenu::whenCreated() {
    setAlpha(0.0f);
    object().setActive(false);
}

float KXObjectiveDescriptionMenu::alpha() const {
    return canvasGroup->alpha;
}

void KXObjectiveDescriptionMenu::setAlpha(float alpha) {
    canvasGroup->alpha = alpha;
}

Ref<KXMap> KXObjectiveDescriptionMenu::map() {
    return KXLevelContext::Shared()->CurrentMap();
}

Vec3 KXObjectiveDescriptionMenu::chrPos() {
    return map()->character->tr().position();
}

void KXObjectiveDescriptionMenu::setVisibleForMap(NVLOProgressData& progress) {
    object().setActive(true);
    // Comes before the new fade: a fade-out still under way would keep writing its own alpha and
    // then deactivate the object.
    actionManager_.stopAllActions();
    setAlpha(0.0f);
    // Left empty so that the next `eachFrame` takes the character's position at that moment as the
    // start.
    chrStartPos_.reset();
    actionManager_.doTimedAction(fadeSeconds, bind(&KXObjectiveDescriptionMenu::setAlpha));
    for (int row = 0; row < std::ssize(rows); ++row) {
        initializeRow(row, *map()->objectives, progress);
    }
}

void KXObjectiveDescriptionMenu::initializeRow(int row, const NVLOObjectiveList& objectives,
                                               NVLOProgressData& progress) {
    // A hidden row gives null, and its text stays as it was.
    if (const NVLOObjective* objective = setUpRow(rows.at(row), row, objectives, progress)) {
        const auto& kind = progress.kind(objective->descriptionId());
        rows[row].text->text =
            kind.constructDescription(*KXGameValues::Shared()->localizationStrings, *objective);
    }
}

void KXObjectiveDescriptionMenu::eachFrame() {
    // Has to come before the distance check, because `chrPos` reads through both the map and its
    // character.
    if (!map() || !map()->character) {
        object().setActive(false);
        return;
    }
    actionManager_.Update(engine::time::delta());
    // The fade-out starts only while no action is running. A character who walks off during the
    // fade-in therefore waits for it to end, and later frames don't start the fade-out again. The
    // comparison is strict: with the default of 7.5, standing exactly 7.5 away keeps the menu.
    if (!chrStartPos_) {
        chrStartPos_ = chrPos();
    } else if (glm::distance(*chrStartPos_, chrPos()) > maxCharacterWalkDistance &&
               actionManager_.count() == 0 && object().activeSelf()) {
        actionManager_.doTimedAction(fadeSeconds,
                                     bind([this](float progress) { setAlpha(1.0f - progress); }),
                                     bind([this] { object().setActive(false); }));
    }
}

void KXObjectiveDescriptionMenu::describe(engine::TypeBuilder<KXObjectiveDescriptionMenu>& type) {
    type.field("maxCharacterWalkDistance", &KXObjectiveDescriptionMenu::maxCharacterWalkDistance)
        .field("canvasGroup", &KXObjectiveDescriptionMenu::canvasGroup)
        .field("rows", &KXObjectiveDescriptionMenu::rows);
}
ENGINE_REGISTER(KXObjectiveDescriptionMenu);

void KXShortObjectiveDescriptionMenu::setVisible(bool visible, Ref<KXMap> shownMap,
                                                 NVLOProgressData* progress) {
    object().setActive(visible);
    if (!visible) {
        return;
    }
    // Held while the list is shown; `whenDisabled` lets go of it.
    map = std::move(shownMap);
    for (int row = 0; row < std::ssize(rows); ++row) {
        initializeRow(row, *map->objectives, *Ref(progress));
    }
}

// Fills the row and returns the state that its logo shows. Failure is tested before success, so an
// objective that meets both tests counts as failed. A hidden row counts as `NotCompleted`.
KXShortObjectiveDescriptionMenu::objectiveState KXShortObjectiveDescriptionMenu::initializeRow(
    int row, const NVLOObjectiveList& objectives, NVLOProgressData& progress) {
    const NVLOObjective* objective = setUpRow(rows.at(row), row, objectives, progress);
    if (!objective) {
        return objectiveState::NotCompleted;
    }
    const auto& kind = progress.kind(objective->descriptionId());
    rows[row].text->text = kind.constructShortDescription(*objective);

    if (kind.Failed(objective->currentProgress(), objective->floatValue())) {
        rows[row].logo->setColor({1.0f, 0.0f, 0.0f});
        return objectiveState::Failed;
    }
    // A kind that isn't successable is never met, and `Compare` isn't called for it.
    const bool met =
        kind.successable() && kind.Compare(objective->currentProgress(), objective->floatValue());
    // White is written in both cases, since an earlier call may have left the logo red. Alpha 0
    // makes the logo of an unmet objective invisible although it stays enabled.
    rows[row].logo->setColor(Color::white().withAlpha(met ? 1.0f : 0.0f));
    return met ? objectiveState::Completed : objectiveState::NotCompleted;
}

void KXShortObjectiveDescriptionMenu::describe(
    engine::TypeBuilder<KXShortObjectiveDescriptionMenu>& type) {
    type.field("rows", &KXShortObjectiveDescriptionMenu::rows);
}
ENGINE_REGISTER(KXShortObjectiveDescriptionMenu);

}  // namespace quillon
