#pragma once

#include "engine/core.hpp"

// A pointer's events go to the object of the graphic under it or, failing that, to the nearest one
// above with a running component that listens for that kind.
namespace engine::ui {

/// Fingers go by their touch ids, from 0.
inline constexpr int leftMousePointer = -1;
inline constexpr int rightMousePointer = -2;
inline constexpr int middleMousePointer = -3;

/// One finger or mouse button, in pixels. Keep a Ref to follow it for as long as it is held.
/// Box::screenToLocal turns its positions into a box's units.
struct PointerEvent : Object {
    int pointerId = leftMousePointer;
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
    Vec2 pressPosition;
    int clickCount = 0;  ///< Presses in quick succession on one object, this one included.
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;  ///< For listeners to tell each other.

    Ref<SceneObject> over;     ///< The object of the graphic under it.
    Ref<SceneObject> pressed;  ///< What took the press, and will hear of the release.
    Ref<SceneObject> dragged;  ///< What is dragged, or would be.

    bool isPrimary() const { return pointerId >= leftMousePointer; }
};

class PressListener {
public:
    virtual ~PressListener() = default;
    virtual void whenPointerDown(PointerEvent& /*pointer*/) {}
    /// Wherever the pointer is by then, or when something else starts to be dragged by it.
    virtual void whenPointerUp(PointerEvent& /*pointer*/) {}
};

class ClickListener {
public:
    virtual ~ClickListener() = default;
    /// Pressed and released on this object.
    virtual void whenClicked(PointerEvent& pointer) = 0;
};

class DragListener {
public:
    virtual ~DragListener() = default;
    /// At the press: the moment to switch `useDragThreshold` off.
    virtual void whenDragPrepared(PointerEvent& /*pointer*/) {}
    virtual void whenDragBegan(PointerEvent& /*pointer*/) {}
    virtual void whenDragged(PointerEvent& /*pointer*/) {}
    virtual void whenDragEnded(PointerEvent& /*pointer*/) {}
};

class WheelListener {
public:
    virtual ~WheelListener() = default;
    virtual void whenWheelTurned(Vec2 notches) = 0;
};

/// A graphic that takes pointers lies under that pointer. Current in the frame of a press.
bool isUnderPointer(int pointerId = leftMousePointer);
bool isDragged(const SceneObject& object);

/// The object last pressed, if it is selectable, or whatever was set. The toolkit itself never
/// moves it or acts on it by key or gamepad.
Ref<SceneObject> selectedObject();
void setSelectedObject(Ref<SceneObject> object);

/// An object that stands for the toolkit in the scene, and is kept across scenes.
Ref<SceneObject> eventSystemObject();

}  // namespace engine::ui
