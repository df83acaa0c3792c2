/*
 * Fills the streaming assets by three build steps: one packs a sound bank with its sounds, one
 * copies files as they are, and one packs bundles and then a manifest of them. They share no
 * state. Each parses the job's source, finds the files it names through findInput, which also
 * declares them as inputs, and writes to a path that streamingOutput declares. writePack is the
 * common end of both packing steps.
 */
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/audio/bank.hpp"
#include "engine/data/pack.hpp"
#include "pipeline/media/source_node.hpp"
#include "platform/assets/asset_bundle_manager.hpp"

namespace quillon::pipeline {

namespace {

namespace fs = std::filesystem;
using engine::Node;
using Norvak::AssetBundleManager;

engine::Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

void writePack(Job& job, std::string_view streamingPath, const engine::Pack& pack) {
    writeFile(streamingOutput(job, streamingPath), engine::textOf(pack.encode()));
}

/// A bank travels in a package of its own name, with every sound that it plays.
void buildSoundPackage(Job& job) {
    const Node document = parseSource(job.source());
    // Sounds are sought beside the bank: for the asset path "/Sound/town", the sound "bell" is
    // "/Sound/bell.wav" and goes into the pack as "bell.wav".
    const std::string folder = fs::path(job.assetPath()).parent_path();
    engine::Pack pack;
    pack.files[job.source().filename()] = bytesOf(readFile(job.source()));
    for (const std::string& sound : engine::audio::Bank::parse(document).soundNames()) {
        const fs::path file = findInput(job, fmt::format("{}/{}.wav", folder, sound), document);
        pack.files[sound + ".wav"] = bytesOf(readFile(file));
    }
    writePack(
        job,
        fmt::format("{}/{}.pack", engine::audio::defaultBasePath, job.source().stem().string()),
        pack);
}

/// Packs each bundle, and then the manifest that lists them.
void buildBundles(Job& job) {
    const Node bundles = parseSource(job.source());
    nlohmann::json listed = nlohmann::json::object();
    for (const Node& bundle : bundles.entries()) {
        bundle.allowOnly({"files", "dependencies"});
        engine::Pack pack;
        for (const Node& file : bundle.at("files").items()) {
            // Names in the pack lose the leading slash: "/Art/tree.png" is stored as
            // "Art/tree.png".
            pack.files[fs::path(file.text()).relative_path()] =
                bytesOf(readFile(findInput(job, file.text(), file)));
        }
        const auto dependencies = valueOr(bundle, "dependencies", std::vector<std::string>());
        for (const std::string& dependency : dependencies) {
            // Looked up in the whole document, so a bundle may depend on one further down.
            if (!bundles.find(dependency)) {
                bundle.fail("there is no bundle " + dependency);
            }
        }
        writePack(job, AssetBundleManager::predownloadedAssetRelativePath(bundle.key()), pack);
        // The manifest needs the checksum of each finished pack, so it can only be written after
        // this loop.
        listed[bundle.key()] = {{"hash", pack.checksum()}, {"dependencies", dependencies}};
    }

    // JSON is YAML too.
    const nlohmann::json manifest = {{"type", "Norvak.AssetBundleManifest"}, {"bundles", listed}};
    engine::Pack pack;
    pack.files[fmt::format("{}.yaml", Norvak::AssetBundleManifest::ASSET_NAME)] =
        bytesOf(manifest.dump());
    writePack(
        job,
        AssetBundleManager::predownloadedAssetRelativePath(AssetBundleManager::GetPlatformName()),
        pack);
}

/// Copies files into the streaming assets, for whatever opens them there by name.
void copyToStreaming(Job& job) {
    const Node copies = parseSource(job.source());
    for (const Node& copy : copies.entries()) {
        writeFile(streamingOutput(job, copy.key()), readFile(findInput(job, copy.text(), copy)));
    }
}

const StepRegistration banks({.suffix = ".bank", .stage = 1, .run = buildSoundPackage});
const StepRegistration copies({.suffix = ".streaming", .stage = 1, .run = copyToStreaming});
// A later stage than the other two, so that findInput can find files generated in stage 1.
const StepRegistration bundles({.suffix = ".bundles", .stage = 2, .run = buildBundles});

}  // namespace

}  // namespace quillon::pipeline
