/*
 * Runs the level-end screen. prepare writes the texts and activates the panels that have a change
 * to show, openWithAnim starts the opening clip, and eachFrame then advances a sequence that
 * starts the active panels in list order. Panels put their timed work into the shared action
 * manager through doSimpleAction and playAnim, and the next panel waits until that manager is
 * empty and the screen's own clip has stopped.
 */
#include "hud/level_end/game_over_screen.hpp"

#include <algorithm>
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/level_end/description_panel.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {

namespace {

constexpr float fastSpeed = 5.0f;

// The result points into the caller's vector, so it must not outlive it. It is null when no change
// has this type, and the first match counts if there are several.
const ObjectiveChange* changeOfType(const std::vector<ObjectiveChange>& changes, int type) {
    const auto found = std::ranges::find(changes, type, &ObjectiveChange::objectiveType);
    return found == changes.end() ? nullptr : &*found;
}

const std::optional<LevelPath>& finishedLevel() {
    return KXLevelContext::Shared()->LevelProgress().CurrentPath();
}

}  // namespace

void KXGameOverMenuUI::ObjectiveMenu::setProgress(const ObjectiveChange& change) {
    // Panels that override this call it as well, because showHint passes the stored value on for
    // the wording of the hint.
    objectiveValue_ = change.objective.floatValue();
}

Vec3 KXGameOverMenuUI::ObjectiveMenu::tutorialRealPos() const {
    return transform().transformPoint(engine::toVec3(tutorialPos));
}

void KXGameOverMenuUI::ObjectiveMenu::describe(engine::TypeBuilder<ObjectiveMenu>& type) {
    type.field("tutorialPos", &ObjectiveMenu::tutorialPos)
        .method("reflection_showTutorial", &ObjectiveMenu::reflection_showTutorial);
}

void KXGameOverMenuUI::whenCreated() {
    // Added at creation and not in openWithAnim, so that opening the screen again does not add the
    // sound a second time.
    menuControl_.itemSelected.add(bind([this] { postAkEvent(akRollof); }));
}

void KXGameOverMenuUI::prepare(const std::vector<ObjectiveChange>& changes) {
    // Actions left over from an earlier showing would go on writing to the panels after they have
    // been reset.
    actionManager_.stopAllActions();
    // value() throws when there is no current path, so prepare needs a level to be set.
    const LevelPath& path = finishedLevel().value();
    // World and level count from zero: world 0 with level 4 reads "1-5" after the localized word.
    completedText->text =
        fmt::format("{} {}-{}", localized(levelTextKey), path.world + 1, path.level + 1);

    for (const Ref<ObjectiveMenu>& panel : menus) {
        const ObjectiveChange* change = changeOfType(changes, panel->objectiveId());
        if (change) {
            panel->setProgress(*change);
        }
        // A panel without a change is switched off, and advanceSequence later passes over it by
        // that same flag.
        panel->object().setActive(change != nullptr);
    }
    hasTimeChallenge_ = changeOfType(changes, KXMap::TIME_OBJECTIVE_INDEX) != nullptr;
    if (optionalDeathCount) {
        optionalDeathCount->text =
            fmt::to_string(KXLevelContext::Shared()->CurrentMap()->statistics->dieCount);
    }
}

void KXGameOverMenuUI::openWithAnim() {
    object().setActive(true);
    canvas->setCamera(KXCamera::Shared()->cam());
    state = State::PlayingNormal;
    currentAnimState_ = anim->play(animOpening);
    // Together with the state set above, this makes eachFrame play the sequence again from the
    // first panel.
    nextAction_ = 0;
    menuControl_.Start(firstSelectedItem, input_);
    postAkEvent(akAppear);
}

void KXGameOverMenuUI::close() {
    object().setActive(false);
    menuControl_.End();
}

void KXGameOverMenuUI::whenDisabled() {
    if (descriptionPanel) {
        // The hint goes without its closing clip, so that it is not still open at the next
        // showing.
        descriptionPanel->hideImediate();
    }
    // postAkEvent posts the screen's sounds on this same object, so they end with the screen.
    engine::audio::stopAll(object());
}

void KXGameOverMenuUI::eachFrame() {
    if (state == State::PlayingNormal || state == State::PlayingFast) {
        advanceSequence();
    }
    menuControl_.Update();
}

float KXGameOverMenuUI::currentAnimSpeed() const {
    return state == State::PlayingFast ? fastSpeed : 1.0f;
}

void KXGameOverMenuUI::advanceSequence() {
    if (currentAnimState_) {
        // Set again on each step, so that a change of state takes effect in the middle of the
        // clip.
        currentAnimState_->speed = currentAnimSpeed();
    }
    // At the fast speed of 5, a frame of 0.02 seconds advances the actions by 0.1.
    actionManager_.Update(engine::time::delta() * currentAnimSpeed());
    // Both tests are needed: the opening clip is played directly and is not in the action manager,
    // while the panels' work is counted there.
    if (actionManager_.count() > 0 || anim->isPlaying()) {
        return;
    }
    // Inactive panels are passed over within one call: with panels on, off and on, the second
    // start reaches the third panel. A panel that starts no timed work lets the next one begin on
    // the following frame.
    while (nextAction_ < menus.size()) {
        if (ObjectiveMenu& panel = *menus[nextAction_++]; panel.object().activeSelf()) {
            panel.doAnimations(*this);
            return;
        }
    }
    // Reached once the last panel's work is done. The action manager is advanced only by this
    // method, so actions added after this point would not run, while menu control goes on
    // updating.
    state = State::Finished;
}

void KXGameOverMenuUI::showHint(ObjectiveMenu& panel) {
    bool canWrap = true;
    const std::string hint =
        KXLevelDetailStone::getObjectiveText(panel.objectiveId(), panel.objectiveValue(), canWrap);
    descriptionPanel->showTutorial(panel.tutorialRealPos(), panel, hint, canWrap);
}

void KXGameOverMenuUI::RestartButtonAction() {
    postAkEvent(akRestart);
    goMenu->RestartAction();
}

void KXGameOverMenuUI::SkipButtonAction() {
    goMenu->GoToMenuAction();
    postAkEvent(akMenu);
}

void KXGameOverMenuUI::LeaderboardButtonAction() {
    // The finished level is passed only if it had a time objective; otherwise no level is named.
    KXSocial::Shared()->showLeaderboard(hasTimeChallenge_ ? finishedLevel() : std::nullopt);
}

void KXGameOverMenuUI::doSimpleAction(float time, Callback<void(float)> update,
                                      Callback<> onFinish) {
    actionManager_.doTimedAction(time, std::move(update), std::move(onFinish));
}

void KXGameOverMenuUI::playAnim(engine::ClipPlayer& player, std::string_view clip,
                                Callback<> onFinish) {
    // The clip's length becomes an action without an update, which makes the sequence wait for the
    // clip and calls onFinish when that time is up.
    doSimpleAction(player.play(clip)->length(), {}, std::move(onFinish));
}

void KXGameOverMenuUI::postAkEvent(engine::audio::Id event) {
    engine::audio::postEvent(event, object());
}

void KXGameOverMenuUI::describe(engine::TypeBuilder<KXGameOverMenuUI>& type) {
    type.field("animOpening", &KXGameOverMenuUI::animOpening)
        .field("anim", &KXGameOverMenuUI::anim)
        .field("levelTextKey", &KXGameOverMenuUI::levelTextKey)
        .field("akAppear", &KXGameOverMenuUI::akAppear)
        .field("akRollof", &KXGameOverMenuUI::akRollof)
        .field("akRestart", &KXGameOverMenuUI::akRestart)
        .field("akMenu", &KXGameOverMenuUI::akMenu)
        .field("canvas", &KXGameOverMenuUI::canvas)
        .field("completedText", &KXGameOverMenuUI::completedText)
        .field("menus", &KXGameOverMenuUI::menus)
        .field("optionalDeathCount", &KXGameOverMenuUI::optionalDeathCount)
        .field("firstSelectedItem", &KXGameOverMenuUI::firstSelectedItem)
        .field("descriptionPanel", &KXGameOverMenuUI::descriptionPanel)
        .method("RestartButtonAction", &KXGameOverMenuUI::RestartButtonAction)
        .method("SkipButtonAction", &KXGameOverMenuUI::SkipButtonAction)
        .method("LeaderboardButtonAction", &KXGameOverMenuUI::LeaderboardButtonAction);
}
ENGINE_REGISTER(KXGameOverMenuUI);

}  // namespace quillon
