/*
 * Works out where bundles and files are kept for a build configuration. `findStorage` holds the
 * rule, and the bundle list applies it twice: to itself, then to each bundle with its own result
 * as the value to inherit. The list also indexes its bundles by name, so that a query is one map
 * lookup of an already settled storage.
 */
#include "platform/assets/storage_type.hpp"

#include "platform/assets/game_configuration.hpp"

namespace quillon::Norvak {

void PlatformStoragePair::describe(engine::TypeBuilder<PlatformStoragePair>& type) {
    type.field("type", &PlatformStoragePair::type)
        .field("configuration", &PlatformStoragePair::configuration);
}

StorageType findStorage(StorageType fallback, const PlatformSpesificStorages& overrides,
                        int configurationId, StorageType inherited) {
    const auto pair =
        std::ranges::find(overrides, configurationId, &PlatformStoragePair::configuration);
    // An override may itself say `Inherit`, which leads to the catalogue's storage and not to
    // `fallback`. For example, with fallback `StreamingAssets`, an `Inherit` override and
    // inherited `AssetBundleServer`, the answer is `AssetBundleServer`.
    const StorageType found = pair == overrides.end() ? fallback : pair->type;
    return found == StorageType::Inherit ? inherited : found;
}

void AssetBundleDownloadMethods::AssetBundle::describe(engine::TypeBuilder<AssetBundle>& type) {
    type.field("name", &AssetBundle::name)
        .field("defaultStorageType", &AssetBundle::defaultStorageType)
        .field("platformSpesificStorages", &AssetBundle::platformSpesificStorages);
}

void AssetBundleDownloadMethods::describe(engine::TypeBuilder<AssetBundleDownloadMethods>& type) {
    type.field("defaultStorageType", &AssetBundleDownloadMethods::defaultStorageType)
        .field("platformSpesificStorages", &AssetBundleDownloadMethods::platformSpesificStorages)
        .field("bundles", &AssetBundleDownloadMethods::bundles);
}
ENGINE_REGISTER(AssetBundleDownloadMethods);

void AssetBundleDownloadMethods::whenLoaded() {
    findDownloadMethods(GameConfiguration::Shared()->CurrentConfigurationID());
    refreshMap();
}

void AssetBundleDownloadMethods::findDownloadMethods(int configurationId) {
    // No inherited value is passed at this top level, so `Inherit` here stays `Inherit`. It is
    // settled before the bundles because they draw on it.
    currentStorage = findStorage(defaultStorageType, platformSpesificStorages, configurationId);
    for (AssetBundle& bundle : bundles) {
        bundle.currentStorage =
            findStorage(bundle.defaultStorageType, bundle.platformSpesificStorages, configurationId,
                        currentStorage);
    }
}

void AssetBundleDownloadMethods::refreshMap() {
    assetMap_.clear();
    for (std::size_t index = 0; index < bundles.size(); ++index) {
        // A name listed twice throws, since two entries could give different storages for one
        // bundle.
        if (!assetMap_.emplace(bundles[index].name, index).second) {
            throw std::invalid_argument("the bundle " + bundles[index].name + " is listed twice");
        }
    }
}

// Reads what `findDownloadMethods` last stored, so that must run again when the configuration
// changes.
StorageType AssetBundleDownloadMethods::getDownloadMethod(const std::string& bundleName) const {
    const auto entry = assetMap_.find(bundleName);
    return entry == assetMap_.end() ? StorageType::NotExists
                                    : bundles.at(entry->second).currentStorage;
}

}  // namespace quillon::Norvak
