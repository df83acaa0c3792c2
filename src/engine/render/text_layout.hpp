#pragma once

#include "engine/render/font.hpp"

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// Which point of a block of text stands on a given point, or where it sits in a box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The anchor's place in a box: (0, 0) is the lower left and (1, 1) the upper right.
Vec2 anchorFraction(TextAnchor anchor);

struct TextStyle {
    float emSize = 1.0f;         ///< In whatever units the layout is wanted.
    float wrapWidth = infinity;  ///< Lines break at spaces, or inside a word that is too long.
    TextAlignment alignment = TextAlignment::Left;  ///< Of the lines among themselves.
    float lineSpacing = 1.0f;
};

/// Text as rectangles of a font's atlas. The block spans (0, -size.y) to (size.x, 0).
struct TextLayout {
    std::vector<Font::Glyph> quads;
    Vec2 size;
    int lineCount = 0;
    /// The pen on its baseline before each code point, and after the last.
    std::vector<Vec2> carets;

    /// Appends the quads, moved by `offset`.
    void addTo(Mesh& mesh, Vec2 offset, Color color) const;
};

/// `text` is UTF-8. "\n" and "\r\n" break a line.
TextLayout layOutText(Font& font, std::string_view text, const TextStyle& style);

/// A byte that is not UTF-8 becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// The same, into a string whose room is kept.
void decodeUtf8(std::string_view text, std::u32string& characters);
std::string encodeUtf8(std::u32string_view text);

}  // namespace engine
