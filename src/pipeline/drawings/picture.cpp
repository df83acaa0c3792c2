/*
 * Keeps pixels in a cairo image surface, finds and copies areas of them, and writes them out as
 * PNG. Cairo holds colours already multiplied by alpha, while PNG stores them unmultiplied, so
 * saving converts a copy and leaves the surface untouched. Code that reads pixels directly goes
 * through one helper that flushes the surface first, so that finished drawing has reached the
 * memory being read.
 */
#include "pipeline/drawings/picture.hpp"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {
namespace {

constexpr int quickCompression = 2;

/// Pixels are 0xAARRGGBB, and rows of 32-bit pixels have no padding.
const std::uint32_t* pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
}

// Divides each colour channel by alpha, rounding to nearest: with alpha 128, a channel of 64
// becomes (64 * 255 + 64) / 128 = 128. Alpha must not be 0, which the caller sees to. The cap
// keeps a channel larger than its alpha from spilling into the next one.
std::uint32_t withStraightAlpha(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = ((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha;
        result |= std::min(channel, 255u) << shift;
    }
    return result;
}

std::vector<std::uint32_t> pixelsForSaving(const Picture& picture) {
    const std::uint32_t* source = pixelsOf(picture.surface());
    const int count = picture.width() * picture.height();
    std::vector<std::uint32_t> pixels(source, source + count);
    for (int index = 0; index < count; ++index) {
        const std::uint32_t alpha = source[index] >> 24;
        // Opaque pixels are the same in both forms, and fully clear ones would divide by zero.
        if (alpha != 0 && alpha != 255) {
            pixels[index] = withStraightAlpha(source[index]);
        }
    }
    return pixels;
}

void appendTo(png_structp png, png_bytep bytes, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), count);
}

}  // namespace

Picture::Picture(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
               cairo_surface_destroy) {
    // Cairo reports a failed creation through the surface's status, not a null pointer. The
    // surface is already owned here, so throwing still releases it.
    if (width <= 0 || height <= 0 || cairo_surface_status(surface()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("a picture cannot be " + std::to_string(width) + " by " +
                                 std::to_string(height) + " pixels");
    }
}

int Picture::width() const {
    return cairo_image_surface_get_width(surface());
}

int Picture::height() const {
    return cairo_image_surface_get_height(surface());
}

Picture::Painter Picture::paint() {
    return {cairo_create(surface()), cairo_destroy};
}

// Narrows each row from both ends and widens the result to match. Right and bottom are exclusive:
// ink in columns 3 to 5 gives left 3, right 6 and width 3. If no row has ink, left stays above
// right, which selects the empty rectangle.
PixelRect Picture::inkedArea() const {
    const int columns = width();
    const int rows = height();
    int left = columns;
    int right = 0;
    int top = rows;
    int bottom = 0;
    const std::uint32_t* row = pixelsOf(surface());
    for (int y = 0; y < rows; ++y, row += columns) {
        int first = 0;
        int last = columns;
        while (first < last && row[first] == 0) {
            ++first;
        }
        while (first < last && row[last - 1] == 0) {
            --last;
        }
        if (first < last) {
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    return left < right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

Picture Picture::cropped(const PixelRect& area) const {
    Picture result(area.width, area.height);
    // The negative offset brings the area's corner to (0, 0), and whatever falls outside the
    // result is clipped. An area without width or height has already thrown in the constructor.
    result.paste(*this, -area.x, -area.y, 0);
    return result;
}

void Picture::paste(const Picture& source, int x, int y, int rim) {
    const Painter painter = paint();
    cairo_set_source_surface(painter.get(), source.surface(), x, y);
    // Without this, cairo treats everything outside the source as clear and the rim would stay
    // unpainted. A source 10 wide at x 20 with a rim of 2 fills 18 to 32.
    cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(painter.get(), x - rim, y - rim, source.width() + 2 * rim,
                    source.height() + 2 * rim);
    cairo_fill(painter.get());
}

void Picture::savePng(const std::filesystem::path& file,
                      const std::map<std::string, std::string>& notes) const {
    const std::vector<std::uint32_t> pixels = pixelsForSaving(*this);
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The encoder writes into the string, so the flush callback has nothing to do. The file is
    // written only once the whole PNG is there.
    png_set_write_fn(png, &bytes, appendTo, [](png_structp) {});
    png_set_compression_level(png, quickCompression);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width(), height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (const auto& [key, value] : notes) {
        png_text text{};
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(key.c_str());
        text.text = const_cast<char*>(value.c_str());
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // On a little-endian machine a 0xAARRGGBB pixel lies in memory as blue, green, red, alpha, so
    // libpng has to swap red and blue to write RGBA.
    png_set_bgr(png);
    for (int y = 0; y < height(); ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[y * width()]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    writeFile(file, bytes);
}

}  // namespace quillon::pipeline
