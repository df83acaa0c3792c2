/*
 * Resolves names to raw files and hands out their paths. Loading a catalogue first settles where
 * each file is kept in the current build configuration, then indexes the files by name with and
 * without extension. Queries look the name up in that index and branch on the file's settled
 * storage: packaged files are answered here, while server and OBB files go through the shared
 * bundle manager. The group picks, by the same configuration number, which catalogue is current.
 */
#include "platform/assets/raw_assets_manager.hpp"

#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/game_configuration.hpp"
#include "platform/assets/obb_downloader.hpp"

namespace quillon::Norvak {

namespace {

using RawAsset = RawAssetsManager::Asset;

AssetBundleManager& bundleManager() {
    return *AssetBundleManager::Shared();
}

/// On-demand resources come from the server too, on this platform.
bool isOnServer(const RawAsset* asset) {
    return asset && (asset->currentStorage == StorageType::AssetBundleServer ||
                     asset->currentStorage == StorageType::iOS_OnDemandResources);
}

// A null asset, as an unknown name gives, is kept in no storage, so callers can pass the result of
// `find` unchecked.
bool isKeptIn(const RawAsset* asset, StorageType storage) {
    return asset && asset->currentStorage == storage;
}

// True also for a file that is kept nowhere: there is nothing to wait for, so it counts as ready
// with a progress of 1, though `load` answers an empty path for it. An unknown name gives false.
bool needsNoFetching(const RawAsset* asset) {
    return isKeptIn(asset, StorageType::StreamingAssets) || isKeptIn(asset, StorageType::NotExists);
}

}  // namespace

std::string RawAsset::nameWithExtension() const {
    return hasExtension() ? name + "." + extension : name;
}

// Splits at the last dot, so "intro.en.srt" becomes "intro.en" and "srt". With no dot, or with the
// dot at the very end as in "intro.", the whole value stays the name and the extension is empty,
// so `nameWithExtension` gives back the same text.
void RawAsset::setNameWithExtension(const std::string& value) {
    const std::size_t dot = value.rfind('.');
    const bool splits = dot != std::string::npos && dot + 1 < value.size();
    extension = splits ? value.substr(dot + 1) : "";
    name = splits ? value.substr(0, dot) : value;
}

// A scalar is split into name and extension here, whereas a record supplies the two as separate
// fields.
void RawAsset::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (node.isScalar()) {
        setNameWithExtension(node.text());
    } else {
        reader.readFields(node, *this);
    }
}

void RawAsset::describe(engine::TypeBuilder<RawAsset>& type) {
    type.field("name", &RawAsset::name)
        .field("extension", &RawAsset::extension)
        .field("defaultStorage", &RawAsset::defaultStorage)
        .field("platformSpesificStorages", &RawAsset::platformSpesificStorages)
        .field("removeExtensions", &RawAsset::removeExtensions)
        .field("pathRelativeToRoot", &RawAsset::pathRelativeToRoot)
        .field("assetType", &RawAsset::assetType);
}

void RawAssetsManager::describe(engine::TypeBuilder<RawAssetsManager>& type) {
    type.field("rootFolder", &RawAssetsManager::rootFolder)
        .field("assets", &RawAssetsManager::assets)
        .field("active", &RawAssetsManager::active)
        .field("defaultStorageType", &RawAssetsManager::defaultStorageType)
        .field("platformSpesificStorages", &RawAssetsManager::platformSpesificStorages);
}
ENGINE_REGISTER(RawAssetsManager);

void RawAssetsManager::whenLoaded() {
    findStorages(GameConfiguration::Shared()->CurrentConfigurationID());
    refreshMap();
}

void RawAssetsManager::findStorages(int configurationId) {
    // Must precede the loop: entries set to `Inherit` take this value, and would otherwise get
    // that of the previous configuration.
    currentStorage = findStorage(defaultStorageType, platformSpesificStorages, configurationId);
    for (Asset& asset : assets) {
        asset.currentStorage = findStorage(asset.defaultStorage, asset.platformSpesificStorages,
                                           configurationId, currentStorage);
    }
}

// The map holds positions in `assets`, not pointers, so it must be rebuilt after entries are
// added, removed, reordered or renamed.
void RawAssetsManager::refreshMap() {
    assetMap_.clear();
    for (std::size_t index = 0; index < assets.size(); ++index) {
        const Asset& asset = assets[index];
        // Both spellings share one map, so "intro.mp4" and "intro.srt" in the same catalogue clash
        // on "intro" and throw, although their full names differ. A file without extension is
        // entered once, as its two spellings are equal.
        if (!assetMap_.emplace(asset.name, index).second ||
            (asset.hasExtension() && !assetMap_.emplace(asset.nameWithExtension(), index).second)) {
            throw std::invalid_argument("the file " + asset.name + " is listed twice");
        }
    }
}

