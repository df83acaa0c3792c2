/*
 * Runs one lesson at a time on a single shared overlay, from play() to its completion callback.
 * play() picks the variant for the device, shows it with a frozen clip and fades it in;
 * finishOpening() then sets it going. eachFrame() advances the fades on unscaled time and, while
 * the lesson is open, reacts to a change of device and to the hold exercise. A lesson with an OK
 * button stops game time and player control, and releaseGame() gives both back on confirmation, on
 * closing or when another lesson starts.
 */
#include "hud/overlays/joypad_tutorial_ui.hpp"

#include <algorithm>
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"
#include "input/schemes/base_control.hpp"
#include "menus/components/localizable_text.hpp"
#include "menus/components/press_trackers.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {

namespace {

constexpr float okDelay = 0.72f;  ///< So that a press meant for the game does not dismiss it.
constexpr float holdSeconds = 0.5f;

// Kept apart from Shared() so that destroyIfExists() and ShouldShowJoypad() can look for the
// overlay without creating it.
struct TutorialStatics {
    Ref<KXJoypadTutorialUI> overlay;
};

bool usingGameController() {
    return KXInput::LastControllerType() == KXInput::GameController;
}

bool prefersStaticJoypad() {
    const Ref<KXUserPreferences> preferences = KXLevelContext::Shared()->userPreferences;
    return preferences &&
           preferences->screenJoypadType() == KXUserPreferences::ScreenJoypadType::Static;
}

}  // namespace

// needsGameControllerToVisible is not listed, as pickVariant() sets it while the game runs.
void KXJoypadTutorialUI::StateData::describe(engine::TypeBuilder<StateData>& type) {
    type.field("effectedByIpadOffset", &StateData::effectedByIpadOffset)
        .field("textKey", &StateData::textKey)
        .field("textPos", &StateData::textPos)
        .field("textAnchor", &StateData::textAnchor)
        .field("stateName", &StateData::stateName)
        .field("usedImages", &StateData::usedImages)
        .field("name", &StateData::name)
        .field("canvasSortOrder", &StateData::canvasSortOrder)
        .field("console_state", &StateData::console_state)
        .field("tablet_state", &StateData::tablet_state)
        .field("hasOkButton", &StateData::hasOkButton)
        .field("joypadDisabled", &StateData::joypadDisabled);
}

void KXJoypadTutorialUI::ImageInfo::describe(engine::TypeBuilder<ImageInfo>& type) {
    type.field("maxAlpha", &ImageInfo::maxAlpha)
        .field("image", &ImageInfo::image)
        .field("alphaEvent", &ImageInfo::alphaEvent);
}

Ref<KXJoypadTutorialUI> KXJoypadTutorialUI::Shared() {
    namespace Cash = ResourceCash::Cash;
    Ref<KXJoypadTutorialUI>& overlay = engine::shared<TutorialStatics>().overlay;
    if (!overlay) {
        overlay =
            Cash::Instantiate(Cash::Quillon_map_templates__tutorial_ui_template_KXJoypadTutorialUI);
        overlay->object().setActive(false);
    }
    return overlay;
}

void KXJoypadTutorialUI::destroyIfExists(const engine::Object* caller) {
    Ref<KXJoypadTutorialUI>& overlay = engine::shared<TutorialStatics>().overlay;
    if (overlay && (!overlay->caller || overlay->caller == caller)) {
        // The shared reference is emptied before the object goes, so the next Shared() makes a new
        // overlay.
        engine::destroy(std::exchange(overlay, nullptr)->object());
    }
}

bool KXJoypadTutorialUI::ShouldShowJoypad() {
    const Ref<KXJoypadTutorialUI> overlay = engine::shared<TutorialStatics>().overlay;
    // The index is tested before shown() is called, because looking up -1 in the map would add a
    // blank entry there.
    return !overlay || !overlay->object().isActive() || overlay->selectedStateIndex_ < 0 ||
           !overlay->shown().joypadDisabled;
}

bool KXJoypadTutorialUI::controlEnabled() {
    return KXLevelContext::Shared()->GrowthManager()->manlyEnabled();
}

void KXJoypadTutorialUI::setControlEnabled(bool enabled) {
    KXLevelContext::Shared()->GrowthManager()->setManlyEnabled(enabled);
}

void KXJoypadTutorialUI::nameStates() {
    // The last number is included, so this fills 0 to 42, which is 43 entries.
    for (int number = 0; number <= static_cast<int>(State::Useless); ++number) {
        states[number].name = engine::enumName(static_cast<State>(number));
    }
}

void KXJoypadTutorialUI::whenCreated() {
    canvas->setCamera(engine::Camera::main());
}

void KXJoypadTutorialUI::whenEnabled() {
    if (selectedStateIndex_ >= 0) {
        refreshSafeArea();
    }
}

