/*
 * Loading steps that notice their success or failure only when Done is polled. Downloads and
 * expansion files hand a failure to an error handler, with a retry callback and a running count,
 * and report nothing more until that callback runs. A bundle that cannot be read has no retry and
 * stays undone.
 */
#include "platform/assets/processes.hpp"

#include <istream>

#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/download.hpp"
#include "platform/assets/obb_downloader.hpp"

namespace quillon::Norvak::Loading {

void AssetBundleCreateProcess::bundleDownloaded(const std::string& path) {
    request_.emplace(bundleName_, path);
}

void AssetBundleCreateProcess::bundleDownloaded(std::shared_ptr<std::istream> stream,
                                                std::string source) {
    // Stored before use, since the parameter is empty after the move and the request is given the
    // member.
    stream_ = std::move(stream);
    request_.emplace(bundleName_, stream_, std::move(source));
}

std::shared_ptr<AssetBundle> AssetBundleCreateProcess::assetBundle() const {
    return request_ ? request_->assetBundle() : nullptr;
}

bool AssetBundleCreateProcess::Done() {
    if (!request_ || !request_->isDone()) {
        return false;
    }
    if (request_->assetBundle()) {
        return true;
    }
    // Reading it again would only fail again, and that at the cost of a read in every frame.
    if (!std::exchange(failureLogged_, true)) {
        engine::log::error("the bundle {} cannot be read: {}", bundleName_, request_->error());
    }
    return false;
}

std::string AssetBundleCreateProcess::logName() const {
    return "AssetBundleCreateProcess (bundleName: " + bundleName_ + ")";
}

// After a failure www_ is null, so polls return false until the retry calls Start, which makes a
// new download. The count runs on over the retries: the second failure reports 2.
bool WWWProcess::Done() {
    if (!www_ || !www_->isDone()) {
        return false;
    }
    if (www_->error().empty()) {
        return true;
    }
    // Dropped first, as the handler may retry at once.
    const std::shared_ptr<Download> failed = std::exchange(www_, nullptr);
    engine::log::warning("a download failed: {}; it is asked for again in a while",
                         failed->error());
    errorHandler_->addError({ErrorType::InternetError, "WWW error: " + failed->error(),
                             bind(&WWWProcess::Start), ++errorCount_, ""});
    return false;
}

float WWWProcess::Progress() const {
    return www_ ? www_->progress() : 0.0f;
}

std::string WWWProcess::logName() const {
    return "WWWProcess (url: " + (www_ ? www_->url() : "null") + ")";
}

OBBProcess::OBBProcess(AssetBundleManager& manager) : manager_(manager) {}

bool OBBProcess::Done() {
    const bool ready = OBBDownloader::IsReady();
    // Readiness wins even while a retry is pending. Otherwise the flag keeps one failure from
    // being reported again on each poll.
    if (ready || waitingForError_) {
        return ready;
    }
    switch (OBBDownloader::currentState()) {
        case ExpansionState::InternetError:
            handleError(ErrorType::InternetError);
            break;
        case ExpansionState::NoStorage:
            handleError(ErrorType::LowSpace);
            break;
        case ExpansionState::ObbFilePermissionError:
        case ExpansionState::PermissionError:
            handleError(ErrorType::FilePermissionError);
            break;
        // Idle, Downloading and a Success that is not yet ready are no errors; the next poll looks
        // again.
        default:
            break;
    }
    return false;
}

void OBBProcess::handleError(ErrorType type) {
    waitingForError_ = true;
    const auto retry = [this] {
        // The local service has set its new state by the time this returns, so the first poll
        // after the flag falls judges the new check and not the old failure.
        OBBDownloader::Retry();
        waitingForError_ = false;
    };
    manager_->ErrorCallback().addError({type, "", bind(retry), ++errorCount_, "obb"});
}

float OBBProcess::Progress() const {
    return OBBDownloader::DownloadProgress();
}

void OBBProcess::FireOnFinish() {
    // First, so that a request made by one of the callbacks is answered too.
    onFinishIsCalled_ = true;
    Process::FireOnFinish();
}

}  // namespace quillon::Norvak::Loading