const RawAsset* RawAssetsManager::find(const std::string& name) const {
    const auto entry = assetMap_.find(name);
    return entry == assetMap_.end() ? nullptr : &assets.at(entry->second);
}

void RawAssetsManager::load(const std::string& name, PathCallback resultPath,
                            Callback<void(float)> progress, float priority) {
    const Asset* asset = find(name);
    // The callback is still called, with an empty path, so that the caller is not left waiting.
    if (!asset || isKeptIn(asset, StorageType::NotExists)) {
        resultPath("");
        return;
    }
    // The caller may have left the extension out, so the full name is rebuilt from the entry. With
    // the default root folder, "intro" listed as "intro.mp4" gives "RawAssets/Assets1/intro.mp4".
    const std::string file = asset->nameWithExtension();
    const std::string path = fmt::format("{}/{}/{}", RELATIVE_RAW_ASSET_FOLDER, rootFolder, file);
    if (isKeptIn(asset, StorageType::StreamingAssets)) {
        resultPath(path);
    } else if (isOnServer(asset)) {
        // The server is asked by file name alone, without the folders in `path`. This is the one
        // branch that uses `progress` and `priority`.
        bundleManager().loadRawAsset(file, std::move(resultPath), std::move(progress));
        bundleManager().setPriorityForRawAsset(file, priority);
    } else if (isKeptIn(asset, StorageType::Android_OBB)) {
        // The callback and the path are captured by copy, since this function's locals may be gone
        // when the OBB is ready.
        bundleManager().LoadObb([resultPath, path] {
            resultPath(
                AssetBundleManager::convertToAssetBundleUri(OBBDownloader::ModifyPath(path)));
        });
    }
}

bool RawAssetsManager::isAssetReady(const std::string& name) const {
    const Asset* asset = find(name);
    // The OBB is one package, so its files become ready together and report the same progress.
    if (isKeptIn(asset, StorageType::Android_OBB)) {
        return bundleManager().isObbDownloaded();
    }
    return needsNoFetching(asset) ||
           (asset && bundleManager().isRawAssetReady(asset->nameWithExtension()));
}

bool RawAssetsManager::isPreDownloaded(const std::string& name) const {
    return isKeptIn(find(name), StorageType::StreamingAssets);
}

float RawAssetsManager::progressForAsset(const std::string& name) const {
    const Asset* asset = find(name);
    if (isOnServer(asset)) {
        return bundleManager().progressForRawAsset(asset->nameWithExtension());
    }
    if (isKeptIn(asset, StorageType::Android_OBB)) {
        return bundleManager().obbDownloadProgress();
    }
    // Reached by packaged files and those kept nowhere, which give 1, and by unknown names, which
    // give 0.
    return needsNoFetching(asset) ? 1.0f : 0.0f;
}

std::string RawAssetsManager::lastErrorForAsset(const std::string& name) const {
    const Asset* asset = find(name);
    return isOnServer(asset) ? bundleManager().lastErrorForRawAsset(asset->nameWithExtension())
                             : "";
}

void RawAssetsManager::setPriority(const std::string& name, float priority) {
    // Priority matters only for server downloads; for other storages and unknown names the call
    // does nothing.
    if (const Asset* asset = find(name); isOnServer(asset)) {
        bundleManager().setPriorityForRawAsset(asset->nameWithExtension(), priority);
    }
}

void RawAssetsManagerGroup::RawAssetForPlatform::describe(
    engine::TypeBuilder<RawAssetForPlatform>& type) {
    type.field("rawAssetManager", &RawAssetForPlatform::rawAssetManager)
        .field("configuration", &RawAssetForPlatform::configuration);
}

void RawAssetsManagerGroup::describe(engine::TypeBuilder<RawAssetsManagerGroup>& type) {
    type.field("rawAssetsForPlatforms", &RawAssetsManagerGroup::rawAssetsForPlatforms);
}
ENGINE_REGISTER(RawAssetsManagerGroup);

void RawAssetsManagerGroup::updateCurrent() {
    const auto pair = std::ranges::find(rawAssetsForPlatforms,
                                        GameConfiguration::Shared()->CurrentConfigurationID(),
                                        &RawAssetForPlatform::configuration);
    // If several pairs name this configuration, the first wins. Without a match the earlier choice
    // is cleared rather than kept.
    current_ = pair == rawAssetsForPlatforms.end() ? nullptr : pair->rawAssetManager;
}

}  // namespace quillon::Norvak
