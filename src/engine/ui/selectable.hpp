#pragma once

#include "engine/ui/box.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

enum class Direction { Up, Down, Left, Right };

/// How a selectable's neighbours are found.
struct Navigation {
    enum class Mode { Automatic, Explicit, None };

    Mode mode = Mode::Automatic;
    Ref<Selectable> up;
    Ref<Selectable> down;
    Ref<Selectable> left;
    Ref<Selectable> right;

    static void describe(TypeBuilder<Navigation>& type);
};

/// A control: it can be pressed, has neighbours, and swells under the pointer. The swelling is only
/// drawn, and leaves the transform alone. Subclasses are free to use every component callback.
class Selectable : public Component, public PressListener {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  ///< What a cursor should point at, when not the whole box.
    Navigation navigation;
    float hoverScale = 1.0f;
    float pressScale = 1.0f;
    Color disabledTint = Color::white();

    /// Its own flag, and that of every group above it.
    bool isInteractable() const;
    /// Running and interactable.
    bool isUsable() const { return isRunning() && isInteractable(); }
    /// An explicit neighbour is answered even when it cannot be used; the search passes over those.
    Ref<Selectable> neighbour(Direction direction) const;
    Box& box() const { return Box::of(object()); }

    /// Eases toward the scale that the pointers ask for, and answers it. The canvas calls it.
    float advanceSwell(float seconds);

    void whenPointerDown(PointerEvent& pointer) override;
    static void describe(TypeBuilder<Selectable>& type);

protected:
    void respondLikeAButton();

private:
    Ref<Selectable> nearestToward(Vec2 heading) const;

    float swell_ = 1.0f;
};

}  // namespace engine::ui
