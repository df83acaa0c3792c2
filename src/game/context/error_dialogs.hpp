#pragma once

#include "platform/assets/download_errors.hpp"
#include "platform/storage/data_list_base.hpp"

namespace quillon {

/// Tells the player that saving failed, and offers to try again if `retry` is given.
void displayPredefinedError(Norvak::Storage::DataList::ErrorType type, Callback<> retry);

/// Tells the player that the game cannot save in `folder`, its data folder, and plays on; or, where
/// the folder there is no longer the one that the game started on, that it saves nothing there.
void displaySaveFailure(const std::filesystem::path& folder, bool folderReplaced);
/// Tells the player, in one line, that what could not be saved is saved now. Either of these two
/// takes the place of the other where the player has not answered it yet.
void displaySavedAgain();

/// Asks the player for the storage permission when a download lacks it, and leaves every other
/// failure to the bundle manager's own handler.
class AssetBundleErrorHandler : public Norvak::Loading::ErrorHandler {
public:
    void addError(const Norvak::Loading::ErrorInfo& info) override;
    const std::vector<Norvak::Loading::ErrorInfo>& currentErrors() const override;
};

}  // namespace quillon
