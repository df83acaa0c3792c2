/*
 * Turns touches and mouse buttons into pointer events in the pointer phase. The update drops
 * fingers that are gone, then passes a reading for each pointer to follow, which refreshes its
 * entry and goes on to press, drag and release. Entries last between frames, keyed by pointer id,
 * and the queries read them. Listeners are looked up anew for each event, so one that stops
 * running hears no more.
 */
#include "engine/ui/pointer_dispatcher.hpp"

#include <algorithm>
#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

namespace {

// Compared with the straight distance from the press, not the path travelled.
constexpr float dragThreshold = 10.0f;  ///< Pixels.
constexpr float multiClickGap = 0.35f;  ///< Seconds.

// Gathered into a list of Refs before any is called, so a listener may change the object's
// components without upsetting the loop. A null object gives an empty list.
template <class Listener>
std::vector<Ref<Listener>> listenersOn(const SceneObject* object) {
    std::vector<Ref<Listener>> listeners;
    if (object) {
        for (Component* component : object->allComponents()) {
            if (auto* listener =
                    component->isRunning() ? dynamic_cast<Listener*>(component) : nullptr) {
                listeners.emplace_back(listener);
            }
        }
    }
    return listeners;
}

/// The object itself, or the nearest above it, that has one of these listeners.
template <class... Listeners>
Ref<SceneObject> nearestWith(Ref<SceneObject> object) {
    // Climbs while none of the kinds asked for is found, and ends with null above the root.
    while (object && (listenersOn<Listeners>(object).empty() && ...)) {
        const Ref<Transform> parent = object->transform().parent();
        object = parent ? &parent->object() : nullptr;
    }
    return object;
}

template <class Listener, class Parameter, class Argument>
void tell(const SceneObject* object, void (Listener::*method)(Parameter), Argument& argument) {
    for (const Ref<Listener>& listener : listenersOn<Listener>(object)) {
        guarded(listener.asObject(), [&] { ((*listener).*method)(argument); });
    }
}

Ref<SceneObject> objectAt(Vec2 pixel) {
    const Ref<Graphic> graphic = Canvas::topmostAt(pixel);
    return graphic ? &graphic->object() : nullptr;
}

}  // namespace

PointerDispatcher::PointerDispatcher() {
    onPhase(Phase::Pointer, [this] { update(); });
}
ENGINE_START_WITH_RUNTIME(PointerDispatcher);

bool PointerDispatcher::isUnderPointer(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.over;
}

bool PointerDispatcher::isDragged(const SceneObject& object) const {
    // Holds from the press on, as `dragged` is filled there, before the threshold is passed.
    return std::ranges::any_of(pointers_,
                               [&](const auto& entry) { return entry.second.dragged == &object; });
}

bool PointerDispatcher::isPressed(const SceneObject& object) const {
    return std::ranges::any_of(pointers_, [&](const auto& entry) {
        // The right and middle buttons do not count.
        return entry.second.isPrimary() && entry.second.pressed == &object;
    });
}

bool PointerDispatcher::isHovered(const SceneObject& object) const {
    // The order matters: isUnderPointer makes sure that the entry exists and has an object before
    // both are used.
    return input::pointerVisible() && isUnderPointer(leftMousePointer) &&
           pointers_.at(leftMousePointer).over->transform().isUnder(object.transform());
}

void PointerDispatcher::update() {
    const std::span<const input::Touch> touches = input::touches();
    std::erase_if(pointers_, [&](const auto& entry) {
        // Ids below 0 are mouse buttons, which updateMouse looks after.
        return entry.first >= 0 && std::ranges::count(touches, entry.first, &input::Touch::id) == 0;
    });
    for (const input::Touch& touch : touches) {
        if (touch.type != input::TouchType::Indirect) {
            follow(touch.id, {touch.position, touch.phase == input::TouchPhase::Began,
                              touch.lifted(), touch.phase == input::TouchPhase::Canceled});
        }
    }
    updateMouse();
}

