#include <zlib.h>

#include "engine/data/asset_sources.hpp"
#include "engine/video/subtitles.hpp"
#include "fuzz/fuzzer.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/zip_file.hpp"
#include "support/sound_files.hpp"
#include "support/zip_builder.hpp"

namespace quillon::fuzz {
namespace {

class ZipFuzzer : public Fuzzer {
    Seeds seeds() override {
        const std::map<std::string, std::string> files{
            {"assets/level", std::string(40'000, 'a')}, {"../film", "reel"}, {"empty/", ""}};
        return {zipFile({{"a", "stored"}, {"b", ""}}), zipFile(files, Z_DEFLATED),
                zipFile({{"a", "b"}}, 0, std::string(300, 'c'))};
    }

    void feed(const std::string& input) override {
        writeContent("archive.zip", input);
        attempt([this] {
            const Norvak::ZipFile archive(folder / "content/archive.zip");
            for (const auto& [name, entry] : archive.AllEntries()) {
                attempt([&entry = entry] { readTwice(*entry.OpenStream()); });
            }
        });
    }

    static void readTwice(std::istream& stream) {
        const auto lengthToEnd = [&] {
            return stream.ignore(std::numeric_limits<std::streamsize>::max()).gcount();
        };
        const std::streamsize length = lengthToEnd();
        stream.clear();
        stream.seekg(0);
        insist(lengthToEnd() == length, "an entry is as long after a rewind");
        stream.clear();
        stream.seekg(-3, std::ios::end).get();
    }
};
QUILLON_FUZZER("zip", ZipFuzzer);

/// The input is a pack, whose checksum is put right, or else the one document in a pack.
class BundleFuzzer : public Fuzzer {
    static constexpr std::string_view signature = "QPK1";
    static constexpr std::size_t headerSize = 8;

    Seeds seeds() override {
        Seeds seeds = contentFiles(".yaml");
        seeds.push_back(packFile({{"a.yaml", "children: [{include: /b, set: {c: {layer: 2}}}]"},
                                  {"b.yaml", "children: [&c {id: c}, {<<: *c, id: d}]"}}));
        seeds.push_back("{type: Norvak.AssetBundleManifest, bundles: {a: {dependencies: [b]}}}");
        return seeds;
    }

    void feed(const std::string& input) override {
        // Without the game's content, which would take nearly all of the time to load.
        options.contentDirs.resize(1);
        restart();
        attempt([&] { engine::Pack::decode(engine::bytesOf(input)); });
        attempt([&] { loadAll(engine::Pack::decode(engine::bytesOf(asPack(input)))); });
    }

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
            engine::load<engine::Object>(name.substr(0, name.rfind('.')));
        }
    }
};
QUILLON_FUZZER("bundle", BundleFuzzer);

class SubtitleFuzzer : public Fuzzer {
    Seeds seeds() override { return contentFiles(".srt"); }

    void feed(const std::string& input) override {
        const engine::video::Subtitles subtitles(input);
        for (const double seconds : {0.0, 2.5, 7.0, 3600.0}) {
            insist(subtitles.textAt(seconds).size() <= input.size(), "a cue is part of its file");
        }
    }
};
QUILLON_FUZZER("subtitles", SubtitleFuzzer);

}  // namespace
}  // namespace quillon::fuzz
