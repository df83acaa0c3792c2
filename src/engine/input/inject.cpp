/*
 * Turns every input event, whether from a device or a script, into a change that waits in the
 * `pending` list of `InputState`. A change answers true once it is done with, and false when it
 * has to wait for a later frame. That lets short clicks and touches be seen for a frame, although
 * their events come together. Changes look up touches and gamepads when they run, as these may
 * have gone since the event.
 */
#include "engine/input/inject.hpp"

#include <algorithm>

#include "engine/input/input_state.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"
#include "engine/scene/notify.hpp"

namespace engine::input::inject {

namespace {

void whenPossible(InputState::Change change) {
    shared<InputState>().pending.push_back(std::move(change));
}

template <class Change>
void nextFrame(Change change) {
    whenPossible([change](InputState& state) {
        change(state);
        return true;
    });
}

/// What the keys that send no text of their own add to the typed text.
std::string_view controlCharacterOf(Key key) {
    if (key == Key::Enter || key == Key::KeypadEnter) {
        return "\n";
    }
    return key == Key::Backspace ? "\b" : "";
}

std::string characterOf(Key key) {
    constexpr std::string_view printed = "abcdefghijklmnopqrstuvwxyz1234567890";
    // Needs the 26 letters and then 1 to 9 and 0 to lie in a row in `Key`, as in the string: A is
    // at index 0, Digit1 at 26 and Digit0 at 35.
    if (key >= Key::A && key <= Key::Digit0) {
        return {printed[static_cast<int>(key) - static_cast<int>(Key::A)]};
    }
    return key == Key::Space ? " " : "";
}

void liftFinger(std::int64_t finger, TouchPhase phase) {
    whenPossible([=](InputState& state) {
        Touch* touch = state.findTouch(finger);
        // A touch that has just begun must show that phase first, so lifting it waits.
        if (touch && touch->phase == TouchPhase::Began) {
            return false;
        }
        // An unknown or already lifted finger changes nothing, but the change still counts as
        // done, or it would wait forever.
        if (touch && !touch->lifted()) {
            touch->phase = phase;
        }
        return true;
    });
}

}  // namespace

void key(Key key, bool down) {
    nextFrame([=](InputState& state) {
        state.keys.at(static_cast<int>(key)).set(down);
        if (down) {
            state.typed += controlCharacterOf(key);
        }
    });
}

void tap(Key tapped) {
    // All three may land in one frame: `Switch` then puts the release off, so the key still reads
    // held.
    key(tapped, true);
    text(characterOf(tapped));
    key(tapped, false);
}

void keyRepeat(Key key) {
    nextFrame([=](InputState& state) { state.typed += controlCharacterOf(key); });
}

void text(std::string utf8) {
    nextFrame([utf8 = std::move(utf8)](InputState& state) { state.typed += utf8; });
}

void mouseMove(Vec2 position) {
    nextFrame([=](InputState& state) { state.mousePosition = position; });
}

void mouseButton(MouseButton button, bool down) {
    // One edge to a frame, so that a quick click is still seen held and in the right order.
    whenPossible([=](InputState& state) {
        Switch& changed = state.mouseButtons.at(static_cast<int>(button));
        if (changed.pressed || changed.released) {
            return false;
        }
        changed.set(down);
        return true;
    });
}

void mouseWheel(Vec2 notches) {
    nextFrame([=](InputState& state) { state.wheel += notches; });
}

void touchDown(std::int64_t finger, Vec2 position, TouchType type) {
    whenPossible([=](InputState& state) {
        // A second touch-down of a finger that is still down is dropped. If its old touch has been
        // lifted but is still listed, the new one waits until that has gone.
        if (const Touch* known = state.findTouch(finger)) {
            return !known->lifted();
        }
        // Takes the lowest free id: with 0 and 2 in use, the new touch gets 1.
        int id = 0;
        while (std::ranges::count(state.touches, id, &Touch::id) > 0) {
            ++id;
        }
        // Both lists grow together, so that a finger and its touch have the same index.
        state.touches.push_back({.id = id, .type = type, .position = position});
        state.fingers.push_back(finger);
        return true;
    });
}

void touchMove(std::int64_t finger, Vec2 position) {
    nextFrame([=](InputState& state) {
        Touch* touch = state.findTouch(finger);
        if (!touch || touch->lifted()) {
            return;
        }
        // Several moves in one frame add up: 3 and then 4 to the right make a delta of 7.
        touch->delta += position - touch->position;
        touch->position = position;
        // A touch that began in this frame keeps that phase even if it moves.
        if (touch->phase == TouchPhase::Stationary) {
            touch->phase = TouchPhase::Moved;
        }
    });
}

void touchUp(std::int64_t finger) {
    liftFinger(finger, TouchPhase::Ended);
}

void touchCancel(std::int64_t finger) {
    liftFinger(finger, TouchPhase::Canceled);
}

void acceleration(Vec3 value) {
    nextFrame([=](InputState& state) { state.acceleration = value; });
}

void attachGamepad(int id, std::string name) {
    nextFrame([=](InputState& state) {
        if (!state.findGamepad(id)) {
            state.gamepads.push_back({.id = id, .name = name});
            // Made active before the event is sent, so that listeners already find it through
            // `gamepad`.
            state.activeGamepad = id;
            state.gamepadAttached(id);
        }
    });
}

void detachGamepad(int id) {
    nextFrame([=](InputState& state) {
        if (std::erase_if(state.gamepads, [id](const Gamepad& pad) { return pad.id == id; }) == 0) {
            return;
        }
        if (state.activeGamepad == id) {
            // The one attached last among those left takes over, or none.
            state.activeGamepad = state.gamepads.empty() ? -1 : state.gamepads.back().id;
        }
        state.gamepadDetached(id);
    });
}

void padButton(PadButton button, bool down, int id) {
    nextFrame([=](InputState& state) {
        if (Gamepad* pad = state.findGamepad(id)) {
            pad->buttons.at(static_cast<int>(button)).set(down);
        }
    });
}

void padStick(Stick stick, Vec2 value, int id) {
    nextFrame([=](InputState& state) {
        if (Gamepad* pad = state.findGamepad(id)) {
            pad->rawSticks.at(static_cast<int>(stick)) = value;
        }
    });
}

void focus(bool focused) {
    nextFrame([=](InputState& state) {
        // A key let go while another window has the focus sends no event here, so it would stay
        // held.
        if (!focused) {
            state.releaseEverything();
        }
        state.focused = focused;
        Notify::focusChanged(focused);
    });
}

void pause(bool paused) {
    nextFrame([=](InputState&) { Notify::pauseChanged(paused); });
}

void quit() {
    nextFrame([](InputState&) { engine::quit(); });
}

}  // namespace engine::input::inject
