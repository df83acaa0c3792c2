/*
 * Makes the two on-screen joypads, chooses one by the user's preference and keeps it in step with
 * the state of the scheme. `refreshCurrentUI` makes both on its first run and sets `currentUI_`,
 * on which the other methods work. What the player does on a joypad comes back through the
 * callbacks set in `instUI`: jumps go to `jump`, the down gesture and the attack to
 * `sendFromJoypad`.
 */
#include "characters/player/player.hpp"
#include "characters/player/rope_climb.hpp"
#include "game/context/level_context.hpp"
#include "game/resources/resource_cash.hpp"
#include "input/joypad/dynamic_joypad.hpp"
#include "input/joypad/static_joypad.hpp"
#include "input/schemes/joypad_control.hpp"
#include "physics/ropes/rope_climber.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {

namespace {

using JoypadType = KXUserPreferences::ScreenJoypadType;

// Without a level context or preferences the answer is the dynamic joypad, so `refreshCurrentUI`
// can run before they exist. A later run picks up the stored choice.
int preferredJoypad() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    const bool known = context && context->userPreferences;
    return static_cast<int>(
        known ? context->userPreferences->deviceTypePreferences()->screenJoypadType
              : JoypadType::Dynamic);
}

}  // namespace

Ref<KXBaseJoypadUI> KXJoypadControl::instUI(const Ref<KXBaseJoypadUI>& original) {
    const Ref<KXBaseJoypadUI> joypad = engine::instantiate(original);
    // Both joypads are made just once, so they have to outlive the scene they were made in.
    engine::keepAcrossScenes(joypad->object());
    joypad->downGesture = bind([this] { return sendFromJoypad(walkType::downgesture); });
    joypad->attack = bind([this] { return sendFromJoypad(walkType::attack); });
    joypad->jump = bind(&KXJoypadControl::jump);
    joypad->object().setActive(false);
    return joypad;
}

// Any number but that of the static joypad gives the dynamic one. Before the joypads are made the
// answer is null.
Ref<KXBaseJoypadUI> KXJoypadControl::uiOfType(int type) const {
    return type == static_cast<int>(JoypadType::Static) ? uis_.back() : uis_.front();
}

void KXJoypadControl::refreshCurrentUI() {
    if (!uis_.front()) {
        namespace Cash = ResourceCash::Cash;
        uis_ = {instUI(Cash::Quillon_control__joypad_template_KXJoypadUI()),
                instUI(Cash::Quillon_control__joypad_static_template_KXStaticJoypadUI())};
    }
    const Ref<KXBaseJoypadUI> preferred = uiOfType(preferredJoypad());
    if (preferred != currentUI_) {
        if (currentUI_) {
            // Has to happen before `currentUI_` changes, because `updateCurrentUIActive` reaches
            // only the current joypad.
            currentUI_->object().setActive(false);
        }
        currentUI_ = preferred;
        engine::log::info("update enabled state");
        updateCurrentUIActive();
    }
    refreshVisibility();
}

// The old joypad must still be current while the in-game flag goes off, or it would stay visible.
// Restoring the flag then passes visibility and enabled controls on to the new one. Before the
// joypads are made both sides of the first test are null, and nothing happens.
void KXJoypadControl::setUIType(int type) {
    if (uiOfType(type) == currentUI_) {
        return;
    }
    const bool wasEnabled = ingameEnabled();
    setIngameEnabled(false);
    currentUI_ = uiOfType(type);
    setIngameEnabled(wasEnabled);
}

// Needs a current joypad, so it comes after `currentUI_` is set. On Apple TV the joypad stays
// inactive but is still there, as `readJumpButton` sends its presses through it.
void KXJoypadControl::updateCurrentUIActive() {
    currentUI_->object().setActive(!KXInput::APPLE_TV && manlyEnabled());
    if (!manlyEnabled()) {
        // Drops the remembered ground as well, so that no jump starts from it once the scheme is
        // enabled again.
        targetCharacter_.setChr(nullptr);
    }
}

void KXJoypadControl::refreshVisibility() {
    if (currentUI_) {
        currentUI_->setVisible(ingameEnabled() && lastControlTypeUsesTouch_);
        // `isUiVisible` works through the alpha alone and leaves the state given to `setVisible`
        // as it is.
        currentUI_->setAlpha(isUiVisible() ? 1.0f : 0.0f);
        refreshEnabledControls();
    }
}

void KXJoypadControl::refreshEnabledControls() {
    if (currentUI_) {
        // The joypad gets an empty set while the scheme is off. The scheme keeps its own set,
        // which comes back with the next refresh after enabling.
        currentUI_->setEnabledControls(manlyEnabled() ? enabledControls() : 0);
    }
}

void KXJoypadControl::updateAllowedAxis() {
    if (!currentUI_) {
        return;
    }
    const Ref<KXCharacter2> player = character();
    // Moving up and down is offered only on a rope of more than one piece.
    const bool canClimb =
        player && player->climbing() && !player->climber->ropeClimber->isRopeSinglePiece();
    currentUI_->setMoveEnabled(canSendInput() && doesControlFilterAllowsWalk());
    currentUI_->setAllowedAxis(canClimb ? JoystickAxes::XY : JoystickAxes::X);
}

int KXJoypadControl::allowedAxis() const {
    return currentUI_ ? currentUI_->allowedAxis() : JoystickAxes::XY;
}

void KXJoypadControl::showButtons(const std::vector<ManuelTriggerArrow>& icons,
                                  Callback<void(int)> pressAction,
                                  Callback<void(int)> releaseAction) {
    if (currentUI_) {
        currentUI_->showButtons(icons, std::move(pressAction), std::move(releaseAction));
    }
}

void KXJoypadControl::hideOptions() {
    if (currentUI_) {
        currentUI_->hideOptions();
    }
}

void KXJoypadControl::whenEnabled() {
    refreshEnabledControls();
    updateAllowedAxis();
    watchJumpFromNow();
}

void KXJoypadControl::whenDisabled() {
    refreshEnabledControls();
    updateAllowedAxis();
}

void KXJoypadControl::setEnabledControls(int controls) {
    // The base has to store the set first, since the refresh reads it back through
    // `enabledControls`.
    KXBaseControl::setEnabledControls(controls);
    refreshEnabledControls();
}

void KXJoypadControl::setIngameEnabled(bool value) {
    // Compared before the base call, which changes the flag. Only a switch from off to on sets the
    // latch anew; doing so on a repeated true could swallow a press not yet read.
    if (value && !ingameEnabled()) {
        watchJumpFromNow();
    }
    KXBaseControl::setIngameEnabled(value);
    refreshVisibility();
}

void KXJoypadControl::watchJumpFromNow() {
    // Unwatched frames may have held the button's release: a press that follows is a new one, but
    // a stick that is still pushed is not.
    resetJumpDir_ = !input_.Jump();
}

void KXJoypadControl::setManlyEnabled(bool value) {
    KXBaseControl::setManlyEnabled(value);
    // Comes before `updateCurrentUIActive`, which needs the joypad this may have to make. The
    // second call is not redundant: `refreshCurrentUI` updates the active state only when the
    // joypad changes.
    refreshCurrentUI();
    updateCurrentUIActive();
}

void KXJoypadControl::setIsUiVisible(bool value) {
    if (value != isUiVisible()) {
        KXBaseControl::setIsUiVisible(value);
        refreshVisibility();
    }
}

// Runs on pausing and on resuming, so a joypad type changed during the pause is taken up.
void KXJoypadControl::onPause(bool /*paused*/) {
    refreshCurrentUI();
}

}  // namespace quillon
