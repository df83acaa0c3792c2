#pragma once

#include "engine/ui/selectable.hpp"

namespace engine::ui {

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowAllOff = false;

    static void describe(TypeBuilder<ToggleGroup>& type);

private:
    friend class Toggle;

    Ref<Toggle> chosen_;
};

/// On or off, and flipped by a click.
class Toggle : public Selectable, public ClickListener {
public:
    Toggle() { respondLikeAButton(); }

    AuthoredEvent<bool> onValueChanged;  ///< Also for writes from code, if they change it.
    Ref<ToggleGroup> group;
    Ref<Group> checkmark;  ///< Fades in while on.
    Ref<Box> knob;         ///< Slides between x = -`knobTravel` and `knobTravel`.
    float knobTravel = 0.0f;

    bool isOn() const { return isOn_; }
    /// The chosen one of a group that must keep one on stays on.
    void setIsOn(bool on);

    void whenClicked(PointerEvent& pointer) override;
    static void describe(TypeBuilder<Toggle>& type);

private:
    void whenEnabled() override;
    void afterFrame() override;
    void show(float amount);

    bool isOn_ = false;
    float shown_ = 0.0f;
};

}  // namespace engine::ui
