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

std::optional<std::string> readContentFile(const std::string& file) {
    if (const auto found = files::findContent(file)) {
        return files::read(*found);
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
