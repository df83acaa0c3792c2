#pragma once

struct SDL_Window;

namespace engine::backend {

/// Has a display that refuses a request, or whose connection breaks, end the program through
/// `engine::endAtOnce`, so that what waits to be saved is written first, where Xlib would end it
/// on the spot: as another program destroys the window, the window manager kills the client, or
/// the display server goes. Drawing on after that is not safe, so the program ends without another
/// frame. Only for a window on an X display.
void endInGoodOrderWhenTheDisplayFails(SDL_Window* window);

}  // namespace engine::backend
