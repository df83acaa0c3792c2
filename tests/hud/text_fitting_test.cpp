/*
 * Checks how a text is broken to a width, measured and written as a time, with the expected widths
 * reckoned from the standard font's own letter n.
 */
#include "engine/render/text_mesh.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/text/string_operations.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using TextFittingTest = EngineTest;

TEST_F(TextFittingTest, BreaksAtSpacesCutsLongWordsAndKeepsOwnBreaks) {
    engine::Font& font = *engine::Font::standard();
    struct Case {
        const char* text;
        float letters;
        const char* fitted;
    };
    // The extra tenth of a letter keeps rounding from deciding whether a line fits. At half a
    // letter nothing fits, so a break goes before each one. The letter ñ takes two bytes in UTF-8
    // and must not be cut between them.
    for (const Case& each :
         {Case{"", 5, ""}, Case{"nnn nnn", 5.1f, "nnn\nnnn"}, Case{"nnnnnn", 3.1f, "nnn\nnnn"},
          Case{"nn", 0.5f, "\nn\nn"}, Case{"nnn\nnnn n", 3.1f, "nnn\nnnn\nn"},
          Case{"ññññ", 2.1f, "ññ\nññ"}}) {
        EXPECT_EQ(StringOperations::fitString(each.text, font, each.letters * font.advanceOf(U'n')),
                  each.fitted);
    }
}

TEST_F(TextFittingTest, MeasuresTheWidestLineAtTheShownSize) {
    const auto mesh =
        spawn<engine::TextMesh>(R"(components: [TextMesh: {text: "n\nnn  ", fontSize: 64}])");
    const float letter = engine::Font::standard()->advanceOf(U'n') * 2.0f / 10.0f;
    // The two spaces after the widest line do not count here, while getLocalWidth must come out
    // wider on the same text.
    EXPECT_FLOAT_EQ(StringOperations::getSize(*mesh).x, 2.0f * letter);
    EXPECT_GT(StringOperations::getLocalWidth(*mesh), 2.0f * letter);
}

TEST(TimeTextTest, ShowsWholeMinutesAndSeconds) {
    EXPECT_EQ(KXLevelDetailStone::formatTime(engine::notSet), "-'--\"");
    // Seconds are cut off and not rounded, so 59.99 does not become a full minute.
    EXPECT_EQ(KXLevelDetailStone::formatTime(59.99f), "0'59\"");
    EXPECT_EQ(KXLevelDetailStone::formatTime(605.0f), "10'05\"");
}

}  // namespace
}  // namespace quillon
