/*
 * Drains SDL's event queue once per `poll` into the `inject` functions, then carries the game's
 * wishes for cursor, mouse grab and rumble back to the devices. Positions leave here in pixels
 * with y up, whether SDL gave them in window points or in fractions. Opened controllers are kept
 * by SDL's instance id, which is also the gamepad id the rest of the input code sees, and
 * `scanGamepads` keeps that map in step with what is plugged in. Without a window display, the
 * constructor starts nothing, and cursor, focus and pause are left alone.
 */
#include "engine/input/devices.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/inject.hpp"
#include "engine/input/input_state.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::input {

namespace {

// SDL's axes run from -32768 to 32767, so a full push to the negative side reads a hair beyond -1.
constexpr float axisRange = SDL_JOYSTICK_AXIS_MAX;
// Triggers report a position but are passed on as buttons: with this value, a raw reading of 11469
// or more counts as down.
constexpr float triggerThreshold = 0.35f;
constexpr Uint32 rumbleRenewalMs = 250;  ///< The motors stop by themselves if the game hangs.

constexpr std::pair<SDL_GameControllerButton, PadButton> padLayout[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::Action1},
    {SDL_CONTROLLER_BUTTON_B, PadButton::Action2},
    {SDL_CONTROLLER_BUTTON_X, PadButton::Action3},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Action4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightBumper},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Command},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Command},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};

/// From fractions of the window, y down.
Vec2 toPixels(Vec2 fractions) {
    // The drawable size can exceed the window's size in points on a dense display. In 1920 by 1080
    // pixels, (0.25, 0.1) from the top left becomes (480, 972) from the bottom left.
    Vec2i pixels;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &pixels.x, &pixels.y);
    return Vec2(fractions.x, 1.0f - fractions.y) * Vec2(pixels);
}

void handleKey(const SDL_KeyboardEvent& event) {
    // Relies on `Key` having the same values as SDL's scancodes.
    const auto key = static_cast<Key>(event.keysym.scancode);
    // A repeat adds to the typed text at most and makes no new press, so a key held down reads
    // pressed once.
    if (event.repeat) {
        inject::keyRepeat(key);
    } else {
        inject::key(key, event.state == SDL_PRESSED);
    }
}

void handleJoystickButton(const SDL_JoyButtonEvent& event) {
    // The joystick keys lie in a row from `JoystickButton0`. Which joystick sent the event is
    // dropped, so button 3 of any of them is the same key.
    if (event.button < joystickButtonCount) {
        inject::key(static_cast<Key>(static_cast<int>(Key::JoystickButton0) + event.button),
                    event.state == SDL_PRESSED);
    }
}

void handlePadButton(const SDL_ControllerButtonEvent& event) {
    // A button that is not in the table sends nothing.
    for (const auto& [theirs, ours] : padLayout) {
        if (theirs == event.button) {
            inject::padButton(ours, event.state == SDL_PRESSED, event.which);
        }
    }
}

}  // namespace

Devices::Devices() {
    if (launchOptions().display != Display::Window) {
        return;
    }
    // The game tells fingers from the mouse, so neither may pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts the starts of a subsystem, so the destructor may only undo a start that succeeded
    // here.
    startedGamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!startedGamepads_) {
        log::warning("No gamepads: {}", SDL_GetError());
    }
}

Devices::~Devices() {
    // Once the subsystem has ended, SDL has closed the controllers itself and these pointers are
    // dead.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (const auto& [id, controller] : controllers_) {
            SDL_GameControllerClose(controller);
        }
    }
    if (startedGamepads_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Devices::poll() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        return;
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        handle(event);
    }
    // Taking the wish and clearing it in one step makes one request lead to one scan.
    if (std::exchange(shared<InputState>().rescanWanted, false)) {
        scanGamepads();
    }
    applyPointerMode();
    applyRumble();
}

void Devices::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return inject::quit();
        case SDL_WINDOWEVENT:
            return handleWindow(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(event.key);
        case SDL_TEXTINPUT:
            return inject::text(event.text.text);
        case SDL_MOUSEMOTION:
            return moveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return handleMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return inject::mouseWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return handleFinger(event);
        case SDL_JOYDEVICEADDED:
        // The joystick events are used, not the controller ones, because `scanGamepads` also
        // counts sticks without a gamepad layout.
        case SDL_JOYDEVICEREMOVED:
            return scanGamepads();
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            return handleJoystickButton(event.jbutton);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return handlePadButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            return handlePadAxis(event);
    }
}

void Devices::moveMouse(int x, int y) {
    // Remembered even when the window has no size, so that `handleWindow` can send it again after
    // a resize.
    mouse_ = {x, y};
    Vec2i points;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &points.x, &points.y);
    if (points.x > 0 && points.y > 0) {
        // Half a point leads to the middle of the point. In a window 100 points and 200 pixels
        // wide, x = 0 becomes pixel 1, the middle of the two pixels it covers. The test above
        // keeps a window without a size from dividing by zero.
        inject::mouseMove(toPixels((Vec2(x, y) + 0.5f) / Vec2(points)));
    }
}

void Devices::handleMouseButton(const SDL_MouseButtonEvent& event) {
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    // SDL numbers left, middle and right 1 to 3, the order of the array. The extra side buttons
    // are ignored.
    if (event.button >= SDL_BUTTON_LEFT && event.button <= SDL_BUTTON_RIGHT) {
        // Moves first, so that the click counts where it happened and not where the last motion
        // ended.
        moveMouse(event.x, event.y);
        inject::mouseButton(buttons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED);
    }
}