void PointerDispatcher::updateMouse() {
    using input::MouseButton;
    constexpr std::pair<int, MouseButton> buttons[] = {{leftMousePointer, MouseButton::Left},
                                                       {rightMousePointer, MouseButton::Right},
                                                       {middleMousePointer, MouseButton::Middle}};
    for (const auto& [id, button] : buttons) {
        // The left button's pointer is followed even when up, as it also serves for hovering. The
        // others must last through the frame of their release, or it would go unheard.
        if (id == leftMousePointer || input::held(button) || input::released(button)) {
            follow(id, {input::mousePosition(), input::pressed(button), input::released(button)});
        } else {
            pointers_.erase(id);
        }
    }

    // Always present by now, since the loop follows the left button every time.
    PointerEvent& mouse = pointers_[leftMousePointer];
    if (const Vec2 notches = input::mouseWheel(); notches != Vec2()) {
        tell(nearestWith<WheelListener>(mouse.over), &WheelListener::whenWheelTurned, notches);
    }
    // A mouse left lying on a button must not keep fingers from the game.
    if (!input::touches().empty()) {
        mouse.over.reset();
    }
}

void PointerDispatcher::follow(int pointerId, const Reading& reading) {
    PointerEvent& pointer = pointers_[pointerId];
    pointer.pointerId = pointerId;
    // A new finger's entry starts with no real position, so a difference taken at the press would
    // be a jump.
    pointer.delta = reading.pressed ? Vec2() : reading.position - pointer.position;
    pointer.position = reading.position;
    pointer.over = objectAt(reading.position);
    pointer.used = false;

    if (reading.pressed) {
        press(pointer);
    } else if (pointer.dragged && pointer.delta != Vec2()) {
        drag(pointer);
    }
    // Not tied to the branches above: a quick tap may begin and end in one reading, and both are
    // then told.
    if (reading.released) {
        release(pointer, reading.canceled);
    }
}

void PointerDispatcher::press(PointerEvent& pointer) {
    pointer.pressPosition = pointer.position;
    pointer.useDragThreshold = true;
    // The two may differ: a button inside a dragged list takes the press while the list takes the
    // drag.
    pointer.pressed = nearestWith<PressListener, ClickListener>(pointer.over);
    pointer.dragged = nearestWith<DragListener>(pointer.over);

    // Each press is measured from the one before: at 0, 0.3 and 0.6 seconds on one object they
    // count 1, 2 and 3. The count is shared by all pointers.
    const bool again =
        pointer.pressed == lastPressed_ && time::unscaledNow() - lastPressTime_ < multiClickGap;
    clickCount_ = again ? clickCount_ + 1 : 1;
    pointer.clickCount = clickCount_;
    lastPressed_ = pointer.pressed;
    lastPressTime_ = time::unscaledNow();

    // Done before the listeners hear of the press, so that a selection they make stands.
    if (pointer.pressed != selected) {
        selected.reset();
    }
    tell(pointer.pressed, &PressListener::whenPointerDown, pointer);
    tell(pointer.dragged, &DragListener::whenDragPrepared, pointer);
}

void PointerDispatcher::drag(PointerEvent& pointer) {
    if (!pointer.dragging) {
        // The limit itself counts as a drag: from (100, 100) to (106, 108) is exactly 10, and it
        // begins.
        if (pointer.useDragThreshold &&
            glm::distance(pointer.position, pointer.pressPosition) < dragThreshold) {
            return;
        }
        pointer.dragging = true;
        tell(pointer.dragged, &DragListener::whenDragBegan, pointer);
        // A drag taken by another object ends the press early. Emptying `pressed` first keeps
        // release from sending a second release or a click. An object that takes both keeps its
        // press.
        if (pointer.pressed != pointer.dragged) {
            tell(std::exchange(pointer.pressed, nullptr), &PressListener::whenPointerUp, pointer);
        }
    }
    // Also told in the frame in which the drag begins.
    tell(pointer.dragged, &DragListener::whenDragged, pointer);
}

void PointerDispatcher::release(PointerEvent& pointer, bool canceled) {
    const Ref<SceneObject> pressed = std::exchange(pointer.pressed, nullptr);
    tell(pressed, &PressListener::whenPointerUp, pointer);
    // The same search as at the press, so a release over another child of the same button still
    // clicks. If a drag has taken the press, `pressed` is null and nobody is told.
    if (!canceled && pressed == nearestWith<PressListener, ClickListener>(pointer.over)) {
        tell(pressed, &ClickListener::whenClicked, pointer);
    }
    // A drag that never passed the threshold began for nobody, so no end is told. A canceled one
    // still ends.
    if (pointer.dragging) {
        tell(pointer.dragged, &DragListener::whenDragEnded, pointer);
    }
    pointer.dragging = false;
    // Cleared last, so that listeners told of the end still find the object in the event.
    pointer.dragged.reset();
}

}  // namespace engine::ui
