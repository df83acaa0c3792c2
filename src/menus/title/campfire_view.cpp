/*
 * Plays the campfire title scene and turns a press into a request to start the game. `startAction`
 * has to run before the component starts, because `whenStarted` destroys the object while
 * `destroyOnStart` is still set. It saves the authored scales and begins the camera flight; after
 * that `eachFrame` refits the title and the hint from those scales and watches the input. A normal
 * press hands `fireplaceToGame` to `playGame`, and the receiver decides when that farewell runs,
 * while the fast ways in hand over nothing.
 */
#include "menus/title/campfire_view.hpp"

#include <algorithm>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "menus/loading_curtain.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

namespace {

/// What the hint and the title leave clear at either side, in fractions of the width in view.
constexpr float fitMargin = 0.04f;

// The sign is dropped so that a mirrored parent still gives a positive width. Without a parent the
// local scale is already the world scale, hence 1.
float parentScaleOf(const engine::Transform& transform) {
    return transform.parent() ? std::abs(transform.parent()->worldScale().x) : 1.0f;
}

}  // namespace

void KXMainMenuUI2::TitleForLanguage::describe(engine::TypeBuilder<TitleForLanguage>& type) {
    type.field("language", &TitleForLanguage::language).field("title", &TitleForLanguage::title);
}

void KXMainMenuUI2::startAction() {
    destroyOnStart = false;
    for (const Ref<engine::SpriteRenderer>& renderer : setAlphasOnStart) {
        renderer->color.a = 1.0f;
    }
    // Our own camera paints the picture; the main one only adds dialogs and the curtain.
    engine::Camera::main()->clear = engine::Camera::Clear::DepthOnly;
    engine::audio::postEvent(akStartEvent, object());
    // Both fits multiply this saved scale rather than the current one. Otherwise each frame would
    // shrink the result of the frame before, and the hint could not grow back when the window
    // widens.
    playHintScale_ = playHint().transform().localScale();
    if (titleFrame) {
        titleFrameScale_ = titleFrame->localScale();
    }
    startToFirePlaceAnim();
    refreshTitleSprite();
}

// Undoes the depth-only clearing from `startAction`, since nothing paints behind the main camera
// once this view is gone. The main camera may be missing here, and the object is destroyed all the
// same.
void KXMainMenuUI2::goAway(bool /*animation*/) {
    if (const Ref<engine::Camera> main = engine::Camera::main()) {
        main->clear = engine::Camera::Clear::SolidColor;
    }
    engine::destroy(object());
}

void KXMainMenuUI2::startToFirePlaceAnim() {
    // The first hint is optional and may be an empty entry, unlike the second, which `playHint`
    // takes with a checked index.
    if (!tapHints.empty() && tapHints.front()) {
        tapHints.front()->object().setActive(false);
    }
    cameraAnim->setBool(cameraAnimBoolToCenter, true);
    engine::audio::postEvent(akToFirePlaceEvent, object());
}

void KXMainMenuUI2::refreshTitleSprite() {
    // Compares the `language` member of each entry. Without a match the first entry serves as the
    // default, so the list needs at least one: `at` throws on an empty one.
    const auto own =
        std::ranges::find(titlesForLanguages, NVLocalizationStrings::Shared()->activeLanguage(),
                          &TitleForLanguage::language);
    titleSprite->sprite = (own != titlesForLanguages.end() ? *own : titlesForLanguages.at(0)).title;
}

void KXMainMenuUI2::whenStarted() {
    if (destroyOnStart) {
        engine::destroy(object());
    }
}

void KXMainMenuUI2::eachFrame() {
    // Not in the flight to the game, which comes closer.
    if (!cameraAnim->getBool(cameraAnimBoolToGame)) {
        fitTitle();
    }
    // Fast mode takes a press at any point of the flight, and skips the hint and the quit key
    // below.
    if (fastMode()) {
        if (pressAnyKey()) {
            triggerFastPlay();
        }
        return;
    }
    // Returning here keeps the same key press from also reaching `tryQuit` below.
    if (KXGameValues::Shared()->testModeEnabled && input_.MenuForHud()) {
        triggerFastPlay();
        return;
    }
    // Presses before the camera has reached the centre are ignored. The state may last for some
    // frames after the first press, and the repeated requests are dropped by
    // `KXMainMenu::triggerPlay`.
    if (cameraAnim->isInState(centerStateName) && pressAnyKey()) {
        triggerPlay();
    }
    // Checked each frame, as the player may change from touch to a controller while the hint is
    // up. `triggerPlay` hides the hint, which ends this.
    if (playHint().object().activeSelf()) {
        updateTapToPlay();
    }
    if (!KXMenuLoading::shared()->isOpen() && input_.MenuExceptController()) {
        KXLevelContext::Shared()->tryQuit();
    }
}

bool KXMainMenuUI2::pressAnyKey() const {
    namespace input = engine::input;
    // The click that answers a dialog is not meant for us.
    return input_.Enabled() && (input::pressed(input::MouseButton::Left) || input_.PressAnyKey() ||
                                !input::touches().empty());
}

