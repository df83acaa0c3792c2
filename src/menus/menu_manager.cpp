/*
 * Builds the full-screen menus and wires their actions to level loading, questions and pauses. One
 * menu gives way to the next in showMenu, which keeps currentMenu_; eachFrame then takes the
 * cursor rule, the frame pace and the still picture from that menu. Actions that change level go
 * to KXLevelContext or to the journeys behind the curtain, which clear or set the current menu
 * themselves. The menus exist only once construct has run init.
 */
#include "menus/menu_manager.hpp"

#include "animation/sound/sound_object.hpp"
#include "animation/sound/sound_regions.hpp"
#include "characters/player/player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/popup.hpp"
#include "menus/title/main_menu.hpp"
#include "platform/native/full_screen_video.hpp"
#include "tools/recording/recorded_games_menu.hpp"

namespace quillon {

namespace {

constexpr float pointerRuleDelay = 0.3f;  ///< Game seconds after the start.

/// None while the game is still starting.
Ref<KXBaseControl> controlScheme() {
    // The context may not exist yet, so callers must be ready for a null scheme.
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    return context ? context->GrowthManager() : nullptr;
}

void enableControls(bool enabled) {
    if (const Ref<KXBaseControl> scheme = controlScheme()) {
        scheme->setManlyEnabled(enabled);
    }
}

void holdForMenu(bool paused) {
    // Sets the menu's own level of the time scale: 0 to hold, the maximum to let go.
    TimeScaleManager::SetTimeScale(KXTimeLevel::Menu,
                                   paused ? 0.0f : TimeScaleManager::MAX_TIME_SCALE);
}

}  // namespace

void KXMenuManager::LastInputTrackerModule::Update() {
    const Vec2 mouse = engine::input::mousePosition();
    // The exchange stores the new position on every call, moved or not, so the next call compares
    // with this one. A held key counts as fresh input for as long as it is down.
    if (std::exchange(lastMousePosition_, mouse) != mouse || engine::input::anyKeyHeld()) {
        lastInputOccurTime_ = engine::time::unscaledNow();
    }
}

bool KXMenuManager::LastInputTrackerModule::IsIdle() const {
    // Both methods read the unscaled clock, so a time scale of 0 does not stop the count. With a
    // grace period of 2.5, input at 10.0 means idle after 12.5, not yet at it.
    return engine::time::unscaledNow() - lastInputOccurTime_ > gracePeriod_;
}

Ref<KXMenuManager> KXMenuManager::construct(engine::SceneObject& owner) {
    const Ref<KXMenuManager> manager = owner.addComponent<KXMenuManager>();
    // Sounds from postAkEvent are posted on this same object. An owner that already brings the
    // component keeps it and gets no second one.
    if (!owner.component<AKBasicGameObj>()) {
        owner.addComponent<AKBasicGameObj>();
    }
    manager->init();
    return manager;
}

bool KXMenuManager::completed(LevelCompletition completition) {
    // Rests on the order of the values: 1 and 2 lie below NotCompleted, which is 5. A new way of
    // completing a level needs a number under 5.
    return completition < LevelCompletition::NotCompleted;
}

void KXMenuManager::init() {
    buildRecordedGamesMenu();
    buildLevelSelectMenu();
    buildHud();
    buildLevelEndScreen();

    mainMenu = KXMainMenu::construct();
    mainMenu->playGame = bind(&KXMenuManager::playFromTitle);
    initMenu(*mainMenu);

    lastInputTrackerModule_.Init(c_MouseHideGracePeriod);
}

void KXMenuManager::initMenu(KXMenu& menu) {
    // The menu keeps its local placing, which from here on counts from the manager.
    menu.transform().setParent(&transform(), engine::Transform::Keep::Local);
}

void KXMenuManager::buildRecordedGamesMenu() {
    loadSavedGameMenu = KXLoadSavedGameMenu::construct();
    // Going back names no level and asks for no cloud sync.
    loadSavedGameMenu->backAction =
        bind([this] { showLevelSelectMenu(std::nullopt, LevelCompletition::NotCompleted, false); });
    loadSavedGameMenu->gamePlaySelectedAction = bind([this](const GamePlayInfo& info) {
        return KXLevelContext::Shared()->loadGameRecord(
            info, bind(&KXMenuManager::showLoadSavedGameMenu));
    });
    initMenu(*loadSavedGameMenu);
}

void KXMenuManager::buildLevelSelectMenu() {
    levelSelectMenu = KXLevelSelectMenu3::construct();
    // triggerOpenLevelFromMenu calls this same action, so a level opened by code takes the same
    // path as one picked in the menu.
    levelSelectMenu->levelSelectedAction =
        bind([this](const LevelPath& path, KXLevelSelectMenu3&) { openLevelFromMenu(path); });
    levelSelectMenu->loadSavedGameAction = bind(&KXMenuManager::showLoadSavedGameMenu);
    initMenu(*levelSelectMenu);
}

void KXMenuManager::buildHud() {
    gameHud = KXGameHud2::construct();
    gameHud->restartAction = bind([this] {
        const auto answered = [this](bool yes) {
            if (yes) {
                restartLevel(OpeningReason::RestartFromPauseMenu, true);
            }
        };
        progressQuestion(bind(answered), false);
    });
    gameHud->restartToCheckpoint = bind(&KXMenuManager::restartToCheckpoint);
    gameHud->showLevelMenuAction = bind([this](KXGameHud2&, Callback<void(bool)> result) {
        const auto answered = [this, result](bool yes) {
            if (yes) {
                // The progress is told first, because goFromGameToMap reads the current path from
                // it.
                KXLevelContext::Shared()->LevelProgress().willGoFromGameToMenu(std::nullopt);
                goFromGameToMap(LevelCompletition::NotCompleted);
            }
            // Reported for both answers, and for a yes only after the way to the map has been
            // requested.
            result(yes);
        };
        progressQuestion(bind(answered), true);
    });
    gameHud->pause = [](bool paused) {
        holdForMenu(paused);
        // The time scale is set even when there is no scheme to tell about the pause.
        if (const Ref<KXBaseControl> scheme = controlScheme()) {
            scheme->onPause(paused);
        }
    };
    initMenu(*gameHud);
}

void KXMenuManager::buildLevelEndScreen() {
    gameOver = KXGameOverMenu2::construct();
    gameOver->restartAction = bind([this] {
        // Belongs to the restart after a death; the pause menu's restart does not make this call.
        NVAkMapSoundRegions::resetLastStartEvent();
        restartLevel(OpeningReason::RestartFromDeath, false);
    });
    gameOver->goToMenuAction =
        bind([this](KXGameOverMenu2& menu) { goFromGameToMap(menu.levelCompletition()); });
    initMenu(*gameOver);
}

bool KXMenuManager::isMenuOpen(const KXMenu* menu) const {
    // Passing null asks whether no menu is current.
    return currentMenu_ == menu;
}

bool KXMenuManager::isLevelSelectMenuOpen() const {
    return isMenuOpen(levelSelectMenu);
}

// The old menu is hidden and disabled before the new one takes over, so the two do not work side
// by side. Null leaves none current and switches the controls off. Passing the current menu hides
// it and shows it anew.
void KXMenuManager::showMenu(KXMenu* menu) {
    if (currentMenu_) {
        currentMenu_->setVisible(false);
        currentMenu_->setEnabled(false);
    }
    currentMenu_ = menu;
    if (!menu) {
        enableControls(false);
        return;
    }
    menu->setVisible(true);
    menu->setEnabled(true);
    // The title screen leaves the controls as they were; other menus set them by their own rule.
    if (menu != mainMenu) {
        enableControls(menu->controlsEnabled());
    }
}

void KXMenuManager::showMainMenu(bool /*videoPlayed*/) {
    showMenu(mainMenu);
}

void KXMenuManager::showLoadSavedGameMenu() {
    showMenu(loadSavedGameMenu);
}

void KXMenuManager::ShowHud() {
    // A pause may have left the menu's time scale at 0, so the hold is lifted before the HUD comes
    // up.
    holdForMenu(false);
    showMenu(gameHud);
}

void KXMenuManager::showGamOverMenu(const LevelPath& /*levelPath*/,
                                    const std::vector<ObjectiveChange>& objectiveChanges,
                                    LevelCompletition completition) {
    // The screen is filled in and the camera placed before the menu becomes visible.
    gameOver->prepare(objectiveChanges, completition);
    lockCameraToOffset(gameOverCameraOffset);
    showMenu(gameOver);
}

void KXMenuManager::triggerOpenLevelFromMenu(const LevelPath& path) {
    levelSelectMenu->levelSelectedAction(path, *levelSelectMenu);
}

void KXMenuManager::restartLevel(OpeningReason openingReason, bool silentLoading) {
    KXLevelContext::Shared()->restartLevel(openingReason, silentLoading);
}

void KXMenuManager::restartToCheckpoint() {
    KXLevelContext::Shared()->CurrentMap()->killCharacterFromMenu();
}

void KXMenuManager::progressQuestion(Callback<void(bool)> yes, bool menu) {
    // The order of the labels carries meaning: index 0 is YES, and any other index answers no.
    KXPopup::showDialog(
        localized(menu ? "menu/pause/go_to_menu_question" : "menu/pause/restart_question"),
        {localized("menu/common/YES"), localized("menu/common/NO")},
        [yes](int index) { yes(index == 0); }, true);
}

void KXMenuManager::showLevelDownloadError() {
    KXPopup::showDialog(localized("menu/levelselect/level_not_downloaded"),
                        {localized("menu/common/OK")}, {}, true);
}

void KXMenuManager::lockCameraToTarget(Vec3 target) {
    KXCamera::Shared()->stayAtPoint(target + dreamWorldCameraOffset);
}

void KXMenuManager::lockCameraToOffset(Vec3 offset) {
    // Needs a current map with a character. A hero at (10, 2) and the offset (4.56, 3, -8.4) put
    // the camera at (14.56, 5, -8.4).
    const Vec2 hero = KXLevelContext::Shared()->CurrentMap()->character->location();
    KXCamera::Shared()->stayAtPoint(engine::toVec3(hero) + offset);
}

void KXMenuManager::postAkEvent(engine::audio::Id event) {
    engine::audio::postEvent(event, object());
}

void KXMenuManager::_testPrint(const Value& value) {
    KXLevelContext::_testPrint(value.toString());
}

void KXMenuManager::eachFrame() {
    updateCursor();
    // None is current behind the curtain, nor before the title: those keep a level's pace.
    engine::setFramePace(currentMenu_ ? currentMenu_->framePace() : engine::FramePace::Play);
    engine::screen::keepStillBelow(currentMenu_ ? currentMenu_->stillBelow() : std::nullopt);
}

void KXMenuManager::updateCursor() {
    namespace input = engine::input;
    // During this delay the tracker is not fed either.
    if (engine::time::now() < pointerRuleDelay) {
        return;
    }
    lastInputTrackerModule_.Update();

    const bool video = Norvak::FullScreenVideo::IsVideoPlaying();
    // With no current menu the pointer keeps its last state, unless a popup or a video decides
    // below.
    if (currentMenu_) {
        const bool inGame = currentMenu_->cursorMode() == KXMenu::CursorState::Game;
        input::setPointerVisible(!inGame && !video);
        input::setPointerLocked(inGame && !input::held(input::MouseButton::Left));
    }
    // Comes after the menu's rule so that it wins. A popup shows the pointer even over a video; a
    // video alone shows it until input has rested for the grace period.
    if (KXPopup::isVisible()) {
        input::setPointerVisible(true);
    } else if (video) {
        input::setPointerVisible(!lastInputTrackerModule_.IsIdle());
    }
}

ENGINE_REGISTER(KXMenuManager);

}  // namespace quillon
