#include "engine/render/backend/display_failure.hpp"

#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"

// Last, as Xlib's names and macros would clash with the engine's.
#include <SDL.h>
#include <SDL_syswm.h>

namespace engine::backend {
namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetBrokenHandler = XIOErrorHandler (*)(XIOErrorHandler);

int refused(::Display* /*display*/, XErrorEvent* error) {
    log::error("the display refused a request (error {}, request {}.{}): the game ends",
               error->error_code, error->request_code, error->minor_code);
    endAtOnce();
}

int broken(::Display* /*display*/) {
    log::error("the connection to the display is broken: the game ends");
    endAtOnce();
}

}  // namespace

void endInGoodOrderWhenTheDisplayFails(SDL_Window* window) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // Already loaded by SDL, which links it at run time: it stays loaded to the end.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) {
        return;
    }
    if (const auto setErrorHandler =
            reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"))) {
        setErrorHandler(&refused);
    }
    if (const auto setBrokenHandler =
            reinterpret_cast<SetBrokenHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"))) {
        setBrokenHandler(&broken);
    }
}

}  // namespace engine::backend
