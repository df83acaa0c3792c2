/*
 * Runs the level map: it creates the overlay and the detail panel, listens to gestures and
 * gamepad, and sends the character to the chosen stone. A click starts a run through
 * `runToTarget`, which hides the panel; on arrival `characterStoppedRunning` shows it again for
 * the level reached, and its play button leads through `playAction` to `levelSelected`. Two states
 * steer this: the interaction state decides whether input is taken, and `state_` whether the map
 * is zoomed in on a world. The selected world's index lives in the overlay, so the overlay must
 * exist before a world is selected.
 */
#include "hud/level_select/world_map.hpp"

#include "animation/sound/sound_regions.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/social/app_rating.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/gesture_area.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/overlays/text_notification.hpp"
#include "input/input_blocker.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/navigation/custom_selectable.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

namespace {

using Self = KXLevelSelectMenuUI;

// Gives the level as many coins as the catalogue lists for it and stores the result. Paths count
// from 0 but the message from 1: world 0, level 2 is shown as "W:1 _ 3".
void collectAllCoins(const LevelPath& path) {
    KXLevelContext& context = *KXLevelContext::Shared();
    const auto level = context.progressData->Item(path);
    level->collectedCoinCount = KXMapData::Shared()->getLevelInfo(path.world, path.level).coinCount;
    level->completed = true;
    context.progressData->setItem(path, level);

    const auto character = context.characterProgress();
    // The character's progress is marked and set again along with the level's, though none of its
    // values are changed here.
    character->setDirty();
    context.setCharacterProgress(character);
    KXSimpleTextNotification::showText(
        fmt::format("All coins of\r\nW:{} _ {} is collected", path.world + 1, path.level + 1));
}

}  // namespace

void KXLevelSelectMenuUI::playAction(const LevelPath& path) {
    if (isReadyToInteract()) {
        postAk(akLevelPlay);
        fireLevelSelect(path);
    }
}

// Does not ask whether the map is ready; `playAction` does that before calling it. The listed
// components are off by the time `levelSelected` is told.
void KXLevelSelectMenuUI::fireLevelSelect(const LevelPath& path) {
    for (const Ref<engine::Component>& component : disableOnLevelStart) {
        component->setEnabled(false);
    }
    postAk(akLevelStart);
    levelSelected(path);
}

void KXLevelSelectMenuUI::runToWorld(World& world) {
    if (characterRunner->runToWorld(world, bind(&Self::characterStoppedRunning))) {
        setRunState(true);
        detailStone->hide();
    } else if (!characterRunner->isRunning()) {
        // No run was started and none is under way, so the arrival is handled at once. During a
        // run nothing is done here.
        characterStoppedRunning();
    }
}

void KXLevelSelectMenuUI::postAk(engine::audio::Id event) const {
    engine::audio::postEvent(event, object());
}

bool KXLevelSelectMenuUI::controlEnabled() const {
    return isReadyToInteract() &&
           gestureArea_->state == KXLevelSelectMenuGestureArea::GestureState::Idle;
}

int KXLevelSelectMenuUI::SelectedWorld() const {
    return hud->worldIndex();
}

// Built on the first call and reused from then on.
KXInputBlocker& KXLevelSelectMenuUI::inputBlocker() {
    if (!inputBlocker_) {
        inputBlocker_ = engine::instantiate(inputBlockerRes);
    }
    return *inputBlocker_;
}

void KXLevelSelectMenuUI::whenCreated() {
    // Comes first because `setInteractionState` switches this area without checking that it
    // exists.
    gestureArea_ = addComponent<KXLevelSelectMenuGestureArea>();
    gestureArea_->scrolled = bind(&Self::refreshScroll);
    gestureArea_->zoomed = bind(&Self::refreshZoom);
    gestureArea_->zoomEnded = bind(&Self::zoomEnded);
    gestureArea_->scrolEnded = bind(&Self::scrollEnded);
    KXCamera::Shared()->setBounds(bounds);

    namespace Cash = ResourceCash::Cash;
    detailStone =
        Cash::Instantiate(Cash::Quillon_menu_templates__MenuKayaBody_template_KXLevelDetailStone);
    detailStone->mainUI = this;
    detailStone->playAction = bind(&Self::playAction);

    hud = engine::instantiate(hudRes);
    hud->setMenuUI(this);
    // Needs the overlay made just above. Its index is still -1, so 0 counts as a change, and the
    // first world's sound is posted if `postWorldEvents` is set.
    setSelectedWorld(0);
    menuControl.Start(detailStone->playButtonSelectable, input_);
    screenShape_ = engine::screen::size();
}

