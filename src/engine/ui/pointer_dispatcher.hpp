#pragma once

#include <map>
#include "engine/ui/pointer.hpp"

namespace engine::ui {

/// Follows the mouse and every finger over the canvases, and tells the listeners under them.
class PointerDispatcher {
public:
    PointerDispatcher();

    bool isUnderPointer(int pointerId) const;
    bool isDragged(const SceneObject& object) const;
    bool isPressed(const SceneObject& object) const;
    /// The mouse shows, and rests on the object or on something below it.
    bool isHovered(const SceneObject& object) const;

    Ref<SceneObject> selected;
    Ref<SceneObject> standIn;

private:
    struct Reading {
        Vec2 position;
        bool pressed = false;
        bool released = false;
        bool canceled = false;
    };

    void update();
    void updateMouse();
    void follow(int pointerId, const Reading& reading);
    void press(PointerEvent& pointer);
    void drag(PointerEvent& pointer);
    void release(PointerEvent& pointer, bool canceled);

    std::map<int, PointerEvent> pointers_;
    Ref<SceneObject> lastPressed_;
    float lastPressTime_ = 0.0f;
    int clickCount_ = 0;
};

}  // namespace engine::ui
