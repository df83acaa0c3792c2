/*
 * Holds a colour in two forms: floats for arithmetic and bytes for storage. The operators of Color
 * work on all four channels, alpha included, and never clamp, so a sum may pass 1 until it is
 * turned into a Color32. Both conversions are implicit, so either type can be passed where the
 * other is expected.
 */
#pragma once

#include <cstdint>

namespace engine {

/// Straight (not premultiplied) colour. Authored as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Transparent black, whereas three numbers alone give an opaque colour.
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    /// Leaves a texture as it is under the doubling shaders.
    static constexpr Color neutral() { return {0.5f, 0.5f, 0.5f, 0.5f}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Fades alpha along with the rest: opaque white times 0.5 has alpha 0.5. Follow with withAlpha
    // to keep it.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float k) { return *this = *this * k; }
    constexpr bool operator==(const Color&) const = default;
};

/// A colour in bytes, as meshes keep it. Converts to and from Color, clamping.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color32(Color c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

    // Every byte survives the way to Color and back, as toByte rounds to the nearest.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    // Rounds by adding a half: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
    // Testing for `> 0` also sends NaN to 0; casting NaN or a value outside the byte's range would
    // be undefined.
    static constexpr std::uint8_t toByte(float value) {
        return value > 0.0f
                   ? static_cast<std::uint8_t>((value < 1.0f ? value : 1.0f) * 255.0f + 0.5f)
                   : 0;
    }
};

}  // namespace engine
