#pragma once

#include <map>
#include <optional>

union SDL_Event;
struct SDL_MouseButtonEvent;
struct _SDL_GameController;

namespace engine::input {

/// Turns what SDL reports into injected input, and carries the pointer mode and rumble back.
/// Without a window it does nothing, unless someone has started SDL's gamepads.
class Devices {
public:
    Devices();
    ~Devices();

    void poll();

private:
    void handle(const SDL_Event& event);
    void moveMouse(int x, int y);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleWindow(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handlePadAxis(const SDL_Event& event);
    void scanGamepads();
    void applyPointerMode();
    void applyRumble();

    std::map<int, _SDL_GameController*> controllers_;  ///< By gamepad id.
    /// Where SDL last saw the mouse, in the window's points from its top left. The game keeps the
    /// pointer in pixels from the bottom, which a change of the window's height moves.
    std::optional<std::pair<int, int>> mouse_;
    bool startedGamepads_ = false;
    bool focused_ = true;
    bool paused_ = false;
    int rumblingPad_ = -1;
};

}  // namespace engine::input