// Replaces whatever lesson is running, without calling that one's completion. The arguments are
// taken by value, so eachFrame() can pass the overlay's own members back in to restart.
void KXJoypadTutorialUI::play(Ref<engine::Object> newCaller, State state, Callback<> onCompleted,
                              Callback<> onButtonPressed) {
    // Must come before the control state is saved below; otherwise the state saved would be the
    // one the last lesson had forced off.
    releaseGame();
    commonStateForUpdate_ = HoldStep::Holding;
    caller = std::move(newCaller);
    completed_ = std::move(onCompleted);
    onButtonPressed_ = std::move(onButtonPressed);
    originalSelectedState_ = state;
    pickVariant();
    // No variant suits this device, so the lesson counts as completed without being shown.
    if (selectedStateIndex_ < 0) {
        fireCompleted();
        return;
    }

    refreshSafeArea();
    engine::audio::postEvent(akIn, object());
    if (!shown().hasOkButton) {
        onButtonPressed_();
    }
    // Ends fades left from the last lesson before showPictures() replaces the pictures they work
    // on.
    actionManager_.stopAllActions();
    object().setActive(true);
    showPictures();

    // Both the OK delay and the hold exercise count from here.
    buttonTime = engine::time::unscaledNow();
    controlEnabledTemp_ = controlEnabled();
    showOkButton_ = shown().hasOkButton;
    canvas->sortingOrder = showOkButton_ ? okButtonSortOrder : shown().canvasSortOrder;
    if (showOkButton_) {
        setControlEnabled(false);
    }
    freezeClip();
    internalState_ = InternalState::Opening;
    fadeIn(bind(&KXJoypadTutorialUI::finishOpening));
}

// With a gamepad the console variant is used, even if that is none. A tablet variant applies only
// while the index is still the number asked for. Asked for 2 with console variant 12 and tablet
// variant 22, a gamepad gives 12, touch on a tablet 22 and touch on a phone 2.
void KXJoypadTutorialUI::pickVariant() {
    const int number = static_cast<int>(originalSelectedState_);
    selectedStateIndex_ = usingGameController() ? asked().console_state : number;
    if (KXResources::isTablet() && selectedStateIndex_ == number && asked().tablet_state >= 0) {
        selectedStateIndex_ = asked().tablet_state;
    }
    if (selectedStateIndex_ >= 0) {
        // Written on every pick, so a variant shared by devices does not keep the value from last
        // time.
        shown().needsGameControllerToVisible = usingGameController();
    }
}

void KXJoypadTutorialUI::finishOpening() {
    internalState_ = InternalState::Open;
    if (showOkButton_) {
        setOkButtonsEnabled(true);
        // freezeClip() has already started this clip, so only its speed has to change.
        if (const Ref<engine::ClipState> clip = anim->state(shown().stateName)) {
            clip->speed = 1.0f;
        }
    } else {
        playClip();
    }
}

// Returns whether the press counted. With play() at 10.0, a press at 10.5 is refused and one at
// 10.8 accepted. releaseGame() clears showOkButton_, so a second press is refused and
// onButtonPressed_ is not called twice.
bool KXJoypadTutorialUI::okButtonAction() {
    if (!showOkButton_ || engine::time::unscaledNow() - buttonTime < okDelay) {
        return false;
    }
    releaseGame();
    actionManager_.doTimedAction(FADE_TIME,
                                 bind([this](float progress) { setOkAlpha(1.0f - progress); }));
    canvas->sortingOrder = shown().canvasSortOrder;
    playClip();
    onButtonPressed_();
    return true;
}

// Does nothing unless the game is being held, so it can be called at any point. Control returns to
// what it was before the lesson, which may be off.
void KXJoypadTutorialUI::releaseGame() {
    if (std::exchange(showOkButton_, false)) {
        TimeScaleManager::SetTimeScale(KXTimeLevel::Tutorial, TimeScaleManager::MAX_TIME_SCALE);
        setOkButtonsEnabled(false);
        setControlEnabled(controlEnabledTemp_);
    }
}

void KXJoypadTutorialUI::fireCompleted() {
    // Emptied before the call, so it cannot fire twice, and a callback that starts a new lesson
    // does not lose the completion it has just set.
    std::exchange(completed_, {})();
}

void KXJoypadTutorialUI::beginClosing() {
    releaseGame();
    // With no caller set, destroyIfExists() works for anyone from now on.
    caller.reset();
    // Also cancels an unfinished fade-in, whose end would mark the lesson open again.
    actionManager_.stopAllActions();
    engine::audio::postEvent(akOut, object());
}

// Does not call the completion; eachFrame() does that itself when it is the one to stop the
// lesson. The OK pictures are cleared at once because beginClosing() has cancelled their own fade.
void KXJoypadTutorialUI::stop() {
    internalState_ = InternalState::Closing;
    beginClosing();
    setOkAlpha(0.0f);
    fadeOut(bind([this] {
        object().setActive(false);
        internalState_ = InternalState::Closed;
    }));
}