void Devices::handleWindow(const SDL_Event& event) {
    const int what = event.window.event;
    // A mouse that stands still stays over the same spot of the window, not at its old height from
    // the bottom, so that what swells under it is what lies there now.
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED && mouse_) {
        moveMouse(mouse_->first, mouse_->second);
    }
    // A window that nobody sees must not pause a scripted run.
    if (launchOptions().display != Display::Window) {
        return;
    }
    // SDL quits by itself only when its last window closes, and the hidden one that textures are
    // sent through stays open.
    if (what == SDL_WINDOWEVENT_CLOSE) {
        return inject::quit();
    }
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_FOCUS_LOST) {
        const bool focused = what == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Only a change is passed on. As `focused_` starts true, gaining the focus at the start
        // reports nothing.
        if (std::exchange(focused_, focused) != focused) {
            inject::focus(focused);
        }
    } else if (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_RESTORED ||
               what == SDL_WINDOWEVENT_MAXIMIZED) {
        const bool paused = what == SDL_WINDOWEVENT_MINIMIZED;
        if (std::exchange(paused_, paused) != paused) {
            inject::pause(paused);
        }
    }
}

void Devices::handleFinger(const SDL_Event& event) {
    // A laptop's touchpad already arrives as the mouse.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    const SDL_FingerID finger = event.tfinger.fingerId;
    const Vec2 position = toPixels({event.tfinger.x, event.tfinger.y});
    if (event.type == SDL_FINGERDOWN) {
        inject::touchDown(finger, position);
        return;
    }
    // Lifting carries a position as well, so the finger is moved there before it goes up.
    inject::touchMove(finger, position);
    if (event.type == SDL_FINGERUP) {
        inject::touchUp(finger);
    }
}

void Devices::handlePadAxis(const SDL_Event& event) {
    const int id = event.caxis.which;
    const auto found = controllers_.find(id);
    // Events may still come for a controller that is not open here, and they are dropped.
    if (found == controllers_.end()) {
        return;
    }
    // Reads the present state of the axes and not the event's single value, since a stick needs
    // both of its axes at once. SDL has y down, hence the minus signs below. Sending an unchanged
    // trigger again makes no new edge.
    const auto read = [&](SDL_GameControllerAxis axis) {
        return SDL_GameControllerGetAxis(found->second, axis) / axisRange;
    };
    inject::padStick(Stick::Left,
                     {read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)}, id);
    inject::padStick(Stick::Right,
                     {read(SDL_CONTROLLER_AXIS_RIGHTX), -read(SDL_CONTROLLER_AXIS_RIGHTY)}, id);
    inject::padButton(PadButton::LeftTrigger,
                      read(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > triggerThreshold, id);
    inject::padButton(PadButton::RightTrigger,
                      read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > triggerThreshold, id);
}

void Devices::scanGamepads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        return;
    }
    // The gone ones go first, each closed before its id is reported as detached.
    std::erase_if(controllers_, [](const auto& entry) {
        if (SDL_GameControllerGetAttached(entry.second)) {
            return false;
        }
        SDL_GameControllerClose(entry.second);
        inject::detachGamepad(entry.first);
        return true;
    });

    const int joysticks = SDL_NumJoysticks();
    for (int index = 0; index < joysticks; ++index) {
        // An index shifts when devices come and go, while the instance id stays the same as long
        // as the device is connected.
        const int id = SDL_JoystickGetDeviceInstanceID(index);
        if (controllers_.contains(id) || !SDL_IsGameController(index)) {
            continue;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            controllers_[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            // SDL may know no name, and a string cannot be made from null.
            inject::attachGamepad(id, name ? name : "");
        }
    }
    // Three joysticks with two opened as gamepads leave one. The lower bound also covers an error,
    // which SDL reports as a negative count.
    shared<InputState>().otherJoysticks =
        std::max(0, joysticks - static_cast<int>(controllers_.size()));
}

void Devices::applyPointerMode() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || launchOptions().display != Display::Window) {
        return;
    }
    // Both calls do nothing when nothing changes.
    SDL_ShowCursor(pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetWindowMouseGrab(window, pointerLocked() ? SDL_TRUE : SDL_FALSE);
}

void Devices::applyRumble() {
    const auto drive = [this](int id, Vec2 strength) {
        if (const auto found = controllers_.find(id); found != controllers_.end()) {
            // `rumble` has clamped both strengths to 0 to 1, so they fit 16 bits: 0.5 becomes
            // 32767.
            const Vec2 motors = strength * static_cast<float>(UINT16_MAX);
            SDL_GameControllerRumble(found->second, static_cast<Uint16>(motors.x),
                                     static_cast<Uint16>(motors.y), rumbleRenewalMs);
        }
    };
    // -1 stands for no pad to drive; it is in no entry of the map, so `drive` then does nothing.
    const int pad = rumbleStrength() == Vec2() ? -1 : gamepad().id;
    if (pad != rumblingPad_) {
        // Stops the old pad at once when another becomes active or the strength falls to zero,
        // instead of letting it run out its last order.
        drive(std::exchange(rumblingPad_, pad), {});
    }
    // Repeated at every poll, since each order lasts only `rumbleRenewalMs`.
    drive(pad, rumbleStrength());
}

}  // namespace engine::input
