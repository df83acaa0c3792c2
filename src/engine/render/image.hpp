#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

void* allocatePixels(std::size_t bytes);
void freePixels(void* pixels, std::size_t bytes);

/// Gives a large picture pages of its own, so that they go back to the system as soon as it is
/// freed, by whichever thread. The general allocator would keep them for the thread that made them.
template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(allocatePixels(count * sizeof(T))); }
    void deallocate(T* pixels, std::size_t count) { freePixels(pixels, count * sizeof(T)); }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

/// Pixels in memory: four bytes each (red, green, blue, straight alpha), rows from the top.
struct Image {
    static constexpr int channels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> bytes;

    Image() = default;
    /// A transparent black image.
    Image(int width, int height);

    /// The four bytes of a pixel; `row` counts from the top.
    std::uint8_t* pixel(int x, int row) { return &bytes[offsetOf(x, row)]; }
    const std::uint8_t* pixel(int x, int row) const { return &bytes[offsetOf(x, row)]; }

    /// A copy of `count` rows from `first`.
    Image rows(int first, int count) const;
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
