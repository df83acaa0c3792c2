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

std::string faultyFileOf(const Object& loaded) {
    return shared<AssetLibrary>().faultyFileOf(loaded);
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

namespace fs = std::filesystem;

/// Bytes of a content file that is read whole, as large as a bundle may be: the largest that the
/// game ships, a sound, holds a few MiB.
constexpr std::size_t mostReadWhole = std::size_t{256} << 20;

/// Why a content file that is there gives no bytes. Where it is no plain file the system's words
/// would be vague: a named pipe reads "Operation not supported".
std::string whyUnreadable(const fs::path& found, std::error_code failure) {
    std::error_code unknown;
    switch (fs::status(found, unknown).type()) {
        case fs::file_type::directory:
            return "a folder, not a plain file";
        case fs::file_type::fifo:
            return "a named pipe, not a plain file";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device, not a plain file";
        case fs::file_type::socket:
            return "a socket, not a plain file";
        default:
            return failure.message();
    }
}

/// The bytes of the content file `file`, found at `found`. One that is there and cannot be read
/// throws a DataError that names it: its users would otherwise only say that they miss it.
files::Reading readFound(const std::string& file, const fs::path& found, std::size_t ceiling) {
    files::Reading reading = files::readUpTo(found, ceiling);
    if (reading.failure) {
        throw DataError(fmt::format("{}: the file cannot be read ({})", file,
                                    whyUnreadable(found, reading.failure)));
    }
    return reading;
}

}  // namespace

std::optional<std::string> readContentFile(const std::string& file) {
    if (const auto found = files::findContent(file)) {
        files::Reading reading = readFound(file, *found, mostReadWhole);
        if (reading.oversized) {
            throw DataError(
                fmt::format("{}: it is {} bytes, more than the {} that a content file read whole "
                            "may be",
                            file, *reading.oversized, mostReadWhole));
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
        const files::Reading text = readFound(file, *found, Node::longestText);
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
