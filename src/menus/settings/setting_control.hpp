#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXScrollbarControl;

/// One row of the settings screen, or one of its page buttons.
class KXSettingControl : public engine::Component {
public:
    enum class Type { None, Slider, Toggle, Button, Scroll };  ///< None is a spacer.

    Ref<engine::ui::Toggle> toggle;
    Ref<engine::ui::Button> button;
    Ref<engine::ui::Text> text;
    Ref<engine::ui::Slider> slider;
    Ref<KXScrollbarControl> scrollBar;

    Type type() const { return type_; }
    Ref<engine::ui::Selectable> Selectable() const;

    // Each replaces the listener of the row's last use, and sets the value without telling either.
    void setupToggle(bool value, Callback<void(bool)> onChange);
    void setupButton(Callback<> onClick);
    void setupSlider(float value, Callback<void(float)> onChange);
    void setupScrollBar(float value, Callback<void(float)> onChange);

    static void describe(engine::TypeBuilder<KXSettingControl>& type);

private:
    template <class... Args>
    void listen(Event<Args...>& event, const Callback<void(Args...)>& listener,
                engine::FunctionRef<void()> setValue);

    Type type_ = Type::None;
    Callback<> detachListener_;
};

}  // namespace quillon
