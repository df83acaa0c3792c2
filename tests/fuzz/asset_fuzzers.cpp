/*
 * Feeds made-up bytes to the readers of zip archives, asset packs and subtitle files, and checks
 * what they give back. Each `feed` holds the reader's answer against something worked out apart
 * from it, such as the raw input, a checksum or a table of UTF-8 forms. Refusals are allowed, and
 * where the message is checked, it must name its source. Pack input is tried as it comes and again
 * with its checksum corrected, since a changed byte would otherwise mostly end at the checksum.
 */
#include <zlib.h>

#include "engine/data/asset_sources.hpp"
#include "engine/data/crc32.hpp"
#include "engine/runtime/log.hpp"
#include "engine/video/subtitles.hpp"
#include "fuzz/fuzzer.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/zip_file.hpp"
#include "support/sound_files.hpp"
#include "support/zip_builder.hpp"

namespace quillon::fuzz {
namespace {

using testing_support::restOf;

/// Whatever an entry's stream gives whole is the entry that the directory describes, and every
/// refusal names the archive, and the entry when it is about one.
class ZipFuzzer : public Fuzzer {
    Seeds seeds() override {
        const std::map<std::string, std::string> files{
            {"assets/level", std::string(40'000, 'a')}, {"../film", "reel"}, {"empty/", ""}};
        // The last archive's directory calls its second entry `b` where the local header says `c`,
        // and a real `c` follows.
        return {zipFile({{"a", "stored"}, {"b", ""}}), zipFile(files, Z_DEFLATED),
                zipFile({{"a", "b"}}, 0, std::string(300, 'c')),
                zipArchive({{"a", "text", Z_DEFLATED,
                             [](ZipRecord& record) { record.directory.flags = 8; }},
                            {"b", "more", 0}}),
                zipArchive({{"a", "alpha"},
                            {"b", "beta", 0, [](ZipRecord& record) { record.localName = "c"; }},
                            {"c", "gamma"}})};
    }

    void feed(const std::string& input) override {
        writeContent("archive.zip", input);
        const std::string path = folder / "content/archive.zip";
        try {
            const Norvak::ZipFile archive(path);
            std::vector<std::pair<std::int64_t, std::int64_t>> extents;
            for (const auto& [name, entry] : archive.AllEntries()) {
                readTwice(entry);
                if (entry.fault.empty()) {
                    // In the zip format, 30 fixed bytes of a local header come before the name.
                    insist(input.substr(entry.localHeaderOffset + 30, name.size()) == name,
                           "an entry that reads is named so in its local header");
                    extents.emplace_back(entry.localHeaderOffset, entry.offset + entry.length);
                }
            }
            // Once sorted by start, an overlap shows up between neighbours, so one pass is enough.
            // A span runs from the local header to the end of the stored data.
            std::ranges::sort(extents);
            for (std::size_t index = 1; index < extents.size(); ++index) {
                insist(extents[index].first >= extents[index - 1].second,
                       "no two entries that read share a byte");
            }
        } catch (const Norvak::ZipError& error) {
            insist(std::string_view(error.what()).starts_with(path + ": "),
                   "an archive's error names it");
        }
    }

    static void readTwice(const Norvak::ZipFile::Entry& entry) {
        try {
            const auto stream = entry.OpenStream();
            const std::string whole = restOf(*stream);
            insist(std::ssize(whole) == entry.uncompressedsize, "an entry read whole has its size");
            insist(engine::crc32(0, engine::bytesOf(whole)) == entry.crc32,
                   "an entry read whole has its sum");
            // Reading to the end has set the stream's end and fail flags, and a seek on a failed
            // stream does nothing.
            stream->clear();
            stream->seekg(0);
            insist(restOf(*stream) == whole, "an entry is the same after a rewind");
            stream->clear();
            stream->seekg(-3, std::ios::end).get();
        } catch (const Norvak::ZipError& error) {
            // An error's message carries a 0 byte of the name as the log shows it.
            insist(std::string_view(error.what())
                       .starts_with(engine::log::carried(entry.where() + ": ")),
                   "an entry's error names the archive and the entry");
        }
    }
};
QUILLON_FUZZER("zip", ZipFuzzer);

/// The input is a pack, whose checksum is put right, or else the one document in a pack.
class BundleFuzzer : public Fuzzer {
    static constexpr std::string_view signature = "QPK1";
    static constexpr std::size_t headerSize = 8;

    Seeds seeds() override {
        Seeds seeds = contentFiles(".yaml");
        // One document includes the other and overrides a field in it, and the other uses a YAML
        // anchor and merge key, so that the seed reaches these features from the start.
        seeds.push_back(packFile({{"a.yaml", "children: [{include: /b, set: {c: {layer: 2}}}]"},
                                  {"b.yaml", "children: [&c {id: c}, {<<: *c, id: d}]"}}));
        seeds.push_back("{type: Norvak.AssetBundleManifest, bundles: {a: {dependencies: [b]}}}");
        return seeds;
    }

    void feed(const std::string& input) override {
        // Without the game's content, which would take nearly all of the time to load.
        options.contentDirs.resize(1);
        restart();
        // The raw bytes try the header and checksum; the second attempt gets past both.
        attempt([&] { engine::Pack::decode(engine::bytesOf(input)); });
        attempt([&] { loadAll(engine::Pack::decode(engine::bytesOf(asPack(input)))); });
        // The round trip through a zip and a thread runs for inputs 1, 17, 33 and so on.
        if (onceIn(16)) {
            readFromAnArchive(asPack(input));
        }
    }

    /// As the bundle manager reads a bundle from the expansion files, on a thread of its own.
    void readFromAnArchive(const std::string& pack) {
        writeContent("archive.zip", zipFile({{"bundle", pack}}, Z_DEFLATED));
        const Norvak::ZipFile archive(folder / "content/archive.zip");
        const Norvak::ZipFile::Entry& entry = archive.AllEntries().at("bundle");
        Norvak::AssetBundleCreateRequest request("fuzzed", entry.OpenStream(), entry.where());
        insist(runUntil([&] { return request.isDone(); }), "a bundle is read in time");
        insist(request.assetBundle() || request.error().starts_with(entry.where() + ": "),
               "a bundle that is not read is told by its archive and entry");
    }

    // Bytes without the signature, or shorter than the header, become the document `a.yaml` of a
    // new pack. Otherwise the body is kept and its sum is written over bytes 4 to 7: for a 20-byte
    // input, the sum of bytes 8 to 19.
    static std::string asPack(std::string input) {
        if (!input.starts_with(signature) || input.size() < headerSize) {
            return packFile({{"a.yaml", input}});
        }
        const engine::ByteView body = engine::bytesOf(input).subspan(headerSize);
        const auto sum = static_cast<std::uint32_t>(crc32_z(0, body.data(), body.size()));
        std::memcpy(input.data() + signature.size(), &sum, sizeof sum);
        return input;
    }

    static void loadAll(const engine::Pack& pack) {
        const Norvak::AssetBundle bundle("fuzzed", pack);
        for (const auto& [name, content] : pack.files) {
            // Drops the extension, so `a.yaml` is loaded as `a`; a name without a dot stays whole,
            // as `rfind` then gives `npos`. The first load that throws ends the loop.
            engine::load<engine::Object>(name.substr(0, name.rfind('.')));
        }
    }
};
QUILLON_FUZZER("bundle", BundleFuzzer);

class SubtitleFuzzer : public Fuzzer {
    /// By the table of well-formed sequences: each lead byte with the range of its second byte.
    static bool isShownUtf8(std::string_view text) {
        struct Form {
            unsigned char firstLow, firstHigh, secondLow, secondHigh;
            int length;
        };
        // The narrowed second bytes shut out overlong forms (after E0 and F0), surrogates (after
        // ED) and code points above U+10FFFF (after F4). Lead bytes C0, C1 and F5 upward have no
        // row and are refused.
        constexpr Form forms[] = {
            {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
            {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
            {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
        };
        // Gives 0 past the end, which lies in no range below, so a sequence cut short is refused
        // without a length check.
        const auto byteAt = [&text](std::size_t at) {
            return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
        };
        for (std::size_t at = 0; at < text.size();) {
            const unsigned char first = byteAt(at);
            if (first < 0x80) {
                ++at;
                continue;
            }
            const Form* form = std::ranges::find_if(forms, [first](const Form& each) {
                return first >= each.firstLow && first <= each.firstHigh;
            });
            // C2 followed by 80 to 9F encodes the control characters U+0080 to U+009F, which are
            // well-formed but must not be shown.
            if (form == std::end(forms) || byteAt(at + 1) < form->secondLow ||
                byteAt(at + 1) > form->secondHigh || (first == 0xC2 && byteAt(at + 1) <= 0x9F)) {
                return false;
            }
            // The second byte is checked already. For E2 82 AC, the third row matches, AC passes
            // here, and the scan moves on by 3.
            for (int next = 2; next < form->length; ++next) {
                if (byteAt(at + next) < 0x80 || byteAt(at + next) > 0xBF) {
                    return false;
                }
            }
            at += form->length;
        }
        return true;
    }

    Seeds seeds() override {
        Seeds seeds = contentFiles(".srt");
        seeds.push_back(
            "1\n00:00:01,000 --> 00:00:02,000\nGood\n\n2\n00:00:02,000 --> 00:00:0x,000\nBad\n\n"
            "Lost\n\n00:00:04.500 --> 00:00:04,000\nBackwards\n");
        return seeds;
    }

    void feed(const std::string& input) override {
        std::vector<std::string> errors;
        engine::log::redirect([&errors](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) {
                errors.emplace_back(line);
            }
        });
        const engine::video::Subtitles subtitles(input, "film.srt");
        // The first sink refers to the local `errors`, so it is replaced before this call ends.
        // From here on log lines are dropped, and just the faults logged while the file was read
        // are judged.
        engine::log::redirect([](engine::log::Level, std::string_view) {});

        for (const double seconds : {0.0, 2.5, 7.0, 3600.0}) {
            const std::string text = subtitles.textAt(seconds);
            insist(text.size() <= input.size(), "a cue is part of its file");
            insist(std::ranges::none_of(text,
                                        [](char byte) {
                                            const auto code = static_cast<unsigned char>(byte);
                                            return (code < 0x20 && byte != '\n' && byte != '\t') ||
                                                   code == 0x7F;
                                        }),
                   "no control byte is shown");
            insist(isShownUtf8(text), "what is shown is UTF-8, with no control from U+0080 on");
        }
        insist(!subtitles.isEmpty() || !errors.empty(), "a file that shows nothing says so");
        insist(errors.size() <= 11, "a flood of faults is counted, not logged one by one");
        // Two lines have one newline between them, hence the 1 more; a fault on the last line must
        // still be in range.
        const auto lines = std::ranges::count(input, '\n') + 1;
        for (const std::string& error : errors) {
            int line = 0;
            const bool numbered = std::sscanf(error.c_str(), "film.srt:%d: ", &line) == 1;
            insist(numbered ? line >= 1 && line <= lines : error.starts_with("film.srt: "),
                   "each fault names the file, and a line of it");
        }
    }
};
QUILLON_FUZZER("subtitles", SubtitleFuzzer);

}  // namespace
}  // namespace quillon::fuzz
