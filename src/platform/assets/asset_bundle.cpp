#include "platform/assets/asset_bundle.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/data/asset_sources.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon::Norvak {

/// Offers each file under its own path, where the content folders come first, and again under a
/// prefix, which only this bundle answers to. Its documents may be parsed ahead, on the thread that
/// made it, for when they are asked for by the prefix.
class AssetBundle::Source : public engine::AssetSource {
public:
    Source(const std::string& name, engine::Pack files)
        : prefix("Bundles/" + name + "/"), pack(std::move(files)) {}

    /// Parses every document, as asking for it by the prefix would, until told to stop.
    void parseAhead(const std::atomic<bool>& stop) {
        for (const auto& [name, bytes] : pack.files) {
            if (stop) {
                return;
            }
            if (!name.ends_with(".yaml")) {
                continue;
            }
            Parse& parse = parsed_[name];
            try {
                parse.document = engine::Node::parse(engine::textOf(bytes), prefix + name);
            } catch (...) {
                parse.error = std::current_exception();
            }
        }
    }

    std::optional<std::string> read(const std::string& file) const override {
        const engine::Bytes* bytes =
            pack.find(file.starts_with(prefix) ? file.substr(prefix.size()) : file);
        return bytes ? std::optional(std::string(engine::textOf(*bytes))) : std::nullopt;
    }

    std::optional<engine::Node> document(const std::string& file) const override {
        const auto found =
            file.starts_with(prefix) ? parsed_.find(file.substr(prefix.size())) : parsed_.end();
        if (found == parsed_.end()) {
            return AssetSource::document(file);
        }
        // Given once: the library keeps what it is given.
        Parse parse = std::move(found->second);
        parsed_.erase(found);
        if (parse.error) {
            std::rethrow_exception(parse.error);
        }
        return std::move(parse.document);
    }

    const std::string prefix;
    const engine::Pack pack;

private:
    struct Parse {
        std::optional<engine::Node> document;
        std::exception_ptr error;
    };

    /// By name in the pack. Only the main thread touches it once mounted.
    mutable std::map<std::string, Parse> parsed_;
};

AssetBundle::AssetBundle(const std::string& name, engine::Pack pack)
    : AssetBundle(std::make_shared<Source>(name, std::move(pack))) {}

AssetBundle::AssetBundle(std::shared_ptr<Source> source) : source_(std::move(source)) {
    engine::mountAssets(source_);
}

AssetBundle::~AssetBundle() {
    if (!engine::isEnding()) {
        engine::unmountAssets(*source_);
    }
}

std::string AssetBundle::pathOf(std::string_view name) const {
    return source_->prefix + std::string(name.substr(name.starts_with('/') ? 1 : 0));
}

namespace {

constexpr std::int64_t readChunk = 64 * 1024;

/// The whole of a stream, which may not pass a bundle's ceiling, or what there was of it when
/// told to stop. `expectedSize` is -1 when unknown.
std::string readWhole(std::istream& stream, std::int64_t expectedSize,
                      const std::atomic<bool>& stop) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(expectedSize, 0) + readChunk));
    while (stream && !stop) {
        const std::size_t before = bytes.size();
        bytes.resize(before + readChunk);
        stream.read(bytes.data() + before, readChunk);
        bytes.resize(before + static_cast<std::size_t>(stream.gcount()));
        if (std::ssize(bytes) > AssetBundleCreateRequest::maxSize) {
            throw engine::ReadError(
                fmt::format("it is larger than the {} bytes that a bundle may be",
                            AssetBundleCreateRequest::maxSize));
        }
    }
    if (stream.bad()) {
        throw engine::ReadError("it cannot be read");
    }
    return bytes;
}

std::int64_t sizeOf(const std::string& path) {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    return failure ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace

std::future<std::shared_ptr<AssetBundle::Source>> AssetBundleCreateRequest::startReading(
    std::shared_ptr<std::istream> stream, std::string source, std::int64_t expectedSize) {
    return std::async(std::launch::async, [=, name = name_, stop = stop_] {
        try {
            if (!*stream) {
                throw engine::ReadError("it cannot be opened");
            }
            const std::string bytes = readWhole(*stream, expectedSize, *stop);
            if (*stop) {
                return std::shared_ptr<AssetBundle::Source>();
            }
            auto read = std::make_shared<AssetBundle::Source>(
                name, engine::Pack::decode(engine::bytesOf(bytes)));
            read->parseAhead(*stop);
            return read;
        } catch (const engine::ReadError& error) {
            throw engine::ReadError(fmt::format("{}: {}", source, error.what()));
        }
    });
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string name, const std::string& path)
    : name_(std::move(name)) {
    if (engine::files::isNoPlainFile(path)) {
        error_ = path + ": it is not a regular file";
        return;
    }
    const std::int64_t size = sizeOf(path);
    if (size > maxSize) {
        // Refused before a byte of it is read.
        error_ = fmt::format("{}: it is {} bytes, more than the {} that a bundle may be", path,
                             size, maxSize);
        return;
    }
    reading_ = startReading(std::make_shared<std::ifstream>(path, std::ios::binary), path, size);
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string name,
                                                   std::shared_ptr<std::istream> stream,
                                                   std::string source)
    : name_(std::move(name)), reading_(startReading(std::move(stream), std::move(source), -1)) {}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    *stop_ = true;
}

bool AssetBundleCreateRequest::isDone() {
    if (!reading_.valid()) {
        return true;
    }
    // On a fixed clock it always takes one frame, so that runs repeat.
    if (!engine::launchOptions().fixedFrameTime &&
        reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    try {
        bundle_ = std::shared_ptr<AssetBundle>(new AssetBundle(reading_.get()));
    } catch (const std::exception& failure) {
        error_ = failure.what();
    }
    return true;
}

void AssetBundleManifest::Entry::describe(engine::TypeBuilder<Entry>& type) {
    type.field("hash", &Entry::hash).field("dependencies", &Entry::dependencies);
}

void AssetBundleManifest::describe(engine::TypeBuilder<AssetBundleManifest>& type) {
    type.field("bundles", &AssetBundleManifest::bundles);
}
ENGINE_REGISTER(AssetBundleManifest);

AssetBundleManifest::Entry AssetBundleManifest::find(const std::string& bundleName) const {
    const auto entry = bundles.find(bundleName);
    return entry == bundles.end() ? Entry() : entry->second;
}

}  // namespace quillon::Norvak
