#pragma once

#include "engine/input/input.hpp"
#include "input/touch/layout_item.hpp"

namespace engine {
class Collider3D;
}

namespace quillon {

enum class NVButtonState { idle = 1, pressed = 2 };

/// One finger or mouse button, as a touch target is told of it.
class ButtonEventArgs {
public:
    static constexpr int noPointer = -1;  ///< The id of a click from code.

    engine::Ray ray;
    int touchId = noPointer;
    Value pocket;
    bool touchCancel = false;  ///< The press was taken away, not lifted.
    engine::input::TouchType type = engine::input::TouchType::Direct;

    ButtonEventArgs() = default;
    ButtonEventArgs(engine::Ray ray, int touchId, Vec2 screenPos, engine::input::TouchType type);

    /// In pixels from the bottom left corner.
    Vec2 screenPos() const { return screenPos_; }
    void setScreenPos(Vec2 position);
    Vec2 previousScreenPos() const { return prevScreenPos_; }
    Vec2 deltaScreenPos() const { return screenPos_ - prevScreenPos_; }
    /// Where the ray meets the plane at that depth.
    Vec2 pointAtDepth(float z) const;

    /// The copy has no delta, and is not cancelled.
    ButtonEventArgs copyWithPocket(Value newPocket) const;

private:
    Vec2 screenPos_;
    Vec2 prevScreenPos_;
};

/// Something in the world that can be pressed, hit-tested by its collider.
class Button4 : public ALayoutBehaviour {
public:
    using PointerEvent = Event<Button4&, const ButtonEventArgs&>;

    bool holdInput = true;  ///< Keeps a press that it takes from later targets.
    Ref<engine::Collider3D> col;
    Ref<engine::Collider> col2D;
    NVButtonState state = NVButtonState::idle;
    PointerEvent onClick;
    PointerEvent onPress;
    PointerEvent onRelease;
    Value pocket;  ///< The caller's own data, handed to every listener.
    /// How far the ray's direction may stray from the press before the pointer is lost.
    float minLooseFocusDistance = engine::infinity;

    /// Smaller values are offered a pointer first.
    int Priority() const { return priority_; }
    void setPriority(int value);
    int CompareTo(const Button4& other) const { return priority_ - other.priority_; }
    bool Pressed() const { return state == NVButtonState::pressed; }

    /// Makes this the one selected target.
    void Select();
    bool IsSelected() const;
    virtual void selected(bool /*isSelected*/) {}

    /// Answers whether it takes the pointer.
    virtual bool cursorDown(const ButtonEventArgs& args);
    /// Answers whether it keeps the pointer.
    virtual bool cursorMoved(const ButtonEventArgs& args);
    virtual void cursorUp(const ButtonEventArgs& args);
    virtual void click(const ButtonEventArgs& args);
    void doClick();
    bool rayHit(const engine::Ray& ray) const;

    LayoutItemData Data() const override;
    void setData(const LayoutItemData& data) override;

    static void describe(engine::TypeBuilder<Button4>& type);

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenDestroyed() override;

    int priority_ = 1;
    engine::Ray touchStart_;

private:
    std::optional<int> authoredPocket_;
};

}  // namespace quillon
