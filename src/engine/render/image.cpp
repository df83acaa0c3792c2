/*
 * Holds pictures as rows of four-byte pixels without padding, and moves them to and from picture
 * files through SDL. Whole rows can therefore be copied as one block. The memory behind them comes
 * from the heap or from mapped pages, by its byte count alone.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/mman.h>

#include <cstring>
#include <memory>
#include <new>

namespace engine {
namespace {

/// Smaller ones are left to the general allocator.
constexpr std::size_t ownPagesFrom = std::size_t{1} << 20;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

void* allocatePixels(std::size_t bytes) {
    // 512 by 512 pixels take 1048576 bytes, just the bound, and are mapped; 512 by 511 take
    // 1046528 and come from the heap.
    if (bytes < ownPagesFrom) {
        return ::operator new(bytes);
    }
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return pages;
}

// `bytes` must be the count that was allocated, as it alone tells which way the memory came.
void freePixels(void* pixels, std::size_t bytes) {
    if (bytes < ownPagesFrom) {
        ::operator delete(pixels);
    } else {
        munmap(pixels, bytes);
    }
}

Image::Image(int width, int height)
    : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * channels) {}

Image Image::rows(int first, int count) const {
    Image copy(width, count);
    std::memcpy(copy.bytes.data(), pixel(0, first), copy.bytes.size());
    return copy;
}

void Image::flipRows() {
    std::vector<std::uint8_t> spare(static_cast<std::size_t>(width) * channels);
    // The middle row of an odd height stays: of 5 rows, 0 trades with 4 and 1 with 3.
    for (int row = 0; row < height / 2; ++row) {
        std::memcpy(spare.data(), pixel(0, row), spare.size());
        std::memcpy(pixel(0, row), pixel(0, height - 1 - row), spare.size());
        std::memcpy(pixel(0, height - 1 - row), spare.data(), spare.size());
    }
}

Image Image::premultiplied() const {
    Image result(width, height);
    const int pitch = width * channels;
    // The format only has to agree that alpha is the last byte.
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_BGRA32, bytes.data(), pitch,
                         SDL_PIXELFORMAT_BGRA32, result.bytes.data(), pitch);
    return result;
}

bool Image::savePng(const std::filesystem::path& file) const {
    // The surface borrows the image's bytes and does not free them; the cast only meets SDL's
    // parameter type, which is not const.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data()), width, height,
                                           32, width * channels, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

std::optional<Image> Image::decode(std::string_view fileBytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    // SDL_TRUE makes the loader close the stream, also when it fails.
    const Surface loaded(stream ? IMG_Load_RW(stream, SDL_TRUE) : nullptr, SDL_FreeSurface);
    if (!loaded) {
        return std::nullopt;
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                       SDL_FreeSurface);
    if (!rgba) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Row by row, as SDL may pad its rows, so that `pitch` exceeds four bytes a pixel.
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.pixel(0, row), source + row * rgba->pitch, image.width * channels);
    }
    return image;
}

}  // namespace engine
