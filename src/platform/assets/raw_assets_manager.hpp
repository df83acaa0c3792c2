#pragma once

#include <map>

#include "platform/assets/storage_type.hpp"

namespace quillon::Norvak {

/// A catalogue of files that are opened as they are: videos, subtitles and sound packages.
class RawAssetsManager : public engine::Asset {
public:
    using StorageType = Norvak::StorageType;
    using PlatformSpesificStorages = Norvak::PlatformSpesificStorages;
    using PathCallback = Callback<void(const std::string&)>;

    static constexpr std::string_view RELATIVE_RAW_ASSET_FOLDER = "RawAssets";

    enum class AssetType { File, Folder, NonExistent };

    /// Authored as its file name, or as a record.
    struct Asset {
        std::string name;
        std::string extension;
        StorageType defaultStorage = StorageType::Inherit;
        PlatformSpesificStorages platformSpesificStorages;
        StorageType currentStorage = StorageType::Inherit;
        // For authoring tools.
        std::vector<std::string> removeExtensions;
        std::string pathRelativeToRoot;
        AssetType assetType = AssetType::File;

        bool hasExtension() const { return !extension.empty(); }
        std::string nameWithExtension() const;
        void setNameWithExtension(const std::string& value);
        const std::string& ToString() const { return name; }

        void readFrom(const engine::Node& node, engine::Reader& reader);
        static void describe(engine::TypeBuilder<Asset>& type);
    };

    std::string rootFolder = "Assets1";
    std::vector<Asset> assets;
    bool active = true;  ///< For authoring tools.
    StorageType defaultStorageType = StorageType::StreamingAssets;
    PlatformSpesificStorages platformSpesificStorages;
    StorageType currentStorage = StorageType::Inherit;

    void findStorages(int configurationId);
    void refreshMap();

    // A name may come with its extension or without.
    bool hasAsset(const std::string& name) const { return find(name) != nullptr; }
    bool isAssetReady(const std::string& name) const;
    bool isPreDownloaded(const std::string& name) const;
    float progressForAsset(const std::string& name) const;
    std::string lastErrorForAsset(const std::string& name) const;
    void setPriority(const std::string& name, float priority);

    /// Answers, at once or later, a path relative to the streaming assets, that of a downloaded
    /// file or an "assetbundle://" address. It is empty for a file that is unknown or kept nowhere.
    void load(const std::string& name, PathCallback resultPath, Callback<void(float)> progress = {},
              float priority = 1.0f);

    static void describe(engine::TypeBuilder<RawAssetsManager>& type);

private:
    void whenLoaded() override;
    const Asset* find(const std::string& name) const;

    std::map<std::string, std::size_t> assetMap_;
};

/// Picks the catalogue of the current build configuration.
class RawAssetsManagerGroup : public engine::Asset {
public:
    struct RawAssetForPlatform {
        Ref<RawAssetsManager> rawAssetManager;
        int configuration = 0;

        static void describe(engine::TypeBuilder<RawAssetForPlatform>& type);
    };

    std::vector<RawAssetForPlatform> rawAssetsForPlatforms;

    /// None when no catalogue is for this configuration.
    Ref<RawAssetsManager> Current() const { return current_; }
    void updateCurrent();

    static void describe(engine::TypeBuilder<RawAssetsManagerGroup>& type);

private:
    void whenLoaded() override { updateCurrent(); }

    Ref<RawAssetsManager> current_;
};

}  // namespace quillon::Norvak
