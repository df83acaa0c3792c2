#pragma once

#include "engine/ui/slider.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

/// Lets something that is not of the canvas toolkit, such as a touch target, be reached by gamepad.
class KXCustomSelectable : public engine::ui::Selectable,
                           public KXMenuControlWithoutCursor::IControl {
public:
    Ref<IControl> target;  ///< Must also be an engine::Object.

    bool isOn() const override { return target->isOn(); }
    void setIsOn(bool on) override { target->setIsOn(on); }
    void fireOnClick() override { target->fireOnClick(); }
    float value() const override { return target->value(); }
    void setValue(float value) override { target->setValue(value); }
    KXMenuControlWithoutCursor::Type type() const override { return target->type(); }
    KXMenuControlWithoutCursor::Direction direction() const override { return target->direction(); }
    float valueChangeSpeed() const override { return target->valueChangeSpeed(); }
};

/// A scrollbar with its own speed under a gamepad.
class KXScrollbarControl : public engine::ui::Scrollbar,
                           public KXMenuControlWithoutCursor::IControl {
public:
    float value() const override { return Scrollbar::value(); }
    void setValue(float value) override { Scrollbar::setValue(value); }
    KXMenuControlWithoutCursor::Type type() const override;
    KXMenuControlWithoutCursor::Direction direction() const override;
    float valueChangeSpeed() const override { return valueChangeSpeed_; }
    void setValueChangeSpeed(float speed) { valueChangeSpeed_ = speed; }

    static void describe(engine::TypeBuilder<KXScrollbarControl>& type);

private:
    float valueChangeSpeed_ = 0.5f;
};

}  // namespace quillon
