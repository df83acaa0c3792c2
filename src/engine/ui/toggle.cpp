/*
 * Keeps a toggle's state apart from its look: setIsOn() changes isOn_ and tells the listeners at
 * once, while afterFrame() moves shown_ after it over the next frames. In a group, chosen_ is the
 * toggle last turned on, and turning on another turns that one off. It is not a described field,
 * so whenEnabled() fills it in for a toggle that starts on.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/canvas.hpp"

namespace engine::ui {

namespace {

constexpr float switchSeconds = 0.12f;

}  // namespace

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& type) {
    type.field("allowAllOff", &ToggleGroup::allowAllOff);
}
ENGINE_REGISTER(ToggleGroup);

void Toggle::setIsOn(bool on) {
    const bool mustStayOn = group && !group->allowAllOff && group->chosen_ == this;
    if (on == isOn_ || mustStayOn) {
        return;
    }
    isOn_ = on;
    if (group && on) {
        // chosen_ changes hands before the old toggle is turned off, or mustStayOn would keep that
        // one on. The old toggle's event thus comes before this one's. With allowAllOff, chosen_
        // may still be this toggle from an earlier time, and it must not turn itself off.
        if (const Ref<Toggle> previous = std::exchange(group->chosen_, this);
            previous && previous != this) {
            previous->setIsOn(false);
        }
    }
    onValueChanged(on);
}

void Toggle::whenClicked(PointerEvent& pointer) {
    if (pointer.isPrimary() && isUsable()) {
        setIsOn(!isOn_);
    }
}

void Toggle::whenEnabled() {
    if (group && isOn_) {
        group->chosen_ = this;
    }
    show(isOn_ ? 1.0f : 0.0f);
}

void Toggle::afterFrame() {
    // Unscaled, so a full change takes 0.12 seconds whatever the speed of the game's time.
    show(moveTowards(shown_, isOn_ ? 1.0f : 0.0f, time::unscaledDelta() / switchSeconds));
}

void Toggle::show(float amount) {
    shown_ = amount;
    if (checkmark) {
        checkmark->alpha = amount;
    }
    if (knob) {
        knob->setPosition({lerp(-knobTravel, knobTravel, amount), knob->position().y});
    }
}

void Toggle::describe(TypeBuilder<Toggle>& type) {
    type.base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("group", &Toggle::group)
        .field("checkmark", &Toggle::checkmark)
        .field("knob", &Toggle::knob)
        .field("knobTravel", &Toggle::knobTravel)
        .method("setIsOn", &Toggle::setIsOn);
}
ENGINE_REGISTER(Toggle);

}  // namespace engine::ui
