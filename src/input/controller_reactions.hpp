#pragma once

#include <vector>

#include "game/tuning/game_values.hpp"
#include "input/input.hpp"

namespace quillon {

/// Raises an event when it is created, unless the game uses the control scheme that it names.
class KXCallMethodIfControlTypeNotSelected : public engine::Component {
public:
    AuthoredEvent<> method;
    KXGameValues::ControlType controlType = KXGameValues::ControlType::Mushroom;

    static void describe(engine::TypeBuilder<KXCallMethodIfControlTypeNotSelected>& type);

private:
    void whenCreated() override;
};

/// Fades parts of a screen out while certain kinds of controller are in use.
class KXCanvasGroupVisibilityForControlType : public engine::Component {
public:
    KXInput::ControllerType hideCursorWhen = {};  ///< Any number of them.
    float transitionTime = 0.25f;                 ///< Unscaled.
    std::vector<Ref<engine::ui::Group>> canvasGroups;

    bool shouldBeHidden() const { return (KXInput::LastControllerType() & hideCursorWhen) != 0; }
    float alpha() const;
    void setAlpha(float value);

    static void describe(engine::TypeBuilder<KXCanvasGroupVisibilityForControlType>& type);

private:
    void whenEnabled() override { setAlpha(wantedAlpha()); }
    void eachFrame() override;

    float wantedAlpha() const { return shouldBeHidden() ? 0.0f : 1.0f; }
};

/// Enables another component at the first touch or click.
class EnableComponentOnTouch : public engine::Component {
public:
    Ref<engine::Component> behaviourToEnable;

    static void describe(engine::TypeBuilder<EnableComponentOnTouch>& type);

private:
    void eachFrame() override;
};

}  // namespace quillon
