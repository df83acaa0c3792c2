/*
 * Measures and wraps text by adding up character advances at the font's own size. Sizes are
 * converted to the mesh's local units only at the end, and setText converts the other way, turning
 * the wanted width into font units before fitString breaks the lines. Decoded characters live in
 * one buffer per thread that the measuring and wrapping functions share.
 */
#include "hud/text/string_operations.hpp"

#include "engine/render/text_mesh.hpp"

namespace quillon::StringOperations {

namespace {

constexpr float fontUnitsPerLocalUnit = 10.0f;

engine::Font& fontOrStandard(engine::Font* font) {
    return font ? *font : *engine::Font::standard();
}

float fontUnitsPerUnitOf(const engine::TextMesh& mesh) {
    // A font of size 50 shown at 25 has a multiplier of 2, which makes 20 font units to a local
    // unit.
    return fontUnitsPerLocalUnit *
           localMultiplier(fontOrStandard(mesh.font), static_cast<float>(mesh.fontSize));
}

enum class TrailingSpaces { Count, Ignore };

/// Scratch room for the characters of the text at hand, reused by every call.
std::u32string& decoded(std::string_view text) {
    // The returned reference points at this buffer, and the next call on the same thread
    // overwrites it. Finish with one text before decoding another.
    thread_local std::u32string characters;
    engine::decodeUtf8(text, characters);
    return characters;
}

float widestLine(std::string_view text, engine::Font& font, TrailingSpaces trailing) {
    float widest = 0.0f;
    float line = 0.0f;
    for (const char32_t character : decoded(text)) {
        line = isNewLine(character) ? 0.0f : line + font.advanceOf(character);
        // When trailing spaces are ignored, a space still lengthens the line but is recorded only
        // once a visible character follows. At 10 per character, "ab " measures 20 ignoring and 30
        // counting.
        if (!isSpace(character) || trailing == TrailingSpaces::Count) {
            widest = std::max(widest, line);
        }
    }
    return widest;
}

}  // namespace

float localMultiplier(const engine::Font& font, float fontSize) {
    // Size 0 stands for the font's own size, so the ratio is 1 and nothing is divided by zero.
    return fontSize == 0.0f ? 1.0f : static_cast<float>(font.size) / fontSize;
}

Vec2 getSize(const engine::TextMesh& mesh) {
    engine::Font& font = fontOrStandard(mesh.font);
    // Empty text still counts as one line, and a newline at the end adds another.
    const auto lines = static_cast<float>(std::ranges::count(mesh.text, '\n') + 1);
    const Vec2 size(widestLine(mesh.text, font, TrailingSpaces::Ignore),
                    lines * font.lineHeight() * static_cast<float>(font.size));
    return size / fontUnitsPerUnitOf(mesh);
}

float getLocalWidth(const engine::TextMesh& mesh) {
    // The overload for plain text stops at units of the font size; this last division brings the
    // result to local units.
    return getLocalWidth(mesh.text, mesh.font, static_cast<float>(mesh.fontSize)) /
           fontUnitsPerLocalUnit;
}

float getLocalWidth(std::string_view text, engine::Font* font, float fontSize) {
    engine::Font& used = fontOrStandard(font);
    return widestLine(text, used, TrailingSpaces::Count) / localMultiplier(used, fontSize);
}

void setText(engine::TextMesh& mesh, std::string_view text, float localWidth) {
    mesh.text = fitString(text, fontOrStandard(mesh.font), fontUnitsPerUnitOf(mesh) * localWidth);
}

// Walks the text once, copying a line when it ends. The range from lineStart on is not yet copied,
// and lineWidth is its width so far.
std::string fitString(std::string_view text, engine::Font& font, float width) {
    const std::u32string& characters = decoded(text);
    thread_local std::u32string fitted;
    fitted.clear();
    std::size_t lineStart = 0;
    std::size_t lastSpace = 0;  // Equal to `lineStart` while the line has none.
    float lineWidth = 0.0f;
    float widthThroughSpace = 0.0f;

    for (std::size_t at = 0; at < characters.size(); ++at) {
        if (isNewLine(characters[at])) {
            fitted.append(characters, lineStart, at - lineStart);
            // The next line starts at the newline itself, which is thus copied along with that
            // line; its width is not counted.
            lineStart = lastSpace = at;
            lineWidth = widthThroughSpace = 0.0f;
            continue;
        }
        const float advance = font.advanceOf(characters[at]);
        lineWidth += advance;
        if (isSpace(characters[at])) {
            lastSpace = at;
            // Spaces never cause a break, even beyond the width; the next visible character does.
            widthThroughSpace = lineWidth;
        } else if (lineWidth > width) {
            // At 10 per character and width 40, "aa bb" overflows at the last b with 50. The break
            // replaces the space, and the new line keeps 50 - 30 = 20. "aaaaa" has no space, so it
            // is cut before the fifth letter, whose advance of 10 starts the new line.
            const bool cutsWord = lastSpace == lineStart;
            fitted.append(characters, lineStart, (cutsWord ? at : lastSpace) - lineStart);
            fitted += U'\n';
            lineStart = lastSpace = cutsWord ? at : lastSpace + 1;
            lineWidth = cutsWord ? advance : lineWidth - widthThroughSpace;
            widthThroughSpace = 0.0f;
        }
    }
    return engine::encodeUtf8(fitted.append(characters, lineStart));
}

}  // namespace quillon::StringOperations
