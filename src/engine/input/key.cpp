/*
 * Turns the written name of a key into a Key. Names of joystick buttons are parsed here and the
 * rest are left to SDL, whose scancode can be cast straight to Key because both use the same
 * numbers.
 */
#include "engine/input/key.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include <SDL_keyboard.h>

namespace engine::input {

// These sit at the ends of runs that the enum numbers implicitly, so a key added or dropped within
// a run stops the build.
static_assert(static_cast<int>(Key::CapsLock) == SDL_SCANCODE_CAPSLOCK);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::Keypad0) == SDL_SCANCODE_KP_0);
static_assert(static_cast<int>(Key::JoystickButton0) == SDL_NUM_SCANCODES);

namespace {

std::optional<Key> joystickButtonNumbered(std::string_view digits) {
    int number = -1;
    const auto* last = digits.data() + digits.size();
    // All the text must be digits: "14" gives 526, "14x" and "20" give nothing. Empty or
    // overflowing text leaves `number` at -1 and is refused by the same test.
    if (std::from_chars(digits.data(), last, number).ptr != last || number < 0 ||
        number >= joystickButtonCount) {
        return std::nullopt;
    }
    return static_cast<Key>(static_cast<int>(Key::JoystickButton0) + number);
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });

    constexpr std::string_view joystickPrefix = "joystick button ";
    if (lower.starts_with(joystickPrefix)) {
        return joystickButtonNumbered(std::string_view(lower).substr(joystickPrefix.size()));
    }
    // SDL calls this key "Return".
    if (lower == "enter") {
        return Key::Enter;
    }
    const SDL_Scancode code = SDL_GetScancodeFromName(lower.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    return static_cast<Key>(code);
}

}  // namespace engine::input
