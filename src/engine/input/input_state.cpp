/*
 * Collects changes to the input and applies them once per frame, so that every reader in a frame
 * sees the same picture. Changes wait in `pending`; at Phase::Input the devices are polled, and
 * then beginFrame clears the last frame's edges, runs the waiting changes and notes which gamepad
 * is in use. The bindings are loaded apart from this, when first asked for.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>

#include "engine/core.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::input {

void InputBindings::Keys::readFrom(const Node& node, Reader& /*reader*/) {
    keys.clear();
    for (const Node& item : node.items()) {
        const std::optional<Key> key = keyNamed(item.text());
        if (!key) {
            // The dereference below relies on fail() not returning.
            item.fail("there is no key named " + item.text());
        }
        keys.push_back(*key);
    }
}

void InputBindings::Axis::describe(TypeBuilder<Axis>& type) {
    type.field("negative", &Axis::negative).field("positive", &Axis::positive);
}

void InputBindings::describe(TypeBuilder<InputBindings>& type) {
    type.field("axes", &InputBindings::axes).field("buttons", &InputBindings::buttons);
}
ENGINE_REGISTER(InputBindings);

InputState::InputState() {
    onPhase(Phase::Input, [] {
        // Polling comes first, so that what the devices queue is applied in this same frame.
        shared<Devices>().poll();
        shared<InputState>().beginFrame();
    });
}
ENGINE_START_WITH_RUNTIME(InputState);

// The order matters: edges must be forgotten before the changes set new ones, and the gamepads are
// stamped with the tick already counted up.
void InputState::beginFrame() {
    ++tick;
    forgetLastFrame();
    applyChanges();
    noteGamepadUse();
}

void InputState::forgetLastFrame() {
    std::ranges::for_each(keys, &Switch::forgetEdges);
    std::ranges::for_each(mouseButtons, &Switch::forgetEdges);
    for (Gamepad& pad : gamepads) {
        std::ranges::for_each(pad.buttons, &Switch::forgetEdges);
    }
    typed.clear();
    wheel = {};

    // Runs backward because erasing shifts only the entries already visited. `touches` and
    // `fingers` match by index, so both must lose the same entry. A lifted touch goes here, one
    // frame after it was seen to end.
    for (int i = static_cast<int>(touches.size()) - 1; i >= 0; --i) {
        if (touches[i].lifted()) {
            touches.erase(touches.begin() + i);
            fingers.erase(fingers.begin() + i);
        } else {
            touches[i].phase = TouchPhase::Stationary;
            touches[i].delta = {};
        }
    }
}

void InputState::applyChanges() {
    // A change may reach listeners that inject more; those wait for the next frame.
    const std::vector<Change> due = std::exchange(pending, {});
    auto next = due.begin();
    // `next` moves only past a change that was applied. `applied` is true on entering each round,
    // so a change that ends without an answer is passed over, not tried again.
    for (bool applied = true; applied && next != due.end(); next += applied) {
        guarded(nullptr, [&] { applied = (*next)(*this); });
    }
    // What had to wait goes before what was injected meanwhile. If A queues D and B answers false,
    // then A, B, C leaves B, C, D.
    pending.insert(pending.begin(), next, due.end());
}

void InputState::noteGamepadUse() {
    // A release counts too, so a button going up still marks its gamepad as used in that frame.
    const auto touched = [](const Switch& button) { return button.held || button.released; };
    for (Gamepad& pad : gamepads) {
        if (std::ranges::any_of(pad.buttons, touched) || pad.stick(Stick::Left) != Vec2() ||
            pad.stick(Stick::Right) != Vec2()) {
            pad.lastInputTick = tick;
        }
    }
    // Another takes over only while the active one rests.
    if (gamepad().lastInputTick != tick) {
        const auto used = std::ranges::find(gamepads, tick, &Gamepad::lastInputTick);
        if (used != gamepads.end()) {
            activeGamepad = used->id;
        }
    }
}

const InputBindings& InputState::bindings() {
    // If nothing could be loaded, an empty set of bindings takes its place and is kept, so the
    // reference is valid and each name is simply not found.
    if (!bindings_) {
        bindings_ = load<InputBindings>("Engine/input");
    }
    if (!bindings_) {
        bindings_ = createAsset<InputBindings>();
    }
    return *bindings_;
}

Gamepad* InputState::findGamepad(int id) {
    const auto found = std::ranges::find(gamepads, id, &Gamepad::id);
    return found == gamepads.end() ? nullptr : &*found;
}

// The pointer holds only until a touch is added or erased.
Touch* InputState::findTouch(std::int64_t finger) {
    const auto found = std::ranges::find(fingers, finger);
    return found == fingers.end() ? nullptr : &touches[found - fingers.begin()];
}

// Leaves the buttons of the gamepads alone. Canceled touches stay in the list until the next frame
// forgets them.
void InputState::releaseEverything() {
    for (Switch& key : keys) {
        key.set(false);
    }
    for (Switch& button : mouseButtons) {
        button.set(false);
    }
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Canceled;
    }
}

}  // namespace engine::input
