/*
 * Lays out UTF-8 text as glyph quads and caret positions, and converts between UTF-8 and code
 * points. `layOutText` decodes the text, cuts it at line feeds and hands each paragraph to a
 * `Typesetter`, which has the font shape it, breaks it into lines and places those from x = 0.
 * Only `finish` knows the widest line, so it shifts the quads and carets afterwards to align them.
 * It must come last, after at least one paragraph, because it moves the layout out.
 */
#include "engine/render/text_layout.hpp"

#include <hb.h>

#include <algorithm>
#include <span>

#include "engine/render/mesh.hpp"

namespace engine {
namespace {

constexpr int anchorColumns = 3;
/// Lets a text fit a box that was measured from that same text.
constexpr float widthTolerance = 1.0001f;

using Glyphs = std::span<const Font::PlacedGlyph>;

/// Sets a text line by line from the left, and aligns the lines once the widest is known.
class Typesetter {
public:
    Typesetter(Font& font, const TextStyle& style) : font_(font), style_(style) {}

    void addParagraph(std::u32string_view paragraph);
    TextLayout finish();

private:
    // The ends are running totals over the whole layout, so a line's quads and carets start where
    // those of the line before it end. The width leaves out trailing spaces.
    struct Line {
        std::size_t quadEnd;
        std::size_t caretEnd;
        float width;
    };

    std::size_t countFitting(Glyphs glyphs, std::u32string_view paragraph) const;
    void addLine(Glyphs glyphs, std::u32string_view paragraph, std::size_t firstCaret,
                 std::size_t characterEnd);
    float linePitch() const { return font_.lineHeight() * style_.lineSpacing * style_.emSize; }

    Font& font_;
    TextStyle style_;
    TextLayout layout_;
    std::vector<Line> lines_;
};

void Typesetter::addParagraph(std::u32string_view paragraph) {
    const std::vector<Font::PlacedGlyph> shaped = font_.shape(paragraph);
    const std::size_t firstCaret = layout_.carets.size();
    Glyphs rest = shaped;
    // The body runs once even for an empty paragraph, so a blank line still takes up height and
    // has a caret.
    do {
        const Glyphs line = rest.first(countFitting(rest, paragraph));
        rest = rest.subspan(line.size());
        // The last line also holds the caret that stands after the paragraph.
        addLine(line, paragraph, firstCaret,
                rest.empty() ? paragraph.size() + 1 : rest.front().character);
    } while (!rest.empty());
}

// Gives at least 1 for glyphs that are not empty, without which `addParagraph` would never end.
// Spaces may hang over the edge; only another glyph forces a break, after the last space if there
// is one, else before that glyph. At a wrap width of 5 with advances of 1, "ab cdef" overflows at
// the e and gives 3, so "cdef" starts the next line, while "abcdefg" gives 5.
std::size_t Typesetter::countFitting(Glyphs glyphs, std::u32string_view paragraph) const {
    float width = 0.0f;
    std::size_t afterLastSpace = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        width += glyphs[i].advance * style_.emSize;
        if (paragraph[glyphs[i].character] == U' ') {
            afterLastSpace = i + 1;
        } else if (i > 0 && width > style_.wrapWidth * widthTolerance) {
            return afterLastSpace > 0 ? afterLastSpace : i;
        }
    }
    return glyphs.size();
}

void Typesetter::addLine(Glyphs glyphs, std::u32string_view paragraph, std::size_t firstCaret,
                         std::size_t characterEnd) {
    const float em = style_.emSize;
    // The count of lines so far, across all paragraphs, is this line's index, so the line must not
    // be stored before this.
    Vec2 pen(0.0f, -font_.ascent() * em - linePitch() * static_cast<float>(lines_.size()));
    const auto addCaretsUpTo = [&](std::size_t end) {
        // Carets only ever grow in number. Where several glyphs come from one character, it keeps
        // the pen from before the first of them; characters that got no glyph of their own get the
        // pen of the next glyph, or of the line's end.
        layout_.carets.resize(std::max(layout_.carets.size(), firstCaret + end), pen);
    };
    float width = 0.0f;
    for (const auto& [glyph, character, advance] : glyphs) {
        addCaretsUpTo(character + 1);
        // A glyph without an area, such as a space usually is, adds no quad but still moves the
        // pen.
        if (glyph.area.width > 0.0f) {
            const Rect& area = glyph.area;
            layout_.quads.push_back(
                {{pen.x + area.x * em, pen.y + area.y * em, area.width * em, area.height * em},
                 glyph.uv});
        }
        pen.x += advance * em;
        if (paragraph[character] != U' ') {
            width = pen.x;
        }
    }
    addCaretsUpTo(characterEnd);
    lines_.push_back({layout_.quads.size(), layout_.carets.size(), width});
}

TextLayout Typesetter::finish() {
    layout_.lineCount = static_cast<int>(lines_.size());
    // The block reaches from the first line's ascent to the last line's descent, with one pitch
    // for each line after the first. With an ascent of 0.8, a descent of 0.2, a pitch of 12 and an
    // em of 10, three lines are 10 + 24 = 34 high.
    layout_.size = {std::ranges::max(lines_, {}, &Line::width).width,
                    (font_.ascent() + font_.descent()) * style_.emSize +
                        linePitch() * static_cast<float>(lines_.size() - 1)};
    const float share = static_cast<float>(style_.alignment) / 2.0f;
    std::size_t quad = 0;
    std::size_t caret = 0;
    for (const Line& line : lines_) {
        const float shift = (layout_.size.x - line.width) * share;
        for (; quad < line.quadEnd; ++quad) {
            layout_.quads[quad].area.x += shift;
        }
        for (; caret < line.caretEnd; ++caret) {
            layout_.carets[caret].x += shift;
        }
    }
    return std::move(layout_);
}

}  // namespace

