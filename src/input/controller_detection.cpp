/*
 * Works out which kind of device the player is using. The attach and detach callbacks only leave a
 * mark, which the next update consumes; update then prefers input seen this frame and falls back
 * on the detachment or a changed joystick count. The previous type is remembered so that losing
 * the last gamepad can return to it.
 */
#include "input/controller_detection.hpp"

#include <optional>

#include "engine/input/input.hpp"
#include "engine/runtime/runtime.hpp"
#include "input/remote/remote_input.hpp"

namespace quillon {

namespace {

namespace input = engine::input;
using enum KXInput::DeviceAttachState;

// Only buttons count; moving the mouse does not switch the type.
bool mouseInUse() {
    for (int index = 0; index < input::mouseButtonCount; ++index) {
        const auto button = static_cast<input::MouseButton>(index);
        if (input::held(button) || input::pressed(button)) {
            return true;
        }
    }
    return false;
}

std::optional<KXInput::ControllerType> typeInUse(bool justAttached) {
    // Input from the previous tick still counts: at tick 100 a last input at 99 is in use, one at
    // 98 is not.
    const bool padInUse = input::gamepad().lastInputTick + 1 >= input::tick();
    if (mouseInUse()) {
        return KXInput::Mouse;
    }
    // A key press counts only while the gamepad is quiet, whereas a mouse button wins over both.
    if (!padInUse && input::anyKeyPressed()) {
        return KXInput::Keyboard;
    }
    for (const input::Touch& touch : input::touches()) {
        // A stylus touch is passed over, and the search goes on to the next touch.
        if (touch.type != input::TouchType::Stylus) {
            return touch.type == input::TouchType::Indirect ? KXInput::AppleTvRemote
                                                            : KXInput::TouchScreen;
        }
    }
    // A newly attached gamepad is chosen before any of its buttons is pressed, unless another
    // device is in use in that frame.
    if (padInUse || justAttached) {
        return KXInput::GameController;
    }
    return std::nullopt;
}

}  // namespace

ControllerDetection::ControllerDetection() : joyStickCount_(input::joystickCount()) {
    if (!engine::isPlaying()) {
        return;
    }
    const Ref<engine::SceneObject> host = engine::createObject("acceleration smoother");
    engine::keepAcrossScenes(*host);
    remoteInputManager = host->addComponent<KXRemoteInputManager>();
    host->addComponent<KXInputUpdateHelper>();

    // Gamepads present at the start are treated as just attached, so the first update can choose
    // them.
    deviceAttachedState_ = input::gamepadCount() > 0 ? AttachedNotProcessed : NotAttached;
    input::gamepadAttached().add(bind([this](int id) {
        deviceAttachedState_ = AttachedNotProcessed;
        input::activateGamepad(id);
    }));
    input::gamepadDetached().add(bind([this] {
        // Losing one of several gamepads changes nothing; only the last one marks a detachment.
        if (input::gamepadCount() == 0) {
            deviceAttachedState_ = DeattachedNotProcessed;
        }
    }));
}

void ControllerDetection::update() {
    // Both flags are read before the state moves on, so a change is acted on in one update only.
    const bool justAttached = deviceAttachedState_ == AttachedNotProcessed;
    const bool justDetached = deviceAttachedState_ == DeattachedNotProcessed;
    if (justAttached || justDetached) {
        deviceAttachedState_ = justAttached ? Attached : NotAttached;
    }

    if (const auto used = typeInUse(justAttached)) {
        setType(*used);
    } else if (justDetached && controllerType_ == KXInput::GameController) {
        setType(prevControllerType_);
    } else if (joyStickCount_ != input::joystickCount()) {
        // The stored count changes only here, so a difference noticed while a device is in use
        // waits for a quiet frame.
        input::rescanGamepads();
        joyStickCount_ = input::joystickCount();
    }
}

void ControllerDetection::setType(KXInput::ControllerType type) {
    // Repeating the current type must not touch the previous one: mouse, gamepad, gamepad still
    // leaves the mouse to return to.
    if (type != controllerType_) {
        prevControllerType_ = std::exchange(controllerType_, type);
    }
}

}  // namespace quillon
