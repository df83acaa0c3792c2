#pragma once

#include <map>

#include "engine/video/file_range.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/download_errors.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon::Norvak {

class AssetBundleDownloadMethods;
class ZipFileGroup;
enum class StorageType;

namespace Loading {
class AssetBundleCreateProcess;
class AssetBundleOperation;
class OBBProcess;
class Process;
class ProgressTracker;
template <class T>
class ObjectOperation;
}  // namespace Loading

/// Brings bundles and raw files onto the device: from the install, a server or the expansion
/// files. Each is loaded once and stays for the run. Place one in the first scene.
class AssetBundleManager : public engine::Component {
public:
    using ErrorType = Loading::ErrorType;
    using ErrorInfo = Loading::ErrorInfo;
    using ErrorHandler = Loading::ErrorHandler;
    using AssetBundleFile = engine::video::FileRange;
    using BundleCallback = Callback<void(std::shared_ptr<AssetBundle>)>;
    using PathCallback = Callback<void(const std::string&)>;
    using ProgressCallback = Callback<void(float)>;

    static constexpr std::string_view AssetBundleUriPrefix = "assetbundle://";
    static constexpr std::string_view RAW_ASSETS_FOLDER = "RawAssets";
    static constexpr std::string_view DOWNLOADED_ASSETS_FOLDER = "RawAssets/Downloads";
    static constexpr std::string_view PREDOWNLOADED_ASSETS_ROOT_RELATIVE = "PredownloadedAssets";

    struct AssetBundleServerAddress {
        Platform platform = runningPlatform;
        std::string serverAdress;

        static void describe(engine::TypeBuilder<AssetBundleServerAddress>& type);
    };

    Ref<AssetBundleDownloadMethods> downloadMethods;
    float retryDelay = 20.0f;  ///< Seconds of real time.
    std::vector<std::string> prefatchTagPrefixes;
    bool simulateOnEditor = false;
    std::vector<AssetBundleServerAddress> servers;
    std::string defaultServer;  ///< Ends in "/".

    /// None when the scene has no manager.
    static Ref<AssetBundleManager> Shared();

    ErrorHandler& ErrorCallback() const { return *errorHandler_; }
    /// None restores the default handler.
    void setErrorCallback(std::shared_ptr<ErrorHandler> handler);
    ErrorHandler& DefaultErrorHandler() const { return *errorHandlerHelper_; }
    const std::vector<ErrorInfo>& currentErrors() const { return errorHandler_->currentErrors(); }

    /// With its dependencies. A bundle that is kept nowhere is answered with none.
    void loadBundle(const std::string& bundleName, BundleCallback onLoad, float priority = 1.0f);

    template <class T>
    void loadAssetFromBundle(const std::string& bundleName, const std::string& assetName,
                             Callback<void(Ref<T>)> onLoad, ProgressCallback progress = {}) {
        track(std::move(progress));
        loadBundle(bundleName, [assetName, onLoad](const std::shared_ptr<AssetBundle>& bundle) {
            onLoad(bundle ? bundle->LoadAsset<T>(assetName) : nullptr);
        });
    }

    /// False while the bundle is not there.
    template <class T>
    bool tryLoadAssetFromBundleImmediate(const std::string& bundleName,
                                         const std::string& assetName, Ref<T>& asset) const {
        const std::shared_ptr<AssetBundle> bundle = readyBundle(bundleName);
        asset = bundle ? bundle->LoadAsset<T>(assetName) : nullptr;
        return bundle != nullptr;
    }

    bool isBundleReady(const std::string& bundleName) const;
    float progressForBundle(const std::string& bundleName) const;
    std::string lastErrorForBundle(const std::string& bundleName) const;
    void setPriorityForBundle(const std::string& bundleName, float priority);
    bool isPredownloaded(const std::string& bundleName) const;
    static std::uint32_t getHash(const std::string& bundleName,
                                 const AssetBundleManifest& manifest);

    /// Downloads a file from the server, at most once per install, and answers its local path.
    void loadRawAsset(const std::string& assetName, PathCallback onFinish,
                      ProgressCallback progress = {});
    /// Only once it has been asked for in this run.
    bool isRawAssetReady(const std::string& assetName) const;
    float progressForRawAsset(const std::string& assetName) const;
    std::string lastErrorForRawAsset(const std::string& assetName) const;
    void setPriorityForRawAsset(const std::string& assetName, float priority);
    std::string pathForRawAsset(const std::string& assetName) const;
    std::string fullDownloadDirectoryPath() const;

