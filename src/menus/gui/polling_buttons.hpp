#pragma once

#include "engine/physics/physics3d.hpp"
#include "input/touch/button.hpp"

namespace quillon {

// Two buttons that read the pointer themselves, past the touch dispatcher.

/// Whether they read touches, as on a phone or tablet, or else the mouse. Tests may write it.
bool& pollingButtonsUseTouch();

/// A button over the screen rectangle of its object's picture. Touches press it but never click.
class Button2D : public engine::Component {
public:
    Event<Button2D&> onClick;
    Ref<engine::ui::Graphic> image;

    NVButtonState State() const { return state_; }
    void setPocket(Value value) { pocket_ = std::move(value); }
    /// None when empty. Throws when it holds something else.
    template <class T>
    std::optional<T> Pocket() const {
        return pocket_.isNone() ? std::nullopt : std::optional<T>(pocket_.to<T>());
    }
    bool pointerInside(Vec2 screenPoint) const;
    void performAction() { onClick(*this); }

private:
    void whenStarted() override;
    void eachFrame() override;

    NVButtonState state_ = NVButtonState::idle;
    Value pocket_;
};

/// A button over its object's 3D collider.
class Button3D : public engine::Component {
public:
    Event<Button3D&> onClick;
    NVButtonState state = NVButtonState::idle;
    Value pocket;

    /// Answers the state after this frame's input.
    static NVButtonState Button3DStateUpdate(const engine::Collider3D& collider,
                                             NVButtonState oldState, int previousTouchCount,
                                             int& fingerId, bool& clicked, Vec2& position);

private:
    void whenStarted() override { state = NVButtonState::idle; }
    void eachFrame() override;

    int previousTouchCount_ = 0;
    int fingerid_ = 0;
};

}  // namespace quillon
