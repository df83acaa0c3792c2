/*
 * Answers questions about the player's input from the one shared InputState and keeps nothing
 * itself. Most functions read a Switch by its index or hand back a field, so the answers hold
 * still between two runs of InputState::beginFrame. Named axes and buttons go through the bindings
 * first and end at the same Switches. Only the two pointer setters write, and what they write can
 * be read back at once.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/input/input_state.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::input {

namespace {

InputState& state() {
    return shared<InputState>();
}

const Switch& switchOf(Key key) {
    return state().keys.at(static_cast<int>(key));
}

const Switch& switchOf(MouseButton button) {
    return state().mouseButtons.at(static_cast<int>(button));
}

// `what` picks the held, pressed or released flag, so one search serves all three questions. An
// empty list of keys answers false.
bool any(std::span<const Key> keys, bool Switch::*what) {
    return std::ranges::any_of(keys, [what](Key key) { return switchOf(key).*what; });
}

// A button in the bindings hides a key of the same name, even when it has no keys. Only a name
// that is not bound is tried as a key, and an unknown one answers false.
bool anyOfButton(std::string_view name, bool Switch::*what) {
    const auto& buttons = state().bindings().buttons;
    if (const auto found = buttons.find(name); found != buttons.end()) {
        return any(found->second.keys, what);
    }
    const std::optional<Key> key = keyNamed(name);
    return key && switchOf(*key).*what;
}

// The joystick buttons sit in the same array from index 512 up; taking only the first 512 entries
// leaves them out.
bool anyKeyOrMouseButton(bool Switch::*what) {
    const auto keyboard = std::span(state().keys).first(static_cast<int>(Key::JoystickButton0));
    return std::ranges::any_of(keyboard, what) || std::ranges::any_of(state().mouseButtons, what);
}

}  // namespace

std::int64_t tick() {
    return state().tick;
}

bool held(Key key) {
    return switchOf(key).held;
}

bool pressed(Key key) {
    return switchOf(key).pressed;
}

bool released(Key key) {
    return switchOf(key).released;
}

bool anyKeyHeld() {
    return anyKeyOrMouseButton(&Switch::held);
}

bool anyKeyPressed() {
    return anyKeyOrMouseButton(&Switch::pressed);
}

const std::string& typedText() {
    return state().typed;
}

float axis(std::string_view name) {
    const auto& axes = state().bindings().axes;
    const auto found = axes.find(name);
    if (found == axes.end()) {
        return 0.0f;
    }
    // Opposite keys held together cancel out: 1 - 1 gives 0.
    return static_cast<float>(any(found->second.positive.keys, &Switch::held)) -
           static_cast<float>(any(found->second.negative.keys, &Switch::held));
}

bool buttonHeld(std::string_view name) {
    return anyOfButton(name, &Switch::held);
}

bool buttonPressed(std::string_view name) {
    return anyOfButton(name, &Switch::pressed);
}

bool buttonReleased(std::string_view name) {
    // With two keys on one button, letting go of the first while the second stays down is not yet
    // a release.
    return anyOfButton(name, &Switch::released) && !buttonHeld(name);
}

bool held(MouseButton button) {
    return switchOf(button).held;
}

bool pressed(MouseButton button) {
    return switchOf(button).pressed;
}

bool released(MouseButton button) {
    return switchOf(button).released;
}

Vec2 mousePosition() {
    return state().mousePosition;
}

Vec2 mouseWheel() {
    return state().wheel;
}

bool pointerVisible() {
    return state().pointerVisible;
}

void setPointerVisible(bool visible) {
    state().pointerVisible = visible;
}

bool pointerLocked() {
    return state().pointerLocked;
}

void setPointerLocked(bool locked) {
    state().pointerLocked = locked;
}

// A view into the shared vector, which the next frame erases from, so copy a Touch to keep it
// longer.
std::span<const Touch> touches() {
    return state().touches;
}

Vec3 acceleration() {
    return state().acceleration;
}

bool hasFocus() {
    return state().focused;
}

}  // namespace engine::input
