#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: four bytes each (red, green, blue, straight alpha), rows from the top.
struct Image {
    static constexpr int channels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    Image() = default;
    /// A transparent black image.
    Image(int width, int height);

    /// The four bytes of a pixel; `row` counts from the top.
    std::uint8_t* pixel(int x, int row) { return &bytes[offsetOf(x, row)]; }
    const std::uint8_t* pixel(int x, int row) const { return &bytes[offsetOf(x, row)]; }

    void flipRows();
    /// With colour multiplied by alpha, so that filtering cannot drag hidden colours into an edge.
    Image premultiplied() const;
    bool savePng(const std::filesystem::path& file) const;

    /// Answers none for anything but a sound picture file.
    static std::optional<Image> decode(std::string_view fileBytes);

private:
    std::size_t offsetOf(int x, int row) const {
        return (static_cast<std::size_t>(row) * width + x) * channels;
    }
};

}  // namespace engine
