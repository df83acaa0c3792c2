/*
 * Tests how scores, sounds, captions and bundles are made into the files that the game streams.
 * Score parsing is tested directly, while the other tests write sources, call build() and read the
 * finished packs back through built(). A test has to build before it opens a pack, and checks the
 * returned errors first, since an empty list means success.
 */
#include "engine/audio/pcm.hpp"
#include "engine/data/pack.hpp"
#include "pipeline/media/score.hpp"
#include "pipeline/steps/builder.hpp"
#include "support/engine_test.hpp"

namespace quillon::pipeline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class MediaTest : public EngineTest {
protected:
    MediaTest() {
        // The build fills the placeholders in braces for each note, as the score test below shows.
        writeContent("Sound/orchestra.instruments", "tone: ['synth {length} sine {glide}']");
    }

    std::vector<std::string> build() {
        return buildContent({folder / "content", folder / "built"}, registeredSteps()).errors;
    }

    engine::Pack built(const std::string& file) const {
        return engine::Pack::decode(engine::bytesOf(readFile(folder / "built/Streaming" / file)));
    }
};

TEST(Score, ReadsRestsChordsAndGlides) {
    // The bar takes no step and the rest takes one without adding a note, so the chord's two notes
    // share step 2 and the glide has step 3.
    const Score score = Score::parse("A4 . | A3+A5 100>200");
    EXPECT_EQ(score.steps, 4);
    EXPECT_THAT(score.notes, ElementsAre(Note{0, 440, 440}, Note{2, 220, 220}, Note{2, 880, 880},
                                         Note{3, 100, 200}));
    // A factor applies to both ends of a glide, so 100>200 doubled is 200.00/400.00. The plain
    // pitch is the one the note starts from.
    EXPECT_EQ(fillPlaceholders("{length*0.5} {glide*2} {hz}!", score.notes[3], 3.0),
              "1.5000 200.00/400.00 100.00!");
    EXPECT_THROW(Score::parse("H4"), std::runtime_error);
}

TEST_F(MediaTest, ABankIsPackedWithItsSoundsAndALoopIsExactlyAsLongAsAsked) {
    // The layer lasts 0.8 s, longer than the loop, and must still come out as 0.5 s. A peak of
    // 0.25 is a quarter of the 16-bit full scale of 32768, or 8192.
    writeContent("Sound/set.sounds", R"(
hum: {loop: 0.5, peak: 0.25, layers: [{play: tone, notes: A3, length: 0.8}]}
unused: {layers: [{play: tone, notes: A3}]})");
    writeContent("Sound/Glade.bank", "Hum: {play: set/hum}");
    ASSERT_THAT(build(), ElementsAre());

    const engine::Pack package = built("RawAssets/Sound/Glade.pack");
    // The bank does not play the second sound of the set, so the pack leaves it out.
    EXPECT_THAT(package.files,
                ElementsAre(testing::Key("Glade.bank"), testing::Key("set/hum.wav")));
    const auto hum = engine::audio::Pcm::decode(package.files.at("set/hum.wav"));
    EXPECT_FLOAT_EQ(hum.seconds(), 0.5f);
    EXPECT_NEAR(std::ranges::max(hum.samples), 8192, 100);
}

TEST_F(MediaTest, MistakesNameTheirFileAndLine) {
    writeContent("Sound/set.sounds", "\nhum: {layers: [{play: kazoo, notes: A3}]}");
    writeContent("Sound/Glade.bank", "Hum: {play: set/hum, lop: true}");
    writeContent("game.bundles", "glade:\n  files: [/nothing.yaml]");
    // One build reports all three files: a fault in the sounds does not hide the one in the bank
    // that plays them.
    EXPECT_THAT(build(), ElementsAre(HasSubstr("set.sounds:2: unknown instrument kazoo"),
                                     HasSubstr("Glade.bank:1"), HasSubstr("game.bundles:2")));
}

TEST_F(MediaTest, ACaptionThatWouldBreakItsCueInTwoIsRefused) {
    // The middle line holds a single space and still counts as blank.
    writeContent("Videos/story.video",
                 "seconds: 1\ncaptions:\n  - during: [0, 1]\n    English: \"One,\\n \\ntwo\"");
    EXPECT_THAT(build(),
                ElementsAre(HasSubstr("story.video:4: a caption cannot hold a blank line")));
}

TEST_F(MediaTest, TheManifestListsEachBundleWithItsChecksum) {
    writeContent("glade.yaml", "name: Glade");
    writeContent("game.bundles",
                 "{props: {files: []}, glade: {files: [/glade.yaml], dependencies: [props]}}");
    ASSERT_THAT(build(), ElementsAre());
    // The hash in the manifest must equal the checksum of the bundle as it is read back from disk.
    // Doubled braces stand for single ones in the format string.
    const engine::Pack manifest = built("PredownloadedAssets/Linux");
    EXPECT_THAT(std::string(engine::textOf(manifest.files.at("AssetBundleManifest.yaml"))),
                HasSubstr(fmt::format(R"("glade":{{"dependencies":["props"],"hash":{}}})",
                                      built("PredownloadedAssets/glade").checksum())));
}

}  // namespace
}  // namespace quillon::pipeline