Vec2 anchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    // Relies on the anchors being listed row by row from the top. `MiddleRight` is 5, so its
    // column is 2 and its height 2 - 1 = 1, which halved give (1, 0.5).
    return Vec2(index % anchorColumns, 2 - index / anchorColumns) / 2.0f;
}

void TextLayout::addTo(Mesh& mesh, Vec2 offset, Color color) const {
    for (const auto& [area, uv] : quads) {
        mesh.addQuad({area.x + offset.x, area.y + offset.y, area.width, area.height}, uv, color);
    }
}

TextLayout layOutText(Font& font, std::string_view text, const TextStyle& style) {
    const std::u32string characters = decodeUtf8(text);
    Typesetter typesetter(font, style);
    // The bound includes the text's size, so empty text still makes one line and a final line feed
    // opens an empty last one. Each paragraph adds one caret more than it has characters, which
    // stands for the line feed, so caret indices match those of the code points.
    for (std::size_t start = 0; start <= characters.size();) {
        const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
        typesetter.addParagraph(std::u32string_view(characters).substr(start, end - start));
        start = end + 1;
    }
    return typesetter.finish();
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    decodeUtf8(text, characters);
    return characters;
}

void decodeUtf8(std::string_view text, std::u32string& characters) {
    // One buffer for each thread, emptied and reused by every call.
    thread_local const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(
        hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_clear_contents(buffer.get());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf8(buffer.get(), text.data(), length, 0, length);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    characters.clear();
    // The buffer has not been shaped, so `codepoint` still holds Unicode characters and not glyph
    // indices.
    for (const hb_glyph_info_t& info : std::span(infos, count)) {
        characters.push_back(info.codepoint);
    }
}

std::string encodeUtf8(std::u32string_view text) {
    constexpr std::array<char32_t, 4> leadMarks = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    std::size_t length = 0;
    for (const char32_t character : text) {
        length += 1 + (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    }
    bytes.reserve(length);
    for (const char32_t character : text) {
        // The number of bytes after the lead byte, each of which carries six bits. U+20AC has two:
        // the lead is 0xE0 | 0x2 = 0xE2, and 0x82 and 0xAC follow.
        const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        bytes.push_back(static_cast<char>(leadMarks[following] | character >> (6 * following)));
        for (int left = following - 1; left >= 0; --left) {
            bytes.push_back(static_cast<char>(0x80 | (character >> (6 * left) & 0x3F)));
        }
    }
    return bytes;
}

}  // namespace engine
