#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine::backend {

/// What a PNG file says of itself, read without decoding its pixels.
struct PngHeader {
    int width = 0;
    int height = 0;
    std::map<std::string, std::string> texts;

    /// Throws `std::runtime_error` for anything but a whole PNG of a size that can be drawn.
    static PngHeader read(std::string_view file);
};

}  // namespace engine::backend
