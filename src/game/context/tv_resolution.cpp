/*
 * Picks a display mode by pixel count and refresh rate, and applies it full screen on a TV;
 * elsewhere, or when no mode suits, the screen stays as it is.
 */
#include "game/context/tv_resolution.hpp"

#include "engine/render/screen.hpp"
#include "engine/runtime/log.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {
namespace {

using engine::screen::DisplayMode;

// Lets 1920 x 1080 through, with its 2,073,600 pixels, but not 2560 x 1440, with 3,686,400.
constexpr int mostPixels = 2'289'600;
constexpr int tooSlowRefreshRate = 57;

int pixelCount(const DisplayMode& mode) {
    return mode.size.x * mode.size.y;
}

}  // namespace

std::optional<DisplayMode> chooseTvResolution(std::span<const DisplayMode> offered) {
    std::optional<DisplayMode> best;
    for (const DisplayMode& mode : offered) {
        const bool suits = pixelCount(mode) <= mostPixels && mode.refreshRate > tooSlowRefreshRate;
        // Pixel count alone decides here: a faster refresh rate does not replace an earlier mode
        // of equal size.
        if (suits && (!best || pixelCount(mode) > pixelCount(*best))) {
            best = mode;
        }
    }
    return best;
}

void fitResolutionToTv() {
    if (!AndroidTvChecker::IsAndroidOrFireTv()) {
        return;
    }
    if (const std::optional<DisplayMode> mode =
            chooseTvResolution(engine::screen::displayModes())) {
        engine::screen::setSize(mode->size);
        engine::screen::setFullscreen(true);
        engine::log::info("setting resolution to: {} x {} @ {}Hz", mode->size.x, mode->size.y,
                          mode->refreshRate);
    }
}

}  // namespace quillon