    /// Calls back once the expansion files are open.
    void LoadObb(Callback<> onFinish) { loadObb(std::move(onFinish)); }
    bool isObbDownloaded() const;
    float obbDownloadProgress() const;
    /// Finds an "assetbundle://" address in the expansion files. Any other path is itself.
    bool tryResolveUri(const std::string& path, AssetBundleFile& file) const;
    static std::string convertToAssetBundleUri(const std::string& relativePath);

    /// The name of the bundle that holds the manifest. Empty for a platform without bundles.
    static std::string GetPlatformForAssetBundles(Platform platform);
    static std::string GetPlatformName() { return GetPlatformForAssetBundles(runningPlatform); }
    static std::string predownloadedAssetsRoot();
    static std::string predownloadedAssetPath(const std::string& name);
    static std::string predownloadedAssetRelativePath(const std::string& name);

    static void describe(engine::TypeBuilder<AssetBundleManager>& type);

private:
    using BundleOperation = std::shared_ptr<Loading::AssetBundleOperation>;
    using RawAssetOperation = Loading::ObjectOperation<std::string>;
    using ManifestOperation = Loading::ObjectOperation<Ref<AssetBundleManifest>>;

    void whenCreated() override;
    void eachFrame() override;

    void initialize();
    void listenProcess(std::shared_ptr<Loading::Process> process);
    void track(ProgressCallback progress);
    std::shared_ptr<AssetBundle> readyBundle(const std::string& bundleName) const;

    void loadManifest(Callback<void(Ref<AssetBundleManifest>)> listener);
    BundleOperation startBundle(const std::string& bundleName, const AssetBundleManifest* manifest);
    BundleOperation loadBundleDirect(const std::string& bundleName,
                                     const AssetBundleManifest* manifest, int dependencyCount,
                                     StorageType storage);
    std::shared_ptr<Loading::AssetBundleCreateProcess> createBundleFromPath(
        const BundleOperation& operation, const std::string& bundleName);
    void createBundleFromObb(const BundleOperation& operation, const std::string& bundleName);
    void createWWWBundleProcess(const BundleOperation& operation, const std::string& bundleName,
                                const AssetBundleManifest* manifest);
    void loadRawAssetFromBundleServer(const std::string& assetName,
                                      const std::shared_ptr<RawAssetOperation>& operation);
    std::shared_ptr<Loading::Process> loadObb(Callback<> onFinish);
    void obbLoaded();

    std::shared_ptr<ErrorHandler> errorHandler_;
    std::shared_ptr<Loading::errorHandlerHelper> errorHandlerHelper_;
    std::shared_ptr<ZipFileGroup> zipFiles_;
    /// The expansion files' paths, each marked when it could not be read, for what they lack.
    std::string expansionFilesShown_;
    /// That `name` is in none of the expansion files.
    void logMissingFromExpansionFiles(const std::string& name) const;
    std::string server_;
    std::vector<std::shared_ptr<Loading::ProgressTracker>> trackers_;
    std::vector<std::shared_ptr<Loading::Process>> processes_;
    std::map<std::string, BundleOperation> activeBundles_;
    std::vector<std::string> bundlesBeingStarted_;
    std::shared_ptr<ManifestOperation> manifestOp_;
    std::map<std::string, std::shared_ptr<RawAssetOperation>> downloadedFiles_;
    std::shared_ptr<Loading::OBBProcess> singleObProcess_;
};

/// Names an asset inside a bundle.
struct AssetInBundleReference {
    std::string assetPath;
    std::string bundleName;

    bool isReady() const { return AssetBundleManager::Shared()->isBundleReady(bundleName); }

    template <class T>
    bool tryLoad(Ref<T>& asset) const {
        return AssetBundleManager::Shared()->tryLoadAssetFromBundleImmediate(bundleName, assetPath,
                                                                             asset);
    }

    static void describe(engine::TypeBuilder<AssetInBundleReference>& type);
};

}  // namespace quillon::Norvak
