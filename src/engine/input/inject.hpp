#pragma once

#include "engine/input/input.hpp"

/// Feeds input as the devices do, and is how the devices themselves do it. Everything takes effect
/// at the start of the next frame. It needs no display.
namespace engine::input::inject {

void key(Key key, bool down);
/// Down and up within one frame, as a quick tap can come: the key reads held in that frame and
/// released in the next. Types the character too, for a letter, a digit or Space.
void tap(Key key);
void keyRepeat(Key key);
void text(std::string utf8);

void mouseMove(Vec2 position);
void mouseButton(MouseButton button, bool down);
void mouseWheel(Vec2 notches);

/// `finger` is any number that tells the fingers apart; the game sees `Touch::id`.
void touchDown(std::int64_t finger, Vec2 position, TouchType type = TouchType::Direct);
void touchMove(std::int64_t finger, Vec2 position);
void touchUp(std::int64_t finger);
void touchCancel(std::int64_t finger);

void acceleration(Vec3 value);

/// The id of a gamepad that exists only through these calls; real ones stay far below it.
inline constexpr int testPad = 1'000'000;
void attachGamepad(int id = testPad, std::string name = "Gamepad");
void detachGamepad(int id = testPad);
void padButton(PadButton button, bool down, int id = testPad);
void padStick(Stick stick, Vec2 value, int id = testPad);

/// Losing the focus lets go of every key, button and finger.
void focus(bool focused);
void pause(bool paused);
void quit();

}  // namespace engine::input::inject
