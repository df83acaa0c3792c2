#pragma once

#include <atomic>
#include <future>
#include <iosfwd>
#include <map>

#include "engine/data/pack.hpp"
#include "foundation/core.hpp"

namespace quillon::Norvak {

/// Content files that came as one pack. While it lives, references can lead into it.
class AssetBundle {
public:
    AssetBundle(const std::string& name, engine::Pack pack);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;

    /// By its content path. None when this bundle does not hold it.
    template <class T>
    Ref<T> LoadAsset(std::string_view name) const {
        return engine::load<T>(pathOf(name));
    }

private:
    friend class AssetBundleCreateRequest;
    class Source;

    explicit AssetBundle(std::shared_ptr<Source> source);

    std::string pathOf(std::string_view name) const;

    std::shared_ptr<Source> source_;
};

/// Reads a bundle in the background, stopping early should it be dropped first. Its errors
/// name the bundle's file, or the archive and entry that its stream reads.
class AssetBundleCreateRequest {
public:
    /// The most that a bundle may hold. The largest that the game ships is tens of kilobytes.
    static constexpr std::int64_t maxSize = std::int64_t{256} << 20;

    AssetBundleCreateRequest(std::string name, const std::string& path);
    /// The stream must be left alone until the request is done. `source` says where it reads,
    /// for errors that its own do not tell.
    AssetBundleCreateRequest(std::string name, std::shared_ptr<std::istream> stream,
                             std::string source);
    ~AssetBundleCreateRequest();
    AssetBundleCreateRequest(const AssetBundleCreateRequest&) = delete;
    AssetBundleCreateRequest& operator=(const AssetBundleCreateRequest&) = delete;

    bool isDone();
    float progress() const { return reading_.valid() ? 0.0f : 1.0f; }
    /// None until done, and when there was no sound bundle to read.
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }

private:
    std::future<std::shared_ptr<AssetBundle::Source>> startReading(
        std::shared_ptr<std::istream> stream, std::string source, std::int64_t expectedSize);

    std::string name_;
    std::string error_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::future<std::shared_ptr<AssetBundle::Source>> reading_;
    std::shared_ptr<AssetBundle> bundle_;
};

/// Lists the bundles of a build. The content build writes it.
class AssetBundleManifest : public engine::Asset {
public:
    static constexpr const char* ASSET_NAME = "AssetBundleManifest";

    struct Entry {
        std::uint32_t hash = 0;
        std::vector<std::string> dependencies;

        static void describe(engine::TypeBuilder<Entry>& type);
    };

    /// An unknown bundle has no dependencies, and hash 0.
    Entry find(const std::string& bundleName) const;

    std::map<std::string, Entry> bundles;

    static void describe(engine::TypeBuilder<AssetBundleManifest>& type);
};

}  // namespace quillon::Norvak
