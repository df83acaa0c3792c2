/*
 * Turns a bundle name into an operation that waits for the bundle and its dependencies.
 * `loadBundle` queues on the manifest, `startBundle` reuses or creates the operation and starts
 * the dependencies the same way, and `loadBundleDirect` picks the source by storage type. A bundle
 * that is obtained reaches its operation through `bundleArrived`, from a process callback that
 * `eachFrame` fires.
 */
#include <istream>

#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/download.hpp"
#include "platform/assets/obb_downloader.hpp"
#include "platform/assets/operations.hpp"
#include "platform/assets/storage_type.hpp"
#include "platform/assets/zip_file.hpp"

namespace quillon::Norvak {

using namespace Loading;

std::uint32_t AssetBundleManager::getHash(const std::string& bundleName,
                                          const AssetBundleManifest& manifest) {
    return manifest.find(bundleName).hash;
}

void AssetBundleManager::loadManifest(Callback<void(Ref<AssetBundleManifest>)> listener) {
    // The manifest lies in a bundle named after the platform. That bundle is loaded directly,
    // without manifest or dependencies, because going through `loadBundle` would wait for the very
    // manifest it brings. Requests made meanwhile queue on `manifestOp_`.
    if (!manifestOp_) {
        manifestOp_ = std::make_shared<ManifestOperation>();
        const auto loading = std::make_shared<LoadAssetProcess<AssetBundleManifest>>(
            AssetBundleManifest::ASSET_NAME);
        loadBundleDirect(GetPlatformName(), nullptr, 0, StorageType::StreamingAssets)
            ->addListener([loading](const auto& bundle) { loading->bundleLoaded(bundle); });
        // Captures a reference, since a shared pointer to the process in its own `onFinish` would
        // keep it alive for good. `eachFrame` holds the process while this runs.
        loading->onFinish.add(
            bind([this, &process = *loading] { manifestOp_->becomeReady(process.LoadedAsset()); }));
        listenProcess(loading);
    }
    manifestOp_->addListener(std::move(listener));
}

void AssetBundleManager::loadBundle(const std::string& bundleName, BundleCallback onLoad,
                                    float priority) {
    loadManifest(bind([=, this](const Ref<AssetBundleManifest>& manifest) {
        const BundleOperation operation = startBundle(bundleName, manifest);
        // Applied to an existing operation as well, so a later request can change the priority of
        // a bundle that is already loading.
        operation->setPriority(priority);
        operation->addListener(onLoad);
    }));
}

auto AssetBundleManager::startBundle(const std::string& bundleName,
                                     const AssetBundleManifest* manifest) -> BundleOperation {
    // Finished operations stay in the table, so a bundle is not created twice in a run.
    if (const auto active = activeBundles_.find(bundleName); active != activeBundles_.end()) {
        return active->second;
    }
    std::vector<std::string> dependencies;
    if (manifest) {
        dependencies = manifest->find(bundleName).dependencies;
    }
    // Should the manifest go round in a circle, the way back is left out.
    bundlesBeingStarted_.push_back(bundleName);
    // The stack is needed because an operation enters `activeBundles_` only after its dependencies
    // have been started. If "a" needs "b" and "b" needs "a", starting "a" starts "b", which drops
    // "a" from its list and waits for 0 dependencies; without this the recursion would not end.
    std::erase_if(dependencies, [this](const std::string& dependency) {
        return std::ranges::count(bundlesBeingStarted_, dependency) > 0;
    });

    // The count is taken after the circular ones are removed, so it equals the number of
    // `dependencyLoaded` listeners added below.
    const BundleOperation operation =
        loadBundleDirect(bundleName, manifest, static_cast<int>(dependencies.size()),
                         downloadMethods->getDownloadMethod(bundleName));
    for (const std::string& dependency : dependencies) {
        startBundle(dependency, manifest)
            ->addListener(operation->bind(&AssetBundleOperation::dependencyLoaded));
    }
    bundlesBeingStarted_.pop_back();
    return activeBundles_[bundleName] = operation;
}

auto AssetBundleManager::loadBundleDirect(const std::string& bundleName,
                                          const AssetBundleManifest* manifest, int dependencyCount,
                                          StorageType storage) -> BundleOperation {
    const auto operation = std::make_shared<AssetBundleOperation>(dependencyCount);
    if (storage == StorageType::StreamingAssets) {
        createBundleFromPath(operation, bundleName)
            ->bundleDownloaded(predownloadedAssetPath(bundleName));
    } else if (storage == StorageType::AssetBundleServer) {
        createWWWBundleProcess(operation, bundleName, manifest);
    } else if (storage == StorageType::Android_OBB) {
        // Until the archives are open, the operation refers to the process that all expansion file
        // bundles share, which `singleObProcess_` owns. If they are open already, the callback
        // runs inside `loadObb`.
        operation->process =
            loadObb(bind([=, this] { createBundleFromObb(operation, bundleName); })).get();
    } else {
        // An empty process delivers the null bundle from `eachFrame`, so the caller has the
        // operation in hand before the answer comes.
        const auto nothing = std::make_shared<DummyProcess>();
        nothing->onFinish.add([operation] { operation->bundleArrived(nullptr); });
        listenProcess(nothing);
    }
    return operation;
}

// The returned process has no source yet: the caller must pass a path or a stream to
// `bundleDownloaded`.
std::shared_ptr<AssetBundleCreateProcess> AssetBundleManager::createBundleFromPath(
    const BundleOperation& operation, const std::string& bundleName) {
    const auto creating = std::make_shared<AssetBundleCreateProcess>(bundleName);
    creating->onFinish.add(
        [operation, &process = *creating] { operation->bundleArrived(process.assetBundle()); });
    listenProcess(creating);
    return creating;
}

void AssetBundleManager::createBundleFromObb(const BundleOperation& operation,
                                             const std::string& bundleName) {
    const std::string name = OBBDownloader::ModifyPath(predownloadedAssetRelativePath(bundleName));
    // Relies on `zipFiles_`, so this may run only as a `loadObb` callback, after `obbLoaded`.
    const ZipFile::Entry* entry = zipFiles_->TryGetEntry(name);
    if (!entry) {
        logMissingFromExpansionFiles(name);
        return;
    }
    std::shared_ptr<std::istream> stream;
    try {
        stream = entry->OpenStream();
    } catch (const ZipError& error) {
        engine::log::error("the bundle {} cannot be read: {}", bundleName, error.what());
        return;
    }
    createBundleFromPath(operation, bundleName)
        ->bundleDownloaded(std::move(stream), entry->where());
}

void AssetBundleManager::createWWWBundleProcess(const BundleOperation& operation,
                                                const std::string& bundleName,
                                                const AssetBundleManifest* manifest) {
    std::optional<std::uint32_t> hash;
    // Without a manifest, or for a bundle it does not list, the download goes ahead with no hash;
    // `getHash` is asked only about listed names.
    if (manifest && manifest->bundles.contains(bundleName)) {
        hash = getHash(bundleName, *manifest);
    }
    const auto downloading = std::make_shared<WWWProcess>(
        [url = server_ + bundleName, hash] { return std::make_shared<BundleDownload>(url, hash); },
        errorHandler_);
    downloading->onFinish.add([operation, bundleName, &process = *downloading] {
        // The cast holds because the function above makes nothing but `BundleDownload`. The pack
        // is moved out below, so the download no longer has it afterwards.
        engine::Pack& pack = static_cast<BundleDownload&>(*process.WWW()).pack;
        operation->bundleArrived(std::make_shared<AssetBundle>(bundleName, std::move(pack)));
    });
    operation->process = downloading.get();
    listenProcess(downloading);
}

}  // namespace quillon::Norvak
