#include "engine/data/asset.hpp"

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/runtime/files.hpp"

namespace engine {

std::string Asset::logName() const {
    return fmt::format("{} ({})", path_.empty() ? name_ : path_, typeInfo().name());
}

RefBase loadObject(std::string_view path, Cast cast) {
    return shared<AssetLibrary>().load(path, cast);
}

void adoptAsset(Asset* asset) {
    shared<AssetLibrary>().adopt(asset);
}

void unloadUnusedAssets() {
    shared<AssetLibrary>().unloadRequested = true;
}

void mountAssets(std::shared_ptr<AssetSource> source) {
    shared<AssetLibrary>().mounted.push_back(std::move(source));
}

void unmountAssets(const AssetSource& source) {
    if (AssetLibrary* library = sharedIfMade<AssetLibrary>()) {
        std::erase_if(library->mounted, [&](const auto& each) { return each.get() == &source; });
    }
}

namespace {

/// Bytes of a content file that is read whole, as large as a bundle may be: the largest that the
/// game ships, a sound, holds a few MiB.
constexpr std::size_t mostReadWhole = std::size_t{256} << 20;

}  // namespace

std::optional<std::string> readContentFile(const std::string& file) {
    if (const auto found = files::findContent(file)) {
        files::Reading reading = files::readUpTo(*found, mostReadWhole);
        if (reading.oversized) {
            log::error("{}: it is {} bytes, more than the {} that a content file read whole may be",
                       file, *reading.oversized, mostReadWhole);
        }
        return std::move(reading.bytes);
    }
    for (const auto& source : shared<AssetLibrary>().mounted) {
        if (auto bytes = source->read(file)) {
            return bytes;
        }
    }
    return std::nullopt;
}

std::optional<Node> AssetSource::document(const std::string& file) const {
    const auto text = read(file);
    return text ? std::optional(Node::parse(*text, file)) : std::nullopt;
}

std::optional<Node> parseContentDocument(const std::string& file) {
    if (const auto found = files::findContent(file)) {
        const files::Reading text = files::readUpTo(*found, Node::longestText);
        if (text.oversized) {
            throw Node::oversized(file, *text.oversized);
        }
        return text.bytes ? std::optional(Node::parse(*text.bytes, file)) : std::nullopt;
    }
    for (const auto& source : shared<AssetLibrary>().mounted) {
        if (auto document = source->document(file)) {
            return document;
        }
    }
    return std::nullopt;
}

void prefetchDocuments(std::string_view path) {
    shared<AssetLibrary>().prefetcher.prefetch(path);
}

void forgetPrefetchedDocuments() {
    if (AssetLibrary* library = sharedIfMade<AssetLibrary>()) {
        library->prefetcher.forget();
    }
}

Ref<SceneObject> parseTemplate(std::string_view yaml, std::string name) {
    static int parsedCount = 0;
    Ref<SceneObject> root;
    guarded(nullptr, [&] {
        root = shared<AssetLibrary>().buildTemplate(Node::parse(yaml, name), name,
                                                    fmt::format("#{}", ++parsedCount));
    });
    return root;
}

}  // namespace engine
