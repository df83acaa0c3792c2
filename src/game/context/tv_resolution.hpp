#pragma once

#include <optional>
#include <span>

#include "engine/render/display_modes.hpp"

namespace quillon {

/// The largest mode that a TV box can drive smoothly; of equals, the first.
std::optional<engine::screen::DisplayMode> chooseTvResolution(
    std::span<const engine::screen::DisplayMode> offered);

/// Switches to that mode, on a TV.
void fitResolutionToTv();

}  // namespace quillon
