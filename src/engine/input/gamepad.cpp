/*
 * Gives the game its view of the gamepads, all of it read from the shared `InputState`, and stores
 * its wishes for rumble and rescans there for `Devices` to carry out. `Switch` turns changes of a
 * button into edges that last one frame.
 */
#include "engine/input/gamepad.hpp"

#include "engine/input/input_state.hpp"
#include "engine/math/scalar.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::input {

namespace {

// Worn sticks neither return to the centre nor reach the rim.
constexpr float innerDeadZone = 0.2f;
constexpr float outerDeadZone = 0.9f;

}  // namespace

void Switch::set(bool down) {
    if (!down && held && pressed) {
        releaseDue = true;
        return;
    }
    // Pressing again within the same frame takes back the release that was put off.
    releaseDue = false;
    if (down != held) {
        (down ? pressed : released) = true;
        held = down;
    }
}

void Switch::forgetEdges() {
    // The edges must go first: with `pressed` still true, `set(false)` would put the release off
    // again.
    pressed = released = false;
    if (releaseDue) {
        set(false);
    }
}

bool Gamepad::anyButtonPressed() const {
    return pressed(PadButton::Action1) || pressed(PadButton::Action2) ||
           pressed(PadButton::Action3) || pressed(PadButton::Action4) ||
           pressed(PadButton::Command);
}

Vec2 Gamepad::stick(Stick which) const {
    const Vec2 raw = rawSticks[static_cast<int>(which)];
    // The length is stretched between the dead zones while the direction stays: a raw length of
    // 0.55 gives (0.55 - 0.2) / (0.9 - 0.2) = 0.5.
    return normalized(raw) * inverseLerp(innerDeadZone, outerDeadZone, glm::length(raw));
}

Vec2 Gamepad::direction() const {
    // Opposite buttons cancel out, and if nothing remains, the stick decides.
    const Vec2 pad(held(PadButton::Right) - held(PadButton::Left),
                   held(PadButton::Up) - held(PadButton::Down));
    return pad == Vec2() ? stick(Stick::Left) : normalized(pad);
}

const Gamepad& gamepad() {
    InputState& state = shared<InputState>();
    const Gamepad* active = state.findGamepad(state.activeGamepad);
    return active ? *active : state.noGamepad;
}

int gamepadCount() {
    return static_cast<int>(shared<InputState>().gamepads.size());
}

int joystickCount() {
    return gamepadCount() + shared<InputState>().otherJoysticks;
}

void activateGamepad(int id) {
    if (InputState& state = shared<InputState>(); state.findGamepad(id)) {
        state.activeGamepad = id;
    }
}

void rescanGamepads() {
    shared<InputState>().rescanWanted = true;
}

Event<int>& gamepadAttached() {
    return shared<InputState>().gamepadAttached;
}

Event<int>& gamepadDetached() {
    return shared<InputState>().gamepadDetached;
}

void rumble(float low, float high) {
    shared<InputState>().rumble = {clamp01(low), clamp01(high)};
}

void stopRumble() {
    rumble(0.0f, 0.0f);
}

Vec2 rumbleStrength() {
    return shared<InputState>().rumble;
}

}  // namespace engine::input
