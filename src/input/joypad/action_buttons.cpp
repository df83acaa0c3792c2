/*
 * Shows a row of lever buttons, one per icon, and passes presses and releases on as indices.
 * showButtons stores the callbacks, sets up the bar and fades it in; hideOptions fades it out.
 * Both go through fade, which blocks presses until a fade-in has finished. On-screen buttons and
 * the two action keys meet in buttonClicked and buttonReleased, and eachFrame drives both the
 * fades and the keys.
 */
#include "input/joypad/action_buttons.hpp"

#include "engine/ui/image.hpp"
#include "foundation/scene/extensions.hpp"
#include "logic/blocks/manual_trigger_arrow.hpp"
#include "menus/components/graphic_transition.hpp"
#include "menus/components/press_trackers.hpp"
#include "menus/components/rating_bar.hpp"

namespace quillon {

namespace {

constexpr float fadeTime = 0.3f;

}  // namespace

std::vector<Ref<engine::ui::Graphic>> KXHudButtons::graphics() const {
    std::vector<Ref<engine::ui::Graphic>> all;
    for (int i = 0; i < buttonBar->MaxItem(); ++i) {
        all.push_back(buttonBar->getItem(i)->graphic);
    }
    return all;
}

void KXHudButtons::showButtons(const std::vector<ManuelTriggerArrow>& icons,
                               Callback<void(int)> onPress, Callback<void(int)> onRelease) {
    object().setActive(true);
    setEnabled(true);
    pressAction_ = std::move(onPress);
    releaseAction_ = std::move(onRelease);
    // The bar is sized before the loop, which relies on having one item for each icon.
    buttonBar->setMaxItem(static_cast<int>(icons.size()));
    for (int i = 0; i < buttonBar->MaxItem(); ++i) {
        setUpButton(i, icons[i]);
    }
    setAlpha(0.0f);
    fade(bind(&KXHudButtons::setAlpha), bind([this] { usable_ = true; }));
}

void KXHudButtons::setUpButton(int index, const ManuelTriggerArrow& icon) {
    const auto image = buttonBar->getItem(index)->graphic.as<engine::ui::Image>();
    image->sprite = icon.sprite;
    image->transform().setLocalEulerAngles({0.0f, 0.0f, icon.rotation});
    image->setEnabled(true);

    // Items are reused between calls, so an existing button is given new callbacks instead of a
    // second component.
    const auto button = OrvexExtensionMethods::getOrAddComponent<UIButton2>(*image);
    button->Tag = index;
    button->press = bind([this, index] { buttonClicked(index); });
    button->release = bind([this, index] { buttonReleased(index); });
}

void KXHudButtons::hideOptions() {
    const auto switchOff = [this] {
        for (const auto& graphic : graphics()) {
            graphic->setEnabled(false);
        }
    };
    fade(bind([this](float progress) { setAlpha(1.0f - progress); }), bind(switchOff));
    // Buttons are released right away instead of after the fade, so a lever held through one is
    // not kept waiting.
    for (const auto& graphic : graphics()) {
        if (const auto button = graphic->component<UIButton2>()) {
            button->releaseIfPressed();
        }
    }
}

void KXHudButtons::fade(Callback<void(float)> step, Callback<> onFinish) {
    usable_ = false;
    // A fade still running is dropped first; otherwise the end of an old hide could switch off
    // buttons that have just been shown.
    action_.stopAllActions();
    action_.doTimedAction(fadeTime, std::move(step), std::move(onFinish));
}

void KXHudButtons::setAlpha(float alpha) {
    for (const auto& graphic : graphics()) {
        graphic->setColor(Color::white().withAlpha(alpha));
    }
}

void KXHudButtons::buttonClicked(int index) const {
    if (usable_) {
        pressAction_(index);
    }
}

void KXHudButtons::eachFrame() {
    // The fade advances before the keys are read, so a press in the frame that completes the
    // fade-in already counts.
    action_.Update(engine::time::unscaledDelta());
    // A press takes precedence over a release; a key that goes down and up within one frame has
    // its release reported in a later frame, as the press stays pending.
    if (input_.Action1Down()) {
        buttonClicked(0);
    } else if (input_.Action1Up()) {
        buttonReleased(0);
    }
    if (input_.Action2Down()) {
        buttonClicked(1);
    } else if (input_.Action2Up()) {
        buttonReleased(1);
    }
}

void KXHudButtons::whenEnabled() {
    buttonBar->object().setActive(true);
}

void KXHudButtons::whenDisabled() {
    // Usable buttons stay on screen when the component is disabled; a bar that is fading or hidden
    // is switched off, if it still exists.
    if (!usable_ && buttonBar) {
        buttonBar->object().setActive(false);
    }
}

void KXHudButtons::describe(engine::TypeBuilder<KXHudButtons>& type) {
    type.field("buttonBar", &KXHudButtons::buttonBar);
}
ENGINE_REGISTER(KXHudButtons);

}  // namespace quillon
