/*
 * Lays out short texts in the standard font and checks line breaks, caret places, alignment and
 * characters outside the basic letters. Widths are given as multiples of a measured word, so that
 * no test depends on the font's real sizes.
 */
#include "engine/render/text_layout.hpp"

#include "support/engine_test.hpp"

namespace engine {
namespace {

class TextLayoutTest : public EngineTest {
protected:
    static TextLayout layOut(std::string_view text, TextStyle style = {}) {
        return layOutText(*Font::standard(), text, style);
    }
};

TEST_F(TextLayoutTest, BreaksLinesAndKeepsACaretForEveryCodePoint) {
    // The width of one word decides the cases: "mossmoss" has to break inside, trailing spaces do
    // not start a line, and a hundredth of it still leaves one character on a line.
    const float word = layOut("moss").size.x;
    const struct {
        std::string text;
        float width;
        int lines;
    } cases[] = {
        {"", infinity, 1},         {"moss\r\nmoss", infinity, 2}, {"moss\n", infinity, 2},
        {"moss moss", word, 2},    {"moss   ", word, 1},          {"mossmoss", word, 2},
        {"çöğ", word / 100.0f, 3}, {"a\xFF►", infinity, 1},
    };
    for (const auto& [text, width, lines] : cases) {
        const TextLayout layout = layOut(text, {.wrapWidth = width});
        EXPECT_EQ(layout.lineCount, lines) << text;
        // One caret stands before each code point and one after the last, so an empty text has
        // one.
        EXPECT_EQ(layout.carets.size(), decodeUtf8(text).size() + 1) << text;
    }
    EXPECT_FLOAT_EQ(layOut("moss\r\nmoss").size.x, word);
}

TEST_F(TextLayoutTest, AlignsShortLinesToTheWidest) {
    const TextLayout layout = layOut("mosses\nm", {.alignment = TextAlignment::Right});
    EXPECT_NEAR(layout.carets.back().x, layout.size.x, 0.001f);
    EXPECT_LT(layout.carets.back().y, layout.carets.front().y);
}

TEST_F(TextLayoutTest, TakesMissingCharactersFromTheNextFile) {
    EXPECT_GT(Font::standard()->advanceOf(U'►'), 0.0f);
    EXPECT_FALSE(Font::standard()->hasCharacter(U'森'));
    EXPECT_EQ(encodeUtf8(decodeUtf8("aç►🌿")), "aç►🌿");
}

}  // namespace
}  // namespace engine