bool KXMainMenuUI2::fastMode() {
    return KXLevelContext::FastMainMenu();
}

bool KXMainMenuUI2::OnStart() const {
    return cameraAnim->isInState(startStateName);
}

void KXMainMenuUI2::triggerPlay() {
    playHint().object().setActive(false);
    // The farewell is passed on, not called, so the camera stays at the fire until the saves have
    // loaded.
    playGame(bind(&KXMainMenuUI2::fireplaceToGame));
}

// Runs when the menu calls it, and the seconds it answers are how long the menu then waits before
// it goes on to the game.
float KXMainMenuUI2::fireplaceToGame() {
    cameraAnim->setBool(cameraAnimBoolToGame, true);
    engine::audio::postEvent(akToMapEvent, object());
    return loadGameDelay;
}

void KXMainMenuUI2::updateTapToPlay() {
    // The controller types are bit flags. An unknown one counts as touch, so the tap text shows
    // before any device has been recognised.
    const bool byTouch = KXInput::LastControllerType() & (KXInput::Unknown | KXInput::TouchScreen);
    playHint().text = localized(byTouch ? TapToPlayKey : AnyButtonToPlayKey);
    // Has to follow the change of text, because the fit measures the width of the text now set.
    fitPlayHint();
}

void KXMainMenuUI2::fitPlayHint() {
    engine::Transform& hint = playHint().transform();
    // The width in world units at the authored scale, whatever the hint is shrunk to at present.
    const float width = playHint().size().x * std::abs(playHintScale_.x) * parentScaleOf(hint);
    hint.setLocalScale(playHintScale_ * fitFactor(hint.position(), width));
}

void KXMainMenuUI2::fitTitle() {
    if (!titleFrame || !titleSprite) {
        return;
    }
    // At the full size at which the title ends its way in.
    const float width =
        titleSprite->localRect().width * std::abs(titleFrameScale_.x) * parentScaleOf(*titleFrame);
    titleFrame->setLocalScale(titleFrameScale_ * fitFactor(titleFrame->position(), width));
}

// Measures depth along the view direction, not the straight distance, because the visible width
// depends on depth. With a half width of 5 at that depth, the room is 10 * 0.92 = 9.2; something
// 11.5 wide gets 9.2 / 11.5 = 0.8, and something 9 wide keeps 1.
float KXMainMenuUI2::fitFactor(Vec3 point, float width) const {
    const engine::Transform& eye = menuCamera->transform();
    const float distance = glm::dot(point - eye.position(), eye.forward());
    const float room = 2.0f * menuCamera->halfSizeAt(distance).x * (1.0f - 2.0f * fitMargin);
    // The lower bound of zero keeps a negative room from giving a negative factor, which would
    // mirror the object.
    return width > room ? std::max(room, 0.0f) / width : 1.0f;
}

// A shortcut past the flight, for players whose progress has the first entry of the default game
// open. It does nothing while there is no progress data.
void KXMainMenuUI2::reflectionTripleTap() {
    const Ref<KXLevelProgressData> progress = KXLevelContext::Shared()->progressData;
    if (progress && progress->isOpened({KXMapData::Shared()->defaultGame, 0, 0})) {
        triggerFastPlay();
    }
}

void KXMainMenuUI2::describe(engine::TypeBuilder<KXMainMenuUI2>& type) {
    type.field("destroyOnStart", &KXMainMenuUI2::destroyOnStart)
        .field("menuCamera", &KXMainMenuUI2::menuCamera)
        .field("cameraAnimBoolToCenter", &KXMainMenuUI2::cameraAnimBoolToCenter)
        .field("cameraAnimBoolToGame", &KXMainMenuUI2::cameraAnimBoolToGame)
        .field("centerStateName", &KXMainMenuUI2::centerStateName)
        .field("startStateName", &KXMainMenuUI2::startStateName)
        .field("loadGameDelay", &KXMainMenuUI2::loadGameDelay)
        .field("cameraAnim", &KXMainMenuUI2::cameraAnim)
        .field("tapHints", &KXMainMenuUI2::tapHints)
        .field("TapToPlayKey", &KXMainMenuUI2::TapToPlayKey)
        .field("AnyButtonToPlayKey", &KXMainMenuUI2::AnyButtonToPlayKey)
        .field("akStartEvent", &KXMainMenuUI2::akStartEvent)
        .field("akToFirePlaceEvent", &KXMainMenuUI2::akToFirePlaceEvent)
        .field("akToMapEvent", &KXMainMenuUI2::akToMapEvent)
        .field("titlesForLanguages", &KXMainMenuUI2::titlesForLanguages)
        .field("titleSprite", &KXMainMenuUI2::titleSprite)
        .field("titleFrame", &KXMainMenuUI2::titleFrame)
        .field("setAlphasOnStart", &KXMainMenuUI2::setAlphasOnStart)
        .method("reflectionTripleTap", &KXMainMenuUI2::reflectionTripleTap);
}
ENGINE_REGISTER(KXMainMenuUI2);

}  // namespace quillon
