/*
 * Runs the joypad with fixed controls: it places the content inside the safe area, fades the three
 * buttons and tells the joystick when to show and which axes to use. The scheme's controls become
 * each button's interactable flag, and updateAlphas() turns those flags into fades. The fades
 * advance in eachFrame().
 */
#include "input/joypad/static_joypad.hpp"

#include "engine/ui/box.hpp"
#include "game/resources/resources.hpp"
#include "input/joypad/joypad_button.hpp"
#include "input/joysticks/static_joystick.hpp"
#include "input/schemes/base_control.hpp"
#include "menus/components/raycast_target_for_time_scale.hpp"
#include "menus/gui/safe_area.hpp"

namespace quillon {

namespace {

constexpr float fadeTime = 0.35f;

}  // namespace

std::array<KXJoypadButton*, 3> KXStaticJoypadUI::buttons() const {
    return {&*attackButton, &*downButton, &*jumpButton};
}

void KXStaticJoypadUI::whenEnabled() {
    // The margins are worked out only here, on enabling.
    refreshContentPos();
    for (KXJoypadButton* button : buttons()) {
        // updateAlphas() starts from the present alpha, so zero makes the usable buttons fade in
        // each time the joypad is enabled.
        button->setAlpha(0.0f);
    }
    updateAlphas();
}

void KXStaticJoypadUI::eachFrame() {
    joystick->setVisible(visible() && timeScaleLimit->trueState() && moveEnabled());
    // Unscaled time lets the buttons finish fading while the game is slowed or paused.
    actionManager_.Update(engine::time::unscaledDelta());
}

void KXStaticJoypadUI::refreshContentPos() {
    // The insets come for a unit rect; multiplying by the parent's rect puts them in the units
    // that the offsets need.
    const auto insets = Norvak::UI::ScreenSafeArea::ScaledSafeAreaForUnitRect() *
                        contentAnchor->parentBox()->rect();
    contentAnchor->setOffsetMin(Vec2(insets.left, insets.bottom) +
                                (KXResources::isTablet() ? tabletAnchorPos : normalAnchorPos));
    contentAnchor->setOffsetMax({insets.right, insets.top});
}

void KXStaticJoypadUI::setVisible(bool shown) {
    // A repeated call must not restart the fades that are already running.
    if (shown != visible()) {
        KXBaseJoypadUI::setVisible(shown);
        updateAlphas();
    }
}

void KXStaticJoypadUI::setEnabledControls(int controls) {
    // A hidden joypad counts as having no controls, so all three buttons fade out whatever the
    // mask holds.
    const int shown = visible() ? controls : 0;
    jumpButton->interactable = (shown & KXBaseControl::MushroomJump) != 0;
    attackButton->interactable = (shown & KXBaseControl::Attack) != 0;
    downButton->interactable = (shown & KXBaseControl::DownAttack) != 0;
    updateAlphas();
}

void KXStaticJoypadUI::updateAlphas() {
    // Old fades must stop first, or two actions would write the same button's alpha.
    actionManager_.stopAllActions();
    for (KXJoypadButton* button : buttons()) {
        // Starting from the present alpha avoids a jump when a fade is cut short: stopped at 0.4
        // with a target of 0.8, a button is at 0.6 halfway through the new fade.
        const float from = button->alpha();
        const float to = button->interactable ? joystick->buttonAlpha : 0.0f;
        if (!engine::approximately(from, to)) {
            actionManager_.doTimedAction(fadeTime, button->bind([=](float progress) {
                button->setAlpha(engine::lerp(from, to, progress));
            }));
        }
    }
}

void KXStaticJoypadUI::setAllowedAxis(int axes) {
    allowedAxis_ = axes;
    updateJoystikAxis();
}

void KXStaticJoypadUI::setMoveEnabled(bool on) {
    KXBaseJoypadUI::setMoveEnabled(on);
    updateJoystikAxis();
}

void KXStaticJoypadUI::updateJoystikAxis() {
    // The joystick gets no axes while movement is off, but allowedAxis_ keeps the scheme's choice
    // for when it is turned on again.
    joystick->setAllowedAxis(moveEnabled() ? allowedAxis_ : 0);
}

void KXStaticJoypadUI::describe(engine::TypeBuilder<KXStaticJoypadUI>& type) {
    type.base<KXBaseJoypadUI>()
        .field("attackButton", &KXStaticJoypadUI::attackButton)
        .field("downButton", &KXStaticJoypadUI::downButton)
        .field("jumpButton", &KXStaticJoypadUI::jumpButton)
        .field("joystick", &KXStaticJoypadUI::joystick)
        .field("timeScaleLimit", &KXStaticJoypadUI::timeScaleLimit)
        .field("contentAnchor", &KXStaticJoypadUI::contentAnchor)
        .field("normalAnchorPos", &KXStaticJoypadUI::normalAnchorPos)
        .field("tabletAnchorPos", &KXStaticJoypadUI::tabletAnchorPos)
        .method("reflection_attack", &KXStaticJoypadUI::reflection_attack)
        .method("reflection_down", &KXStaticJoypadUI::reflection_down)
        .method("reflection_jump", &KXStaticJoypadUI::reflection_jump);
}
ENGINE_REGISTER(KXStaticJoypadUI);

}  // namespace quillon
