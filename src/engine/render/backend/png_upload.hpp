#pragma once

#include <string_view>

namespace engine::backend {

class GlTexture;

/// Decodes a PNG straight into a texture, premultiplied and with its bottom row at v = 0. It goes
/// a strip at a time, so a large sheet never stands in memory twice. Answers false when the file
/// is damaged or interlaced.
bool uploadPng(std::string_view file, GlTexture& texture);

}  // namespace engine::backend
