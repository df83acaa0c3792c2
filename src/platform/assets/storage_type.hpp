#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon::Norvak {

/// Where a bundle or a raw file is kept. There is no falling back from one place to another.
enum class StorageType {
    Inherit,  ///< Wherever its catalogue says.
    StreamingAssets,
    AssetBundleServer,
    iOS_OnDemandResources,
    NotExists,
    Android_OBB,
};

struct PlatformStoragePair {
    StorageType type = StorageType::Inherit;
    int configuration = 0;

    static void describe(engine::TypeBuilder<PlatformStoragePair>& type);
};

/// Overrides by build configuration.
using PlatformSpesificStorages = std::vector<PlatformStoragePair>;

/// The first override for that configuration, or else `fallback`. `Inherit` becomes `inherited`.
StorageType findStorage(StorageType fallback, const PlatformSpesificStorages& overrides,
                        int configurationId, StorageType inherited = StorageType::Inherit);

/// Tells the bundle manager where each bundle is kept in the current configuration.
class AssetBundleDownloadMethods : public engine::Asset {
public:
    struct AssetBundle {
        std::string name;
        StorageType defaultStorageType = StorageType::StreamingAssets;
        PlatformSpesificStorages platformSpesificStorages;
        StorageType currentStorage = StorageType::Inherit;

        static void describe(engine::TypeBuilder<AssetBundle>& type);
    };

    /// `NotExists` for a bundle that is not listed.
    StorageType getDownloadMethod(const std::string& bundleName) const;
    void findDownloadMethods(int configurationId);
    void refreshMap();

    StorageType defaultStorageType = StorageType::StreamingAssets;
    PlatformSpesificStorages platformSpesificStorages;
    StorageType currentStorage = StorageType::Inherit;
    std::vector<AssetBundle> bundles;

    static void describe(engine::TypeBuilder<AssetBundleDownloadMethods>& type);

private:
    void whenLoaded() override;

    std::map<std::string, std::size_t> assetMap_;
};

}  // namespace quillon::Norvak
