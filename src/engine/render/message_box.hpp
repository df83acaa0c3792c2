#pragma once

#include <string>

namespace engine::screen {

/// Shows a message in a box of the desktop's own, and returns once it is closed. It needs neither a
/// runtime nor a window of the game's, so it can tell why the game does not start to a player who
/// started it from the desktop, and sees no log. Answers false where there is no display to show
/// it on, and shows nothing.
bool showMessageBox(const std::string& title, const std::string& message);

}  // namespace engine::screen