void KXLevelSelectMenuUI::whenStarted() {
    if (destroyOnStart) {
        goAway();
        // A map that is going away must not post its start sound.
        return;
    }
    postAk(akStartEvent);
    NVAkMapSoundRegions::resetLastStartEvent();
}

void KXLevelSelectMenuUI::eachFrame() {
    // Unscaled time keeps the map's timed actions running when game time is slowed or stopped.
    actionManager_.Update(engine::time::unscaledDelta());
    menuControl.Update();
    reframeForNewScreenShape();
    readWorldStep();
    if (input_.MenuForHud()) {
        KXLevelContext::Shared()->tryQuit();
    }
    if (const float now = engine::time::unscaledNow(); nextGameCenterWindowCheckTime_ < now) {
        // Counted from now, not from the missed time, so a long frame leads to one check and not
        // to several in a row.
        nextGameCenterWindowCheckTime_ = now + CHECK_GAME_CENTER_WINDOW_PERIOD;
        KXSocial::Shared()->social()->DisplayLoginDialogIfNecessary(false);
    }
    if (KXGameValues::Shared()->testModeEnabled) {
        readTestKeys();
    }
}

void KXLevelSelectMenuUI::whenDestroyed() {
    menuControl.End();
    // Posts the stop event if a run was under way, so that its sound does not outlast the map.
    setRunState(false);
    if (detailStone) {
        // The panel and the overlay were instantiated by the map as objects of their own, so the
        // map also removes them.
        engine::destroy(detailStone->object());
    }
    if (hud) {
        engine::destroy(hud->object());
    }
}

void KXLevelSelectMenuUI::readWorldStep() {
    if (const int step = input_.HorizontalAxis2Step(); step != 0) {
        // The button looks just at the direction of the change. On the last of four worlds its
        // value is 1; a step of -1 writes 0 and moves to index 2. The button's limits and its
        // pause between moves hold here too.
        hud->worldButton->setValue(hud->worldButton->value() + static_cast<float>(step));
        menuControl.goToNormalMode();
    }
}

void KXLevelSelectMenuUI::readTestKeys() {
    namespace input = engine::input;
    const bool bumper = input::gamepad().released(input::PadButton::LeftBumper);
    // Acts on the level in the detail panel, so the panel must be open and have shown one.
    if ((bumper || input::released(input::Key::G)) && detailStone && detailStone->isOpen() &&
        detailStone->LastPath()) {
        collectAllCoins(*detailStone->LastPath());
    }
    if (bumper) {
        KXAppRatingHandler::ShowRatingReminder();
    }
}

// Change the state through here, as the gesture area has to be switched along with it.
void KXLevelSelectMenuUI::setInteractionState(InteractionState state) {
    interactionState_ = state;
    gestureArea_->setEnabled(isReadyToInteract());
}

void KXLevelSelectMenuUI::setSelectedWorld(int index) {
    if (index != hud->worldIndex()) {
        hud->setWorldIndex(index);
        if (postWorldEvents) {
            // With `postWorldEvents` set, `akWorldEvents` needs an entry for every world: `at`
            // throws on a missing one.
            postAk(akWorldEvents.at(index));
        }
    }
    // Also called when the index is unchanged, since `state_` may have changed meanwhile. It reads
    // the index from the overlay, so it has to follow `setWorldIndex`.
    refreshWorldSelectables(false);
}

// Keeps the stones of at most one world within a gamepad's reach, and of none while the map is not
// zoomed in. Going from world 1 to 2 switches 1 off and 2 on; zooming out then switches 2 off.
// `forced` repeats this for the same world, which picks up stones unlocked since.
void KXLevelSelectMenuUI::refreshWorldSelectables(bool forced) {
    const int world = state_ == State::Zoomed ? SelectedWorld() : noWorld;
    // Before the map is prepared even a forced call does nothing, and `reachableWorld_` keeps its
    // value so that a later call still sees the difference.
    if (!prepared_ || (world == reachableWorld_ && !forced)) {
        return;
    }
    if (reachableWorld_ != noWorld) {
        worldList.at(reachableWorld_).setSelectablesActivated(false);
    }
    reachableWorld_ = world;
    if (world != noWorld) {
        worldList.at(world).setSelectablesActivated(true);
    }
}

