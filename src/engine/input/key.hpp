#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::input {

/// A key by its place on the keyboard, whatever the layout prints on it. Keyboard keys are numbered
/// as in the USB standard.
// clang-format off
enum class Key : std::uint16_t {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Apostrophe, Backquote, Comma, Period, Slash, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = 73, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
    KeypadMinus = 86, KeypadPlus, KeypadEnter,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    LeftControl = 224, LeftShift, LeftAlt, LeftSuper, RightControl, RightShift, RightAlt, RightSuper,
    JoystickButton0 = 512,  ///< The first of the unmapped buttons of any joystick.
};
// clang-format on

inline constexpr int joystickButtonCount = 20;
inline constexpr int keyCount = static_cast<int>(Key::JoystickButton0) + joystickButtonCount;

/// Looks up "a", "7", "space", "left shift", "f5" or "joystick button 14", in any case.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace engine::input
