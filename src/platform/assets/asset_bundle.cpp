#include "platform/assets/asset_bundle.hpp"

#include <fstream>

#include "engine/data/asset_sources.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon::Norvak {

/// Offers each file under its own path, where the content folders come first, and again under a
/// prefix, which only this bundle answers to.
class AssetBundle::Source : public engine::AssetSource {
public:
    Source(const std::string& name, engine::Pack files)
        : prefix("Bundles/" + name + "/"), pack(std::move(files)) {}

    std::optional<std::string> read(const std::string& file) const override {
        const engine::Bytes* bytes =
            pack.find(file.starts_with(prefix) ? file.substr(prefix.size()) : file);
        return bytes ? std::optional(std::string(engine::textOf(*bytes))) : std::nullopt;
    }

    const std::string prefix;
    const engine::Pack pack;
};

AssetBundle::AssetBundle(const std::string& name, engine::Pack pack)
    : source_(std::make_shared<Source>(name, std::move(pack))) {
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

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string name, const std::string& path)
    : AssetBundleCreateRequest(std::move(name),
                               std::make_shared<std::ifstream>(path, std::ios::binary)) {}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string name,
                                                   std::shared_ptr<std::istream> stream)
    : name_(std::move(name)), reading_(std::async(std::launch::async, [stream] {
          const std::string bytes(std::istreambuf_iterator<char>(*stream), {});
          return engine::Pack::decode(engine::bytesOf(bytes));
      })) {}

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
        bundle_ = std::make_shared<AssetBundle>(name_, reading_.get());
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
