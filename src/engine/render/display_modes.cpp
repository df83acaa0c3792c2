/*
 * Asks SDL for the modes of display 0, in SDL's order, and leaves out those that it fails to
 * describe.
 */
#include "engine/render/display_modes.hpp"

#include <SDL.h>

namespace engine::screen {

std::vector<DisplayMode> displayModes() {
    std::vector<DisplayMode> modes;
    // A failed count is negative, so the loop does not run.
    for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
        if (SDL_DisplayMode mode; SDL_GetDisplayMode(0, i, &mode) == 0) {
            modes.push_back({{mode.w, mode.h}, mode.refresh_rate});
        }
    }
    return modes;
}

}  // namespace engine::screen
