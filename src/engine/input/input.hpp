#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/gamepad.hpp"
#include "engine/input/key.hpp"

/// What the player is doing in this frame. "Pressed" and "released" are edges that last one frame
/// for every reader. Positions are in pixels from the bottom left corner of the screen.
namespace engine::input {

/// Counts the frames in which input was read.
std::int64_t tick();

bool held(Key key);
bool pressed(Key key);
bool released(Key key);
/// Any keyboard key or mouse button.
bool anyKeyHeld();
bool anyKeyPressed();
/// The UTF-8 text typed in this frame. Enter gives "\n" and Backspace "\b"; Escape gives nothing.
const std::string& typedText();

/// An axis of the asset "Engine/input": -1, 0 or 1, never smoothed. An unknown one rests.
float axis(std::string_view name);
/// A button of the same asset. A key's own name, such as "joystick button 14", also works.
bool buttonHeld(std::string_view name);
bool buttonPressed(std::string_view name);
bool buttonReleased(std::string_view name);

enum class MouseButton { Left, Right, Middle };
inline constexpr int mouseButtonCount = 3;

bool held(MouseButton button);
bool pressed(MouseButton button);
bool released(MouseButton button);
Vec2 mousePosition();
/// Notches turned in this frame; y is positive away from the player.
Vec2 mouseWheel();

bool pointerVisible();
void setPointerVisible(bool visible);
/// A locked pointer moves freely but cannot leave the window.
bool pointerLocked();
void setPointerLocked(bool locked);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
/// An indirect touch is on a surface that is not the screen, such as a remote's.
enum class TouchType { Direct, Indirect, Stylus };

struct Touch {
    int id = 0;  ///< The lowest number that was free when the finger came down.
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};

    bool lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// In the order in which the fingers came down. Each is seen to begin and to end in separate
/// frames.
std::span<const Touch> touches();

/// The device's acceleration in g; zero on a desktop.
Vec3 acceleration();

/// Whether the window has the keyboard's focus; true until it is told otherwise, and always
/// without a window.
bool hasFocus();

}  // namespace engine::input
