#pragma once

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/download_errors.hpp"

namespace quillon::Norvak {

class AssetBundleManager;

/// The steps that the bundle manager polls, and the operations that they complete.
namespace Loading {

class Download;

/// One step of loading. It only advances when it is asked whether it is done.
class Process : public engine::Object {
public:
    Event<> onFinish;

    virtual void Start() {}
    virtual bool Done() = 0;
    /// From 0 to 1.
    virtual float Progress() const = 0;
    virtual float Weight() const { return 1.0f; }
    /// No kind of process can be hurried.
    virtual void setPriority(float /*priority*/) {}
    virtual void FireOnFinish() { std::exchange(onFinish, {})(); }
};

/// A process that has real work to wait for, and so counts for more.
class AsyncOperationProcess : public Process {
public:
    float Weight() const override { return 6.0f; }
};

/// Is done the second time it is asked.
class DummyProcess : public Process {
public:
    bool Done() override { return std::exchange(done_, true); }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }

private:
    bool done_ = false;
};

/// Makes a bundle of a file or a stream. One that cannot be read is reported once and is never
/// done: it is not read again in this run.
class AssetBundleCreateProcess : public AsyncOperationProcess {
public:
    explicit AssetBundleCreateProcess(std::string bundleName)
        : bundleName_(std::move(bundleName)) {}

    void bundleDownloaded(const std::string& path);
    /// `source` says where the stream reads, for the errors.
    void bundleDownloaded(std::shared_ptr<std::istream> stream, std::string source);
    std::shared_ptr<AssetBundle> assetBundle() const;

    bool Done() override;
    float Progress() const override { return request_ ? request_->progress() : 0.0f; }
    std::string logName() const override;

private:
    std::string bundleName_;
    std::shared_ptr<std::istream> stream_;
    std::optional<AssetBundleCreateRequest> request_;
    bool failureLogged_ = false;
};

/// Loads one asset, once it has been given the bundle.
template <class T>
class LoadAssetProcess : public AsyncOperationProcess {
public:
    explicit LoadAssetProcess(std::string assetName) : assetName_(std::move(assetName)) {}

    /// With none there is nothing to load.
    void bundleLoaded(const std::shared_ptr<AssetBundle>& bundle) {
        asset_ = bundle ? bundle->LoadAsset<T>(assetName_) : nullptr;
        done_ = true;
    }
    Ref<T> LoadedAsset() const { return asset_; }

    bool Done() override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    std::string logName() const override {
        return "LoadAssetProcess (assetName: " + assetName_ + ")";
    }

private:
    std::string assetName_;
    Ref<T> asset_;
    bool done_ = false;
};

/// Downloads until it succeeds. After each failure it waits for its error handler's retry.
class WWWProcess : public AsyncOperationProcess {
public:
    using Generator = Callback<std::shared_ptr<Download>()>;

    WWWProcess(Generator generateWWW, std::shared_ptr<ErrorHandler> errorHandler)
        : generateWWW_(std::move(generateWWW)), errorHandler_(std::move(errorHandler)) {}

    /// None while it waits for a retry.
    const std::shared_ptr<Download>& WWW() const { return www_; }

    void Start() override { www_ = generateWWW_(); }
    bool Done() override;
    float Progress() const override;
    std::string logName() const override;

private:
    std::shared_ptr<Download> www_;
    int errorCount_ = 0;
    Generator generateWWW_;
    std::shared_ptr<ErrorHandler> errorHandler_;
};

/// Waits for the expansion files, and reports what keeps them away.
class OBBProcess : public Process {
public:
    explicit OBBProcess(AssetBundleManager& manager);

    bool onFinishIsCalled() const { return onFinishIsCalled_; }

    bool Done() override;
    float Progress() const override;
    void FireOnFinish() override;

private:
    void handleError(ErrorType type);

    Ref<AssetBundleManager> manager_;
    bool onFinishIsCalled_ = false;
    bool waitingForError_ = false;
    int errorCount_ = 0;
};

/// Answers a request's progress callback. It follows no processes, so all it ever tells is 1.
class ProgressTracker {
public:
    explicit ProgressTracker(Callback<void(float)> update) : update_(std::move(update)) {}

    bool done() const {
        update_(1.0f);
        return true;
    }

private:
    Callback<void(float)> update_;
};

}  // namespace Loading

}  // namespace quillon::Norvak
