#pragma once

#include <atomic>

#include "foundation/core.hpp"

namespace quillon::Norvak {

/// Which expansion files this build needs.
class OBBData : public engine::Asset {
public:
    int mainVersion = 0;
    int patchVersion = 0;
    std::string pathPrefix;  ///< Stands before every name in them.

    static void describe(engine::TypeBuilder<OBBData>& type);
};

enum class ExpansionState {
    Idle = -1,
    Success,
    InternetError,
    NoStorage,
    Downloading,
    ObbFilePermissionError,
    PermissionError,
};

/// Fetches and keeps the expansion files. Its listeners may be called on any thread.
class ExpansionService {
public:
    virtual ~ExpansionService() = default;

    virtual void addListener(Callback<void(ExpansionState)> listener) = 0;
    /// Starts, or starts again, the check and the download.
    virtual void initialize() = 0;
    virtual bool isReady() = 0;
    virtual float getDownloadProgress() = 0;
    virtual std::string getObbPath() = 0;
    /// Empty when there is no patch.
    virtual std::string getPatchPath() = 0;

    virtual void requestPermission(Callback<void(bool)> listener) = 0;
    virtual bool shouldSowPermissionRationale() = 0;
    virtual bool checkSelfPermission() = 0;
    virtual void openPermissionSettings() = 0;
};

/// The game's way to the expansion files. It makes itself; do not place one.
///
/// By default they are the zip files "Expansion/main.N.zip" and "Expansion/patch.N.zip" of the data
/// folder, with N the version.
class OBBDownloader : public engine::Component {
public:
    using State = ExpansionState;

    /// Takes the place of the local files.
    static void setService(std::shared_ptr<ExpansionService> service);

    static bool IsReady();
    static float DownloadProgress();
    static std::string obbPath();
    static std::string patchPath();
    static State currentState();
    static void Retry();
    static std::string ModifyPath(const std::string& path);

    /// Answers in a later frame.
    static void RequestPermission(Callback<void(bool)> result);
    static bool ShouldShowPermissionRationale();
    static bool CheckSelfPermission();
    static void OpenPermissionSettings();

    void TriggerDownload();

private:
    static OBBDownloader& instance();

    void whenStarted() override;
    void connect(std::shared_ptr<ExpansionService> service);

    Ref<OBBData> data_;
    std::shared_ptr<ExpansionService> service_;
    std::shared_ptr<std::atomic<State>> state_;
};

}  // namespace quillon::Norvak
