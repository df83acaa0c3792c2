/*
 * Halves a picture again and again to make its chain of smaller copies. `halved` takes the plain
 * mean of four pixels where both sides are exactly double, and otherwise samples linearly with the
 * positions and weights from `Taps`. `mipmaps` first shrinks the picture to the level asked for,
 * then adds copies until one is 1 by 1 or `lastMipmap` is reached. Colour values are worked out in
 * whole numbers and rounded to the nearest.
 */
#include "engine/render/mipmaps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr int channels = Image::channels;
/// Weights are fractions of this.
constexpr unsigned whole = 256;

/// Where a pixel of the smaller picture takes its two neighbours along one side, and the weight of
/// the second: the larger picture is sampled linearly at the centre of each smaller pixel.
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<unsigned> weight;

    // `from` must be no less than `to`, and both at least 1. The centre is then never negative, so
    // the cast rounds down and the weight stays between 0 and `whole`.
    Taps(int from, int to) : first(to), second(to), weight(to) {
        for (int at = 0; at < to; ++at) {
            // From 5 pixels to 2, the centres fall at 0.75 and 3.25: the first takes pixels 0 and
            // 1 with 192 of 256 on the second, the other takes 3 and 4 with 64.
            const double centre = (at + 0.5) * from / to - 0.5;
            const int low = std::clamp(static_cast<int>(centre), 0, from - 1);
            first[at] = low;
            second[at] = std::min(low + 1, from - 1);
            weight[at] = static_cast<unsigned>(std::lround((centre - low) * whole));
        }
    }
};

/// Each pixel the mean of a square of four, as is the case whenever the sides are even.
void halveEvenly(const Image& from, Image& to) {
    const std::size_t pitch = static_cast<std::size_t>(from.width) * channels;
    for (int row = 0; row < to.height; ++row) {
        const std::uint8_t* upper = from.pixel(0, 2 * row);
        // This counts on rows that follow one another without padding.
        const std::uint8_t* lower = upper + pitch;
        std::uint8_t* out = to.pixel(0, row);
        for (int x = 0; x < to.width; ++x, upper += 2 * channels, lower += 2 * channels) {
            for (int channel = 0; channel < channels; ++channel) {
                // The 2 makes the division round to the nearest: 1, 2, 2 and 2 add up to 7, which
                // gives 9 / 4 = 2 and not 7 / 4 = 1.
                out[x * channels + channel] =
                    static_cast<std::uint8_t>((upper[channel] + upper[channel + channels] +
                                               lower[channel] + lower[channel + channels] + 2) /
                                              4);
            }
        }
    }
}

void halveUnevenly(const Image& from, Image& to) {
    const Taps across(from.width, to.width);
    const Taps down(from.height, to.height);
    for (int row = 0; row < to.height; ++row) {
        const std::uint8_t* upper = from.pixel(0, down.first[row]);
        const std::uint8_t* lower = from.pixel(0, down.second[row]);
        const unsigned below = down.weight[row];
        std::uint8_t* out = to.pixel(0, row);
        for (int x = 0; x < to.width; ++x) {
            const int left = across.first[x] * channels;
            const int right = across.second[x] * channels;
            const unsigned share = across.weight[x];
            for (int channel = 0; channel < channels; ++channel) {
                // Both weights stay multiplied in until the one division at the end, so rounding
                // happens once. The largest sum, 255 * 256 * 256 and the half added to it, fits
                // well within 32 bits.
                const unsigned top =
                    upper[left + channel] * (whole - share) + upper[right + channel] * share;
                const unsigned bottom =
                    lower[left + channel] * (whole - share) + lower[right + channel] * share;
                out[x * channels + channel] = static_cast<std::uint8_t>(
                    (top * (whole - below) + bottom * below + whole * whole / 2) / (whole * whole));
            }
        }
    }
}

}  // namespace

Image halved(const Image& image) {
    // An odd side is rounded down, 5 to 2, and a side of 1 stays 1. Neither is then double the new
    // side, so even a strip of 4 by 1 takes the uneven way.
    Image result(std::max(1, image.width / 2), std::max(1, image.height / 2));
    if (image.width == 2 * result.width && image.height == 2 * result.height) {
        halveEvenly(image, result);
    } else {
        halveUnevenly(image, result);
    }
    return result;
}

std::vector<Image> mipmaps(Image picture, int first) {
    const auto isSmallest = [](const Image& copy) { return copy.width == 1 && copy.height == 1; };
    int level = 0;
    // A `first` beyond `lastMipmap` stops there, and a picture of 1 by 1 ends the loop early, so
    // at least one copy is always returned. `level` runs on into the second loop and so counts
    // from the full size.
    for (; level < std::min(first, lastMipmap) && !isSmallest(picture); ++level) {
        picture = halved(picture);
    }
    std::vector<Image> copies;
    copies.reserve(lastMipmap + 1 - level);
    copies.push_back(std::move(picture));
    for (; level < lastMipmap && !isSmallest(copies.back()); ++level) {
        copies.push_back(halved(copies.back()));
    }
    return copies;
}

}  // namespace engine
