/*
 * Gives a settings row its value and its one listener, whichever control it carries. The setup
 * methods all go through listen, which swaps the listener and sets the value in between, so a row
 * can be used again for another page. The row's type decides which control Selectable returns, and
 * the setup method called must fit it.
 */
#include "menus/settings/setting_control.hpp"

#include "engine/ui/ui.hpp"
#include "menus/navigation/custom_selectable.hpp"

namespace quillon {

Ref<engine::ui::Selectable> KXSettingControl::Selectable() const {
    switch (type_) {
        case Type::Slider:
            return slider;
        case Type::Toggle:
            return toggle;
        case Type::Button:
            return button;
        case Type::Scroll:
            return scrollBar;
        case Type::None:
            break;
    }
    return nullptr;
}

template <class... Args>
void KXSettingControl::listen(Event<Args...>& event, const Callback<void(Args...)>& listener,
                              engine::FunctionRef<void()> setValue) {
    // Order matters here: were the listener added before setValue, building a page would write
    // preferences and play toggle sounds.
    detachListener_();
    setValue();
    event.add(listener);
    // The event belongs to the control and is held by reference, so the callback is bound to that
    // control.
    detachListener_ = Selectable()->bind([&event, listener] { event.remove(listener); });
}

void KXSettingControl::setupToggle(bool value, Callback<void(bool)> onChange) {
    listen<bool>(toggle->onValueChanged, onChange, [&] {
        // Through the opposite, so that whatever the template wires to it redraws.
        toggle->setIsOn(!value);
        toggle->setIsOn(value);
    });
}

void KXSettingControl::setupButton(Callback<> onClick) {
    listen<>(button->onClick, onClick, [] {});
}

void KXSettingControl::setupSlider(float value, Callback<void(float)> onChange) {
    listen<float>(slider->onValueChanged, onChange, [&] { slider->setValue(value); });
}

void KXSettingControl::setupScrollBar(float value, Callback<void(float)> onChange) {
    listen<float>(scrollBar->onValueChanged, onChange, [&] { scrollBar->setValue(value); });
}

void KXSettingControl::describe(engine::TypeBuilder<KXSettingControl>& type) {
    type.field("type", &KXSettingControl::type_)
        .field("toggle", &KXSettingControl::toggle)
        .field("button", &KXSettingControl::button)
        .field("text", &KXSettingControl::text)
        .field("slider", &KXSettingControl::slider)
        .field("scrollBar", &KXSettingControl::scrollBar);
}
ENGINE_REGISTER(KXSettingControl);

}  // namespace quillon