void KXJoypadTutorialUI::eachFrame() {
    // Comes before the state check, so that opening and closing fades advance too.
    actionManager_.Update(engine::time::unscaledDelta());
    if (internalState_ != InternalState::Open || selectedStateIndex_ < 0) {
        return;
    }
    // A gamepad was picked up during a lesson chosen for another device. If there is a console
    // variant the lesson restarts with it; if not, it closes and counts as completed.
    const bool controllerTookOver = usingGameController() && !shown().needsGameControllerToVisible;
    if (controllerTookOver && asked().console_state >= 0) {
        anim->stop();
        play(caller, originalSelectedState_, completed_, onButtonPressed_);
        return;
    }
    if (controllerTookOver || prefersStaticJoypad()) {
        stop();
        fireCompleted();
        return;
    }

    // When the last device is neither touch nor mouse, this is tried every frame, so the lesson
    // confirms itself once okDelay has passed.
    if (!(KXInput::LastControllerType() & (KXInput::TouchScreen | KXInput::Mouse))) {
        okButtonAction();
    }
    if (originalSelectedState_ == State::holdPosition && completed_) {
        updateHold();
    }
    // The state is checked again because updateHold() may just have closed the lesson.
    if (internalState_ == InternalState::Open && shown().needsGameControllerToVisible && !fading_) {
        followGameController();
    }
}

// Moves one step at a time: hold, fade out, then wait for release. Completion waits until every
// button is up.
void KXJoypadTutorialUI::updateHold() {
    const auto held = [](const Ref<UIButton2>& button) { return button->IsPressed(); };
    switch (commonStateForUpdate_) {
        case HoldStep::Holding:
            if (!std::ranges::all_of(holdButtons, held)) {
                // Moves on while any button is up, so the hold starts again after a slip. Taking
                // the later of this and buttonTime keeps buttons that were already down from
                // counting early: opened at 10.0 and last seen up at 10.7, the hold is done just
                // after 11.2.
                holdStart_ = engine::time::unscaledNow();
            }
            if (engine::time::unscaledNow() - std::max(holdStart_, buttonTime) > holdSeconds ||
                input_.PressAnyKey()) {
                commonStateForUpdate_ = HoldStep::Held;
            }
            break;
        case HoldStep::Held:
            anim->stop();
            fadePictures(0.0f, {}, bind([this] { commonStateForUpdate_ = HoldStep::Releasing; }));
            // Leaves Held at once, so the fade is started only one time; its end moves on to
            // Releasing.
            commonStateForUpdate_ = HoldStep::Fading;
            break;
        case HoldStep::Fading:
            break;
        case HoldStep::Releasing:
            if (std::ranges::none_of(holdButtons, held)) {
                internalState_ = InternalState::Closed;
                beginClosing();
                // Switched off directly, without stop(), because the pictures have already faded.
                object().setActive(false);
                fireCompleted();
            }
            break;
    }
}

// Hides a gamepad lesson while another device is in use and brings it back with the gamepad. The
// lesson stays open meanwhile, with its completion still pending.
void KXJoypadTutorialUI::followGameController() {
    if (usingGameController() && visibility_ == Visibility::Hidden) {
        freezeClip();
        fadeIn(bind(&KXJoypadTutorialUI::playClip));
    } else if (!usingGameController() && visibility_ == Visibility::Visible) {
        fadeOut({});
    }
}

// caller and buttonTime are left out because play() sets them for each lesson.
void KXJoypadTutorialUI::describe(engine::TypeBuilder<KXJoypadTutorialUI>& type) {
    type.field("akIn", &KXJoypadTutorialUI::akIn)
        .field("akOut", &KXJoypadTutorialUI::akOut)
        .field("canvas", &KXJoypadTutorialUI::canvas)
        .field("anim", &KXJoypadTutorialUI::anim)
        .field("images", &KXJoypadTutorialUI::images)
        .field("states", &KXJoypadTutorialUI::states)
        .field("holdButtons", &KXJoypadTutorialUI::holdButtons)
        .field("okButtonImageIndexes", &KXJoypadTutorialUI::okButtonImageIndexes)
        .field("okButtonSortOrder", &KXJoypadTutorialUI::okButtonSortOrder)
        .field("text", &KXJoypadTutorialUI::text)
        .field("textTr", &KXJoypadTutorialUI::textTr)
        .field("safeAreas", &KXJoypadTutorialUI::safeAreas)
        .field("tabletBottomOffset", &KXJoypadTutorialUI::tabletBottomOffset)
        .method("okButtonClick", &KXJoypadTutorialUI::okButtonClick);
}
ENGINE_REGISTER(KXJoypadTutorialUI);

}  // namespace quillon
