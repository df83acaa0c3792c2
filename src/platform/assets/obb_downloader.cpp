/*
 * Gives static access to the expansion files through one shared component, which is made by the
 * first call that needs it. It starts with a service that looks for local zip files, and
 * setService can put another in its place. A service reports its state through a listener into a
 * shared atomic, which currentState reads, while readiness, progress and paths are asked of the
 * service directly.
 */
#include "platform/assets/obb_downloader.hpp"

#include "engine/runtime/files.hpp"
#include "platform/singleton.hpp"
#include "platform/storage/event_queue.hpp"

namespace quillon::Norvak {

namespace {

constexpr const char* dataPath = "obb_data";

/// Expansion files that somebody has put into the data folder. Missing ones count as a download
/// that has failed, so they are looked for again.
class LocalExpansionFiles : public ExpansionService {
public:
    // A patchVersion of 0 or less leaves the patch path empty, and then the main file alone
    // decides: versions 3 and 0 need just main.3.zip.
    LocalExpansionFiles(int mainVersion, int patchVersion)
        : main_(fileOf("main", mainVersion)),
          patch_(patchVersion > 0 ? fileOf("patch", patchVersion) : "") {}

    void addListener(Callback<void(ExpansionState)> listener) override {
        stateChanged_.add(listener);
    }

    void initialize() override {
        ready_ =
            std::filesystem::exists(main_) && (patch_.empty() || std::filesystem::exists(patch_));
        // Told last, so that a listener that asks isReady gets the new answer.
        stateChanged_(ready_ ? ExpansionState::Success : ExpansionState::InternetError);
    }

    bool isReady() override { return ready_; }
    float getDownloadProgress() override { return ready_ ? 1.0f : 0.0f; }
    std::string getObbPath() override { return main_; }
    std::string getPatchPath() override { return patch_; }

    // Our own data folder needs no permission.
    void requestPermission(Callback<void(bool)> listener) override { listener(true); }
    bool shouldSowPermissionRationale() override { return false; }
    bool checkSelfPermission() override { return true; }
    void openPermissionSettings() override {}

private:
    static std::string fileOf(std::string_view kind, int version) {
        return std::filesystem::absolute(engine::files::dataDir()) / "Expansion" /
               fmt::format("{}.{}.zip", kind, version);
    }

    std::string main_;
    std::string patch_;
    Event<ExpansionState> stateChanged_;
    bool ready_ = false;
};

}  // namespace

void OBBData::describe(engine::TypeBuilder<OBBData>& type) {
    type.field("mainVersion", &OBBData::mainVersion)
        .field("patchVersion", &OBBData::patchVersion)
        .field("pathPrefix", &OBBData::pathPrefix);
}
ENGINE_REGISTER(OBBData);
ENGINE_REGISTER(OBBDownloader);

OBBDownloader& OBBDownloader::instance() {
    if (!sharedRef<OBBDownloader>()) {
        const Ref<OBBData> data = engine::load<OBBData>(dataPath);
        const auto files =
            std::make_shared<LocalExpansionFiles>(data->mainVersion, data->patchVersion);
        const Ref<OBBDownloader> made = createShared<OBBDownloader>("OBB Downloader");
        made->data_ = data;
        // Must come before whenStarted, which throws while there is no service, as on a component
        // placed by hand.
        made->connect(files);
    }
    return *sharedRef<OBBDownloader>();
}

void OBBDownloader::connect(std::shared_ptr<ExpansionService> service) {
    service_ = std::move(service);
    // A new atomic for each service, so a late report from a replaced one does not touch the
    // current state. The listener shares its ownership and needs no living component. Success
    // stands here until the first report, so it does not mean that the files are ready; IsReady
    // tells that.
    state_ = std::make_shared<std::atomic<State>>(State::Success);
    service_->addListener([state = state_](State changed) { *state = changed; });
    // The listener must be in place by now, as the local service reports from within initialize.
    TriggerDownload();
}

void OBBDownloader::whenStarted() {
    if (!service_) {
        throw std::logic_error("OBBDownloader is to be used only through its static operations");
    }
}

void OBBDownloader::setService(std::shared_ptr<ExpansionService> service) {
    instance().connect(std::move(service));
}

void OBBDownloader::TriggerDownload() {
    service_->initialize();
}

bool OBBDownloader::IsReady() {
    return instance().service_->isReady();
}

float OBBDownloader::DownloadProgress() {
    return instance().service_->getDownloadProgress();
}

std::string OBBDownloader::obbPath() {
    return instance().service_->getObbPath();
}

std::string OBBDownloader::patchPath() {
    return instance().service_->getPatchPath();
}

OBBDownloader::State OBBDownloader::currentState() {
    return *instance().state_;
}

void OBBDownloader::Retry() {
    instance().TriggerDownload();
}

std::string OBBDownloader::ModifyPath(const std::string& path) {
    // Joined without a separator: a prefix of "a/" turns "b" into "a/b", while "a" turns it into
    // "ab".
    return instance().data_->pathPrefix + path;
}

void OBBDownloader::RequestPermission(Callback<void(bool)> result) {
    instance().service_->requestPermission(Threading::onMainThread(std::move(result)));
}

bool OBBDownloader::ShouldShowPermissionRationale() {
    return instance().service_->shouldSowPermissionRationale();
}

bool OBBDownloader::CheckSelfPermission() {
    return instance().service_->checkSelfPermission();
}

void OBBDownloader::OpenPermissionSettings() {
    instance().service_->openPermissionSettings();
}

}  // namespace quillon::Norvak
