/*
 * Feeds several readers, from zip and JSON to subtitles, an input that is wrong in one place and
 * whose quoted part holds awkward characters, then looks for the exact complaint in the log. Every
 * case is a deferred read, run through engine::guarded so that its exception ends up as a log
 * line, and one loop checks them all the same way.
 */
#include <functional>

#include "engine/data/json_text.hpp"
#include "engine/data/node.hpp"
#include "engine/render/shader_source.hpp"
#include "engine/runtime/files.hpp"
#include "engine/video/subtitles.hpp"
#include "platform/assets/zip_file.hpp"
#include "platform/storage/bson.hpp"
#include "support/engine_test.hpp"
#include "support/zip_builder.hpp"

namespace quillon {
namespace {

using namespace std::string_literals;
using QuotedTextTest = EngineTest;

/// A name or a line that a reader quotes in its complaint may hold a 0, which would end an
/// exception's message there, and any other byte, which the log escapes: the log's line holds all
/// of it, each byte escaped once.
TEST_F(QuotedTextTest, WhatAReaderQuotesReachesTheLogWholeAndEscapedOnce) {
    const auto openArchive = [this](const std::string& name, const std::string& file,
                                    std::function<void(testing_support::ZipRecord&)> change) {
        // The returned function runs after this call has ended, so it keeps the name, file and
        // change by value. It opens the single entry's stream and reads it to the end, so that
        // trouble in the local header and in the data both come out.
        return [this, name, file, change] {
            const std::filesystem::path path = folder / file;
            engine::files::writeAtomically(
                path,
                testing_support::zipArchive({{name, "moss", Norvak::ZipFile::stored, change}}));
            testing_support::restOf(
                *Norvak::ZipFile(path).AllEntries().begin()->second.OpenStream());
        };
    };
    // Flipping the lowest bit of the second byte turns "moss" into "mnss" and leaves its length
    // alone.
    const auto damaged = [](testing_support::ZipRecord& record) { record.data[1] ^= 1; };
    // The s suffix keeps the trailing zero, where a plain literal would end after the newline.
    const auto renamed = [](testing_support::ZipRecord& record) { record.localName = "hurt\n\0"s; };
    const struct {
        const char* reader;
        std::function<void()> read;
        std::string shown;
    } cases[] = {
        {"a zip entry's name", openArchive("h\0rt\n\\"s, "damaged.zip", damaged),
         "damaged.zip: h\\x00rt\\n\\\\: its data is damaged"},
        {"a zip entry's name in its local header", openArchive("hurt", "renamed.zip", renamed),
         "renamed.zip: hurt: its local header names it \"hurt\\n\\x00\""},
        {"a JSON key", [] { engine::refuseMisreadJson(R"({"k\u0000ey\\": 1, "k\u0000ey\\": 2})"); },
         "the key \"k\\x00ey\\\\\" is repeated in one object"},
        {"a YAML key",
         [] { engine::Node::parse("\"a\\0b\\u2028\": 1\n\"a\\0b\\u2028\": 2\n", "lamp.yaml"); },
         "lamp.yaml:2: 'a\\x00b\\u2028' is given twice"},
        {"a shader's line", [] { engine::ShaderSource::parse("blend\0 \x1b[2J one\n"s, "glow"); },
         "glow:1: cannot read \"blend\\x00 \\x1b[2J one\""},
        {"a key that a save cannot hold", [] { Pelmar::Bson::refuseUnreadableKey("lev\0el"s); },
         "The key \"lev\\x00el\" holds a zero byte, which would end it"},
        {"a subtitle's times",
         [] {
             engine::video::Subtitles("1\n00:00:01,000 --> 00:00:0\0\t2,000\nHi\n"s, "story.srt");
         },
         "story.srt:2: cannot read the times \"00:00:01,000 --> 00:00:0\\x00\\t2,000\""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reader);
        expectError(each.shown);
        engine::guarded(nullptr, each.read);
        EXPECT_EQ(countLogged(each.shown), 1);
    }
    // Two backslashes before an x or a u would mean that an escape had itself been escaped.
    EXPECT_EQ(countLogged("\\\\x") + countLogged("\\\\u"), 0);
}

}  // namespace
}  // namespace quillon
