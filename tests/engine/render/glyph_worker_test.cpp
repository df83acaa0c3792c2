/*
 * Checks glyphs drawn ahead by a worker against those that a face of the same font draws itself.
 * The fixture loads one font, shares its bytes with both and looks up the glyphs of A to Z. Since
 * timing decides which glyphs are ready, the tests accept an empty answer from a first take, but
 * compare each field that does come.
 */
#include "engine/render/glyph_worker.hpp"

#include <chrono>
#include <ranges>
#include <thread>

#include "engine/render/font.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using backend::FontFace;

class GlyphWorkerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bytes = std::make_shared<const std::string>(readFontFile("Quicksand-Bold.ttf").value());
        face = std::make_unique<FontFace>(bytes);
        for (char32_t character = U'A'; character <= U'Z'; ++character) {
            glyphs.push_back(face->glyphOf(character));
        }
    }

    std::shared_ptr<const std::string> bytes;
    std::unique_ptr<FontFace> face;
    std::vector<std::uint32_t> glyphs;
};

TEST_F(GlyphWorkerTest, GivesAPreparedGlyphOnceAsTheFaceDrawsItOrLeavesItToTheCaller) {
    GlyphWorker worker({bytes});
    for (const std::uint32_t glyph : glyphs) {
        worker.prepare(0, glyph);
    }
    // Asked for twice, yet the loop below still expects a second take to give nothing.
    worker.prepare(0, glyphs.front());
    EXPECT_FALSE(worker.take(0, face->glyphOf(U'0')));
    // The last asked for, which the threads have hardly begun, and then the others once they had
    // time to draw them.
    worker.take(0, glyphs.back());
    // Whether the take before this gave a field or not, the glyph is now spent.
    EXPECT_FALSE(worker.take(0, glyphs.back()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    int drawnAhead = 0;
    // Leaves out the last glyph, already taken above.
    for (const std::uint32_t glyph : glyphs | std::views::take(glyphs.size() - 1)) {
        if (const std::optional<GlyphWorker::DistanceField> field = worker.take(0, glyph)) {
            ++drawnAhead;
            const FontFace::DistanceField own = face->render(glyph);
            EXPECT_EQ(std::tie(field->width, field->height, field->left, field->top),
                      std::tie(own.width, own.height, own.left, own.top))
                << glyph;
            EXPECT_EQ(field->distances, own.distances) << glyph;
        }
        EXPECT_FALSE(worker.take(0, glyph)) << glyph;
    }
    // Without this, a worker that never had anything ready would pass.
    EXPECT_GT(drawnAhead, 0);
}

TEST_F(GlyphWorkerTest, EndsWhileGlyphsAreBeingDrawnAndAskedFor) {
    // Each round destroys its worker straight after the requests, with no wait for the drawing.
    for (const int taken : {0, 1}) {
        GlyphWorker worker({bytes});
        for (const std::uint32_t glyph : glyphs) {
            worker.prepare(0, glyph);
        }
        if (taken > 0) {
            worker.take(0, glyphs.front());
        }
    }
}

}  // namespace
}  // namespace engine
