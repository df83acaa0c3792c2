#include "game/context/error_dialogs.hpp"

#include "game/localization/localization_strings.hpp"
#include "menus/popup.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/obb_downloader.hpp"

namespace quillon {
namespace {

using Norvak::OBBDownloader;
using StorageError = Norvak::Storage::DataList::ErrorType;

constexpr const char* okKey = "menu/common/OK";
constexpr const char* permissionKey = "menu/download/filePermissionError";

std::string messageFor(StorageError type) {
    switch (type) {
        case StorageError::Cloud:
            return localized("error/cloud_error");
        case StorageError::Internet:
            return localized("error/internet_error");
    }
    return "Unknown Error";
}

/// The dialog stays until the permission has been granted in the system's settings.
void sendToPermissionSettings(const Callback<>& retry) {
    const auto session = std::make_shared<std::weak_ptr<KXPopup::DialogSession>>();
    const auto answered = [session, retry] {
        const std::shared_ptr<KXPopup::DialogSession> dialog = session->lock();
        if (OBBDownloader::CheckSelfPermission()) {
            retry();
            dialog->CloseDialog();
        } else {
            OBBDownloader::OpenPermissionSettings();
            dialog->makeButtonsInteractable();
        }
    };
    *session = KXPopup::showDialog(
        localized(permissionKey) + "\n" + localized("menu/download/filePermissionSettingsError"),
        {localized(okKey)}, answered, false);
}

/// The last notice of whether the game saves.
struct SaveNotice {
    std::shared_ptr<KXPopup::DialogSession> dialog;
};

/// Where the player has not answered the last notice yet, it no longer holds: this one takes its
/// place, so that the game never stands still on a warning once all is written, nor on the word
/// that all is written while a save fails.
void showSaveNotice(std::string message) {
    std::shared_ptr<KXPopup::DialogSession>& last = engine::shared<SaveNotice>().dialog;
    if (last) {
        KXPopup::popup()->withdraw(*last);
    }
    last = KXPopup::showDialog(std::move(message), {localized(okKey)}, {}, true);
}

Norvak::Loading::ErrorHandler& defaultHandler() {
    return Norvak::AssetBundleManager::Shared()->DefaultErrorHandler();
}

}  // namespace

void displayPredefinedError(StorageError type, Callback<> retry) {
    KXPopup::showDialog(messageFor(type), {localized(retry ? "error/retry" : okKey)}, retry, true);
}

void displaySaveFailure(const std::filesystem::path& folder, bool folderReplaced) {
    const char* key = folderReplaced ? "error/data_folder_replaced" : "error/save_failed";
    showSaveNotice(fmt::format(fmt::runtime(localized(key)), folder.string()));
}

void displaySavedAgain() {
    showSaveNotice(localized("error/saved_again"));
}

void AssetBundleErrorHandler::addError(const Norvak::Loading::ErrorInfo& info) {
    if (info.errorType != Norvak::Loading::ErrorType::FilePermissionError) {
        defaultHandler().addError(info);
        return;
    }
    OBBDownloader::RequestPermission([retry = info.retry](bool granted) {
        if (granted) {
            retry();
        } else if (OBBDownloader::ShouldShowPermissionRationale()) {
            KXPopup::showDialog(localized(permissionKey), {localized(okKey)}, retry, true);
        } else {
            sendToPermissionSettings(retry);
        }
    });
}

const std::vector<Norvak::Loading::ErrorInfo>& AssetBundleErrorHandler::currentErrors() const {
    return defaultHandler().currentErrors();
}

}  // namespace quillon
