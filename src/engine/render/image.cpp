#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::uint32_t largestSide = 16384;

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return SDL_SwapBE32(value);
}

}  // namespace

Image::Image(int width, int height)
    : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * channels) {}

void Image::flipRows() {
    for (int row = 0; row < height / 2; ++row) {
        std::swap_ranges(pixel(0, row), pixel(0, row) + width * channels,
                         pixel(0, height - 1 - row));
    }
}

void Image::premultiplyAlpha() {
    const int pitch = width * channels;
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, bytes.data(), pitch,
                         SDL_PIXELFORMAT_ARGB8888, bytes.data(), pitch);
}

bool Image::savePng(const std::filesystem::path& file) const {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data()), width, height,
                                           32, width * channels, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

std::optional<Image> Image::decode(std::string_view fileBytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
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
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.pixel(0, row), source + row * rgba->pitch, image.width * channels);
    }
    return image;
}

std::optional<std::pair<int, int>> Image::pngSize(std::string_view fileBytes) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t widthOffset = 16;
    constexpr std::size_t heightOffset = 20;
    if (fileBytes.size() < heightOffset + 4 || !fileBytes.starts_with(signature)) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndianAt(fileBytes, widthOffset);
    const std::uint32_t height = bigEndianAt(fileBytes, heightOffset);
    if (width == 0 || height == 0 || width > largestSide || height > largestSide) {
        return std::nullopt;
    }
    return std::pair(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace engine
