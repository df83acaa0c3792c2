/*
 * Runs asset loading from one shared component: raw files and the expansion files are each fetched
 * by one operation or process that later requests join, and questions about bundles are answered
 * from a similar table. `listenProcess` starts a process and enables the component; `eachFrame`
 * removes the finished ones, fires their callbacks and disables the component when nothing is
 * left. `initialize` sets the error handlers and the server address, so it has to come before any
 * download; `whenCreated` and `Shared` both see to that.
 */
#include "platform/assets/asset_bundle_manager.hpp"

#include <fmt/ranges.h>

#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/collections/common_collections.hpp"
#include "platform/assets/download.hpp"
#include "platform/assets/obb_downloader.hpp"
#include "platform/assets/operations.hpp"
#include "platform/assets/storage_type.hpp"
#include "platform/assets/zip_file.hpp"
#include "platform/singleton.hpp"

namespace quillon::Norvak {

namespace {

/// The operation of that name, or null.
template <class Operations>
auto* operationOf(const Operations& operations, const std::string& name) {
    // Uses `find` and not `operator[]`, so a mere query leaves no empty entry behind. The table
    // keeps ownership of what the returned pointer refers to.
    const auto entry = operations.find(name);
    return entry == operations.end() ? nullptr : entry->second.get();
}

}  // namespace

void AssetBundleManager::AssetBundleServerAddress::describe(
    engine::TypeBuilder<AssetBundleServerAddress>& type) {
    type.field("platform", &AssetBundleServerAddress::platform)
        .field("serverAdress", &AssetBundleServerAddress::serverAdress);
}

void AssetBundleManager::describe(engine::TypeBuilder<AssetBundleManager>& type) {
    type.field("downloadMethods", &AssetBundleManager::downloadMethods)
        .field("retryDelay", &AssetBundleManager::retryDelay)
        .field("prefatchTagPrefixes", &AssetBundleManager::prefatchTagPrefixes)
        .field("simulateOnEditor", &AssetBundleManager::simulateOnEditor)
        .field("servers", &AssetBundleManager::servers)
        .field("defaultServer", &AssetBundleManager::defaultServer);
}
ENGINE_REGISTER(AssetBundleManager);

void AssetInBundleReference::describe(engine::TypeBuilder<AssetInBundleReference>& type) {
    type.field("assetPath", &AssetInBundleReference::assetPath)
        .field("bundleName", &AssetInBundleReference::bundleName);
}

Ref<AssetBundleManager> AssetBundleManager::Shared() {
    // Another component may ask before the manager's own `whenCreated` has run. The manager is
    // then looked up and initialized here, and its `whenCreated` later finds itself stored and
    // does nothing.
    if (!sharedRef<AssetBundleManager>()) {
        if (const auto found = engine::findComponent<AssetBundleManager>()) {
            found->initialize();
        }
    }
    return sharedRef<AssetBundleManager>();
}

void AssetBundleManager::whenCreated() {
    const Ref<AssetBundleManager> stored = sharedRef<AssetBundleManager>();
    // With nothing stored, this instance takes the role. With another one stored, it logs and
    // stays uninitialized, so the first instance keeps its operations and server.
    if (!stored) {
        initialize();
    } else if (stored != this) {
        engine::log::error(
            "More that one Norvak.AssetBundleManager instance in the scene detected!");
    }
}

void AssetBundleManager::initialize() {
    sharedRef<AssetBundleManager>() = this;
    errorHandlerHelper_ = std::make_shared<Loading::errorHandlerHelper>(retryDelay);
    errorHandler_ = errorHandlerHelper_;
    // The first entry for the running platform wins. File and bundle names are appended to the
    // address as they are, so an entry needs its closing slash just as `defaultServer` does.
    const auto own =
        std::ranges::find(servers, runningPlatform, &AssetBundleServerAddress::platform);
    server_ = own == servers.end() ? defaultServer : own->serverAdress;
    if (engine::isPlaying()) {
        engine::keepAcrossScenes(object());
    }
}

void AssetBundleManager::setErrorCallback(std::shared_ptr<ErrorHandler> handler) {
    // The default handler is held separately in `errorHandlerHelper_`, which is why it can be
    // restored after a custom one.
    errorHandler_ = handler ? std::move(handler) : errorHandlerHelper_;
}

void AssetBundleManager::listenProcess(std::shared_ptr<Loading::Process> process) {
    process->Start();
    // `eachFrame` disables the component when idle; without this call a new process would not be
    // polled and its `onFinish` would not be fired from there.
    setEnabled(true);
    processes_.push_back(std::move(process));
}

void AssetBundleManager::track(ProgressCallback progress) {
    if (progress) {
        trackers_.push_back(std::make_shared<Loading::ProgressTracker>(std::move(progress)));
        setEnabled(true);
    }
}

void AssetBundleManager::eachFrame() {
    // Trackers count as work too, so progress is still reported when no process is running.
    // `listenProcess` and `track` enable the component again.
    if (processes_.empty() && trackers_.empty()) {
        setEnabled(false);
        return;
    }
    errorHandlerHelper_->update();
    for (int index = 0; index < std::ssize(processes_);) {
        // The local copy keeps the process alive while its callbacks run, after it has left the
        // list; some of them hold a plain reference to it.
        const std::shared_ptr<Loading::Process> process = processes_[index];
        if (process->Done()) {
            // Removed before its callbacks fire, because these may call `listenProcess` and change
            // `processes_`. The index stays put, as another process may now be in this position,
            // and the size is read afresh on each turn, so processes added by a callback are
            // visited in the same frame.
            CommonCollections::FastRemoveAt(processes_, index);
            process->FireOnFinish();
        } else {
            ++index;
        }
    }
    // The list is taken out first, so a tracker added while this loop runs goes into the new
    // `trackers_` and does not disturb the iteration.
    for (const auto& tracker : std::exchange(trackers_, {})) {
        if (!tracker->done()) {
            trackers_.push_back(tracker);
        }
    }
}

// Bundles

std::shared_ptr<AssetBundle> AssetBundleManager::readyBundle(const std::string& bundleName) const {
    const auto* operation = operationOf(activeBundles_, bundleName);
    return operation ? operation->object() : nullptr;
}

bool AssetBundleManager::isBundleReady(const std::string& bundleName) const {
    const auto* operation = operationOf(activeBundles_, bundleName);
    return operation && operation->isReady();
}

// A bundle that has not been started reports 0, so entries still queued in an `AssetBundleGroup`
// hold its progress down.
float AssetBundleManager::progressForBundle(const std::string& bundleName) const {
    const auto* operation = operationOf(activeBundles_, bundleName);
    return operation ? operation->progress() : 0.0f;
}

std::string AssetBundleManager::lastErrorForBundle(const std::string& bundleName) const {
    const auto* operation = operationOf(activeBundles_, bundleName);
    return operation ? operation->lastError() : std::string();
}

void AssetBundleManager::setPriorityForBundle(const std::string& bundleName, float priority) {
    // Has no effect until the bundle has an operation, which `startBundle` creates once the
    // manifest has arrived.
    if (auto* operation = operationOf(activeBundles_, bundleName)) {
        operation->setPriority(priority);
    }
}

bool AssetBundleManager::isPredownloaded(const std::string& bundleName) const {
    // A bundle from the expansion files does not count as predownloaded, so a group gives it its
    // full weight.
    return downloadMethods->getDownloadMethod(bundleName) == StorageType::StreamingAssets;
}

// Raw files

void AssetBundleManager::loadRawAsset(const std::string& assetName, PathCallback onFinish,
                                      ProgressCallback progress) {
    // The reference stays valid while other names are added, since a `std::map` does not move its
    // elements. An empty slot means this is the first request in this run; later ones just add a
    // listener.
    std::shared_ptr<RawAssetOperation>& operation = downloadedFiles_[assetName];
    if (!operation) {
        operation = std::make_shared<RawAssetOperation>();
        track(std::move(progress));
        loadRawAssetFromBundleServer(assetName, operation);
    }
    operation->addListener(std::move(onFinish));
}

void AssetBundleManager::loadRawAssetFromBundleServer(
    const std::string& assetName, const std::shared_ptr<RawAssetOperation>& operation) {
    const std::string path = pathForRawAsset(assetName);
    // Existence is the only test, so a file from an earlier run is used without asking the server,
    // and one changed there under the same name is not fetched again. The operation is then ready
    // before `loadRawAsset` adds its listener.
    if (std::filesystem::exists(path)) {
        operation->becomeReady(path);
        return;
    }
    // The process gets a function that makes a download, not a download, so each call yields a
    // fresh one. Address and path are captured by value and outlive this method.
    const auto process = std::make_shared<Loading::WWWProcess>(
        [url = server_ + assetName, path] {
            return std::make_shared<Loading::FileDownload>(url, path);
        },
        errorHandler_);
    process->onFinish.add([operation, path] { operation->becomeReady(path); });
    // A plain pointer, because `onFinish` already holds the operation and a shared one would close
    // a cycle. `processes_` owns the process until it finishes.
    operation->process = process.get();
    listenProcess(process);
}

bool AssetBundleManager::isRawAssetReady(const std::string& assetName) const {
    const auto* operation = operationOf(downloadedFiles_, assetName);
    return operation && operation->isReady();
}

float AssetBundleManager::progressForRawAsset(const std::string& assetName) const {
    const auto* operation = operationOf(downloadedFiles_, assetName);
    return operation ? operation->progress() : 0.0f;
}

std::string AssetBundleManager::lastErrorForRawAsset(const std::string& assetName) const {
    const auto* operation = operationOf(downloadedFiles_, assetName);
    return operation ? operation->lastError() : std::string();
}

void AssetBundleManager::setPriorityForRawAsset(const std::string& assetName, float priority) {
    if (auto* operation = operationOf(downloadedFiles_, assetName)) {
        operation->setPriority(priority);
    }
}

std::string AssetBundleManager::pathForRawAsset(const std::string& assetName) const {
    return fullDownloadDirectoryPath() + "/" + assetName;
}

std::string AssetBundleManager::fullDownloadDirectoryPath() const {
    return std::filesystem::absolute(NorvakPlugin::SafeDataPath()) / DOWNLOADED_ASSETS_FOLDER;
}

// The expansion files

std::shared_ptr<Loading::Process> AssetBundleManager::loadObb(Callback<> onFinish) {
    if (!singleObProcess_) {
        singleObProcess_ = std::make_shared<Loading::OBBProcess>(*this);
        // Added ahead of the callers' callbacks, since those look into `zipFiles_`, which
        // `obbLoaded` creates.
        singleObProcess_->onFinish.add(bind(&AssetBundleManager::obbLoaded));
        listenProcess(singleObProcess_);
    }
    // A finished process does not fire again, so a late caller is answered directly, before this
    // method returns.
    if (singleObProcess_->onFinishIsCalled()) {
        onFinish();
    } else {
        singleObProcess_->onFinish.add(std::move(onFinish));
    }
    return singleObProcess_;
}

void AssetBundleManager::obbLoaded() {
    // Created even when there is no expansion file. A null `zipFiles_` therefore means not opened
    // yet, while an empty group means that nothing can be found.
    zipFiles_ = std::make_shared<ZipFileGroup>();
    std::vector<std::string> shown;
    for (const std::string& path : {OBBDownloader::obbPath(), OBBDownloader::patchPath()}) {
        try {
            if (!path.empty()) {
                // Listed before it is opened, so that `shown.back()` in the handler is the file
                // that failed. Each path has its own try, so an unreadable main file does not keep
                // the patch from being opened.
                shown.push_back(path);
                zipFiles_->AddZipFile(path);
            }
        } catch (const ZipError& error) {
            // What it holds is then missing, and each request for it says so once.
            engine::log::error("an expansion file cannot be read: {}", error.what());
            shown.back() += ", which cannot be read";
        }
    }
    expansionFilesShown_ =
        shown.empty() ? "there is none" : fmt::format("{}", fmt::join(shown, "; "));
}

bool AssetBundleManager::isObbDownloaded() const {
    return OBBDownloader::IsReady();
}

float AssetBundleManager::obbDownloadProgress() const {
    return OBBDownloader::DownloadProgress();
}

void AssetBundleManager::logMissingFromExpansionFiles(const std::string& name) const {
    engine::log::error("the expansion files do not hold {}: {}", name, expansionFilesShown_);
}

bool AssetBundleManager::tryResolveUri(const std::string& path, AssetBundleFile& file) const {
    if (!path.starts_with(AssetBundleUriPrefix)) {
        file = {path};
        return true;
    }
    // Cleared first, so a failed lookup does not leave the caller with a range from an earlier
    // one.
    file = {};
    // Until `loadObb` has finished, this fails without a log entry, as nothing can yet be said
    // about what the archives hold.
    if (!zipFiles_) {
        return false;
    }
    const std::string name = path.substr(AssetBundleUriPrefix.size());
    const ZipFile::Entry* entry = zipFiles_->TryGetEntry(name);
    if (!entry) {
        logMissingFromExpansionFiles(name);
        return false;
    }
    // Whoever reads the range reads it as it lies in the archive, and checks it by its sum.
    if (!entry->fault.empty() || entry->compression != ZipFile::stored) {
        engine::log::error(
            "{} cannot be read in place: {}", path,
            entry->fault.empty() ? entry->where() + ": it is compressed" : entry->fault);
        return false;
    }
    file = {entry->zipFile->FilePath(), entry->offset, entry->length, entry->where(), entry->crc32};
    return true;
}

// Names and paths

std::string AssetBundleManager::convertToAssetBundleUri(const std::string& relativePath) {
    return std::string(AssetBundleUriPrefix) + relativePath;
}

// Editor and player of one desktop system share a name, as do iPhone and tvOS. `loadManifest` uses
// the result as a bundle name under the predownloaded root, so a changed string needs a bundle
// renamed to match.
std::string AssetBundleManager::GetPlatformForAssetBundles(Platform platform) {
    switch (platform) {
        case Platform::MacEditor:
        case Platform::Mac:
            return "OSX";
        case Platform::Windows:
        case Platform::WindowsEditor:
            return "Windows";
        case Platform::iPhone:
        case Platform::tvOS:
            return "iOS";
        case Platform::Android:
            return "Android";
        case Platform::Linux:
            return "Linux";
        case Platform::WebGL:
            return "WebGL";
    }
    return {};
}

std::string AssetBundleManager::predownloadedAssetsRoot() {
    return engine::files::streamingDir() / PREDOWNLOADED_ASSETS_ROOT_RELATIVE;
}

std::string AssetBundleManager::predownloadedAssetPath(const std::string& name) {
    return predownloadedAssetsRoot() + "/" + name;
}

// Leaves out the streaming directory, since `createBundleFromObb` looks for this path inside an
// archive: "iOS" becomes "PredownloadedAssets/iOS".
std::string AssetBundleManager::predownloadedAssetRelativePath(const std::string& name) {
    return fmt::format("{}/{}", PREDOWNLOADED_ASSETS_ROOT_RELATIVE, name);
}

}  // namespace quillon::Norvak