void KXLevelSelectMenuUI::setRunState(bool running) {
    // Posts on a change alone: a new target during a run does not start the running sound twice.
    if (std::exchange(runState_, running) != running) {
        postAk(running ? akRunStart : akRunStop);
    }
}

void KXLevelSelectMenuUI::node_onClick(Level& level) {
    if (controlEnabled()) {
        runToTarget(level, false);
    } else {
        // The click is kept for later instead of being lost. A further click replaces it.
        runAfterRequiredAims_ = level;
    }
}

// Moves the gamepad's selection from the stone to the play button, so that the next press can
// start the level.
void KXLevelSelectMenuUI::levelPressViaButton() {
    if (controlEnabled()) {
        menuControl.Select(detailStone->playButtonSelectable);
    }
}

// Answers whether a run was started. If not, the panel and the run state stay as they were.
bool KXLevelSelectMenuUI::runToTarget(Level& level, bool forced) {
    if (!characterRunner->runCharacter(level, forced, bind(&Self::stopIfZoomed))) {
        return false;
    }
    setRunState(true);
    detailStone->hide();
    return true;
}

// The player may have zoomed out during the run; the panel is then not opened over the distant
// map.
void KXLevelSelectMenuUI::stopIfZoomed() {
    if (state_ == State::Zoomed) {
        characterStoppedRunning();
    }
}

void KXLevelSelectMenuUI::characterStoppedRunning() {
    // Relies on the runner having a current level whose stone is built.
    const Level& level = *characterRunner->currentLevel;
    // Just the panel depends on readiness; the hover sound and the end of the run do not.
    if (isReadyToInteract()) {
        detailStone->showLevel(level.path, *level.node, true);
    }
    // With the prefix "Hover_", world 0 and level 4 give "Hover_1_5".
    postAk(fmt::format("{}{}_{}", akHoverPrefix, level.path.world + 1, level.path.level + 1));
    setRunState(false);
}

// Covers what is authored. Running state such as `reachableWorld_` and `runState_` is left out.
void KXLevelSelectMenuUI::describe(engine::TypeBuilder<Self>& type) {
    type.field("stoneRes", &Self::stoneRes)
        .field("bossStoneRes", &Self::bossStoneRes)
        .field("serverSyncPeriod", &Self::serverSyncPeriod)
        .field("hudRes", &Self::hudRes)
        .field("camBottomPos", &Self::camBottomPos)
        .field("camTopPos", &Self::camTopPos)
        .field("inputBlockerRes", &Self::inputBlockerRes)
        .field("characterRunner", &Self::characterRunner)
        .field("topCloud", &Self::topCloud)
        .field("worldList", &Self::worldList)
        .field("disableOnLevelStart", &Self::disableOnLevelStart)
        .field("worldsZ", &Self::worldsZ)
        .field("bounds", &Self::bounds)
        .field("destroyOnStart", &Self::destroyOnStart)
        .field("akStartEvent", &Self::akStartEvent)
        .field("akRunStart", &Self::akRunStart)
        .field("akRunStop", &Self::akRunStop)
        .field("akLevelNew", &Self::akLevelNew)
        .field("akLevelComplete", &Self::akLevelComplete)
        .field("akZoomOut", &Self::akZoomOut)
        .field("akZoomIn", &Self::akZoomIn)
        .field("akHoverPrefix", &Self::akHoverPrefix)
        .field("akWorldEvents", &Self::akWorldEvents)
        .field("postWorldEvents", &Self::postWorldEvents)
        .field("akLevelStart", &Self::akLevelStart)
        .field("akLevelPlay", &Self::akLevelPlay)
        .field("levelNumberSprites", &Self::levelNumberSprites)
        .field("levelNumberMaterial", &Self::levelNumberMaterial);
}
ENGINE_REGISTER(KXLevelSelectMenuUI);

}  // namespace quillon
