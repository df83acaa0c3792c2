/*
 * Turns touches, or the mouse when there are none, into down, move and up calls on the registered
 * buttons. Each frame `eachFrame` sorts the buttons if needed, then passes each pointer to
 * `dispatch`, which makes a ray and picks a handler by phase. `handlePress` records who took the
 * pointer in `pressedButtons_`; `handleMove` and `handleRelease` look it up there by id. Handlers
 * may change the lists while they are being walked, so the loops run over copies or shared groups.
 */
#include "input/touch/button_manager.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/ui/pointer.hpp"

namespace quillon {

namespace {

using engine::input::TouchPhase;
using engine::input::TouchType;

struct TheDispatcher {
    Ref<ButtonManager> manager;
};

// Needs a main camera, which `eachFrame` checks before it dispatches. For a perspective camera the
// ray is made to start at the camera itself.
engine::Ray screenPointToRay(Vec2 point) {
    const Ref<engine::Camera> camera = engine::Camera::main();
    engine::Ray ray = camera->screenPointToRay(point);
    if (!camera->orthographic) {
        ray.origin = camera->transform().position();
    }
    return ray;
}

// Both mouse ids are looked up as the left mouse pointer, while a finger is looked up by its own
// id. Indirect touches are never blocked by the canvas.
bool isOverCanvas(const ButtonEventArgs& args) {
    const bool isMouse =
        args.touchId == ButtonManager::mouseId || args.touchId == ButtonManager::mouse2Id;
    return args.type != TouchType::Indirect &&
           engine::ui::isUnderPointer(isMouse ? engine::ui::leftMousePointer : args.touchId);
}

}  // namespace

Ref<ButtonManager> ButtonManager::Singelton() {
    Ref<ButtonManager>& manager = engine::shared<TheDispatcher>().manager;
    if (!manager) {
        const Ref<engine::SceneObject> host = engine::createObject("button manager");
        engine::keepAcrossScenes(*host);
        manager = host->addComponent<ButtonManager>();
    }
    return manager;
}

// Creates nothing, unlike `Singelton`, so the result may be empty.
Ref<ButtonManager> ButtonManager::ifMade() {
    return engine::shared<TheDispatcher>().manager;
}

void ButtonManager::addButton(Button4& button) {
    buttons_.emplace_back(button);
    Dirty = true;
}

void ButtonManager::removeButton(Button4& button) {
    // Removal keeps the order, so no new sort is needed. Groups already pressed keep their
    // reference, so a removed button can still get its moves and release.
    std::erase(buttons_, &button);
}

void ButtonManager::eachFrame() {
    if (std::exchange(Dirty, false)) {
        // Empty references go first, because the sort reads `Priority` through each one. Lower
        // values are asked first, and equal ones keep the order in which they were added.
        std::erase(buttons_, nullptr);
        std::ranges::stable_sort(buttons_, {},
                                 [](const Ref<Button4>& button) { return button->Priority(); });
    }
    if (!engine::Camera::main()) {
        return;
    }

    if (!engine::input::touches().empty()) {
        for (const engine::input::Touch& touch : engine::input::touches()) {
            dispatch({touch.id, touch.phase, touch.position, touch.type});
        }
    } else if (!bacupTouches.empty()) {
        for (const Touch& touch : std::vector(bacupTouches)) {
            dispatch(touch);
        }
    } else {
        dispatchMouse(engine::input::MouseButton::Left, mouseId);
        dispatchMouse(engine::input::MouseButton::Right, mouse2Id);
    }
}

void ButtonManager::dispatchMouse(engine::input::MouseButton button, int id) {
    const Vec2 position = engine::input::mousePosition();
    if (engine::input::pressed(button)) {
        dispatch({id, TouchPhase::Began, position});
    }
    // A press is followed by a move in the same frame if the button is still held, or by a release
    // if it already went up, so a very short click is not lost.
    if (engine::input::held(button)) {
        dispatch({id, TouchPhase::Moved, position});
    } else if (engine::input::released(button)) {
        dispatch({id, TouchPhase::Ended, position});
    }
}

void ButtonManager::dispatch(const Touch& touch) {
    const engine::Ray ray = screenPointToRay(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            handlePress({ray, touch.fingerId, touch.position, touch.type});
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            handleMove(touch.fingerId, ray, touch.position);
            break;
        case TouchPhase::Ended:
            handleRelease(touch.fingerId, ray, touch.position);
            break;
        case TouchPhase::Canceled:
            break;
    }
}

void ButtonManager::handlePress(const ButtonEventArgs& args, const Button4* ignoreButton) {
    if (isOverCanvas(args)) {
        return;
    }
    // An id has at most one group, so a press still open under this id is released before the new
    // one replaces it.
    handleRelease(args.touchId, args.ray, args.screenPos());

    const auto group = std::make_shared<ButtonGroup>();
    group->args = args;
    pressedButtons_[args.touchId] = group;
    for (const Ref<Button4>& button : std::vector(buttons_)) {
        if (!button || button == ignoreButton || !button->isRunning() ||
            !button->cursorDown(args)) {
            continue;
        }
        group->buttons.push_back(button);
        // A button with `holdInput` ends the search. If A takes the press without it and B takes
        // it with it, both join the group and a later C is never asked.
        if (button->holdInput) {
            return;
        }
    }
}

void ButtonManager::handleMove(int id, const engine::Ray& ray, Vec2 screenPos) {
    if (!pressedButtons_.contains(id)) {
        return;
    }
    // This copy of the pointer keeps the group alive while `handlePress` below takes it out of the
    // map.
    const std::shared_ptr<ButtonGroup> group = pressedButtons_[id];
    group->args.ray = ray;
    group->args.setScreenPos(screenPos);
    for (const Ref<Button4>& button : group->buttons) {
        if (button && !button->cursorMoved(group->args)) {
            // Set before `handlePress`, since the release inside it passes these same arguments to
            // the old group. The pointer is then offered afresh to the buttons, except the one
            // that gave it up.
            group->args.touchCancel = true;
            handlePress({ray, id, screenPos, group->args.type}, button);
            button->cursorUp(group->args);
            group->args.touchCancel = false;
        }
    }
}

void ButtonManager::handleRelease(int id, engine::Ray ray, Vec2 screenPos) {
    // The group leaves the map before any handler runs, so a nested release of the same id finds
    // nothing and returns.
    const auto entry = pressedButtons_.extract(id);
    if (!entry) {
        return;
    }
    ButtonGroup& group = *entry.mapped();
    group.args.ray = ray;
    group.args.setScreenPos(screenPos);
    for (const Ref<Button4>& button : group.buttons) {
        if (button) {
            button->cursorUp(group.args);
        }
    }
}

void ButtonManager::whenFocusChanged(bool focused) {
    if (focused) {
        return;
    }
    // Walks a copy, as each release erases its entry from the map. The last known ray and position
    // stand in for a real release.
    for (const auto& [id, group] : std::map(pressedButtons_)) {
        handleRelease(id, group->args.ray, group->args.screenPos());
    }
}

ENGINE_REGISTER(ButtonManager);

}  // namespace quillon
