#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/vector.hpp"
#include "engine/scene/event.hpp"

namespace engine::input {

enum class PadButton {
    Action1,  ///< The lower face button.
    Action2,  ///< The right one.
    Action3,  ///< The left one.
    Action4,  ///< The upper one.
    LeftBumper,
    RightBumper,
    LeftTrigger,
    RightTrigger,
    LeftStick,
    RightStick,
    Command,  ///< Start or back.
    Up,
    Down,
    Left,
    Right,
};
inline constexpr int padButtonCount = static_cast<int>(PadButton::Right) + 1;

enum class Stick { Left, Right };

/// A key or button, with its edges of this frame. One pressed and let go within a frame reads held
/// in that frame and released in the next, so that whoever looks only at what is held sees it too.
struct Switch {
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool releaseDue = false;  ///< Let go in the frame in which it was pressed.

    void set(bool down);
    /// Ends a frame: the edges go, and a release that was put off comes.
    void forgetEdges();
};

/// One gamepad as it reads in this frame. Do not keep the reference beyond the frame.
struct Gamepad {
    static constexpr std::int64_t never = -1'000'000;

    int id = -1;  ///< -1 for the stand-in that is active while nothing is attached.
    std::string name;
    std::int64_t lastInputTick = never;  ///< The last `tick()` at which it was in use.
    std::array<Switch, padButtonCount> buttons{};
    std::array<Vec2, 2> rawSticks{};

    bool held(PadButton button) const { return at(button).held; }
    bool pressed(PadButton button) const { return at(button).pressed; }
    bool released(PadButton button) const { return at(button).released; }
    /// Whether one of the four face buttons or the command button went down.
    bool anyButtonPressed() const;

    /// Y up, zero inside the dead zone, at most 1 long.
    Vec2 stick(Stick which) const;
    /// The direction pad while it is held, else the left stick.
    Vec2 direction() const;

private:
    const Switch& at(PadButton button) const { return buttons[static_cast<int>(button)]; }
};

/// The gamepad used last. There always is one: with none attached it reads zero.
const Gamepad& gamepad();
int gamepadCount();
/// Every attached stick, also those with no known gamepad layout.
int joystickCount();
void activateGamepad(int id);
/// Opens the gamepads that were not announced and drops those that are gone.
void rescanGamepads();

/// Both carry the gamepad's id. A newly attached one is already the active one.
Event<int>& gamepadAttached();
Event<int>& gamepadDetached();

/// Runs the active gamepad's two motors, each from 0 to 1, until told otherwise.
void rumble(float low, float high);
void stopRumble();
/// What the motors were last told.
Vec2 rumbleStrength();

}  // namespace engine::input
