#pragma once

#include <optional>
#include <string_view>

#include "engine/render/image.hpp"

namespace engine::backend {

/// Decodes a PNG as the device takes it: with colour multiplied by alpha, and the bottom row first
/// so that it lands at v = 0. Answers none when the file is damaged. Safe on any thread.
std::optional<Image> decodePng(std::string_view file);

}  // namespace engine::backend
