#include "engine/render/backend/png_decode.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine::backend {
namespace {

void premultiply(std::span<std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += Image::channels) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, &bytes[at], sizeof pixel);
        // Most of a sheet is either empty or solid.
        if (const unsigned alpha = bytes[at + 3]; pixel != 0 && alpha != 255) {
            for (int channel = 0; channel < 3; ++channel) {
                bytes[at + channel] = static_cast<std::uint8_t>(bytes[at + channel] * alpha / 255);
            }
        }
    }
}

/// The library reports a fault by a long jump, so each step catches its own and holds nothing that
/// needs destroying.
class PngReader {
public:
    explicit PngReader(std::string_view file) : unread_(file) {
        png_set_read_fn(png_, this, supply);
        // The chunks have checksums of their own, and this one would go over every pixel.
        png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    PngReader(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    /// Makes every kind of PNG come out as four bytes to a pixel.
    bool readHeader() {
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_read_info(png_, info_);
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 255, PNG_FILLER_AFTER);
        png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        return png_get_rowbytes(png_, info_) == width() * std::size_t{Image::channels};
    }

    int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
    int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }

    bool readInto(std::span<png_bytep> rows) {
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_read_image(png_, rows.data());
        return true;
    }

private:
    static void supply(png_structp png, png_bytep destination, std::size_t count) {
        std::string_view& unread = static_cast<PngReader*>(png_get_io_ptr(png))->unread_;
        if (count > unread.size()) {
            png_error(png, "truncated");
        }
        std::memcpy(destination, unread.data(), count);
        unread.remove_prefix(count);
    }

    std::string_view unread_;
    png_structp png_ = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, const char*) { png_longjmp(png, 1); },
        [](png_structp, const char*) {});
    png_infop info_ = png_create_info_struct(png_);
};

}  // namespace

std::optional<Image> decodePng(std::string_view file) {
    PngReader reader(file);
    if (!reader.readHeader()) {
        return std::nullopt;
    }
    Image image(reader.width(), reader.height());
    std::vector<png_bytep> rows(image.height);
    for (int row = 0; row < image.height; ++row) {
        rows[row] = image.pixel(0, image.height - 1 - row);
    }
    if (!reader.readInto(rows)) {
        return std::nullopt;
    }
    premultiply(image.bytes);
    return image;
}

}  // namespace engine::backend
