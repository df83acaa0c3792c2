#include "game/context/error_dialogs.hpp"

#include "menus/popup.hpp"
#include "platform/assets/obb_downloader.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

/// A system that refuses the storage permission until the player has been to its settings.
struct ReluctantSystem : Norvak::ExpansionService {
    bool explains = false;
    int settingsVisits = 0;

    void addListener(Callback<void(Norvak::ExpansionState)>) override {}
    void initialize() override {}
    bool isReady() override { return false; }
    float getDownloadProgress() override { return 0; }
    std::string getObbPath() override { return {}; }
    std::string getPatchPath() override { return {}; }

    // Refuses at once, within the call, whereas checkSelfPermission grants as soon as the settings
    // were opened once.
    void requestPermission(Callback<void(bool)> listener) override { listener(false); }
    bool shouldSowPermissionRationale() override { return explains; }
    bool checkSelfPermission() override { return settingsVisits > 0; }
    void openPermissionSettings() override { ++settingsVisits; }
};

class ErrorDialogsTest : public GameTest {
protected:
    // The time before the key lets the popup open, and the time after it lets a following one
    // appear. A failed assertion leaves only this helper, not the test.
    void confirm() {
        run(1.0f);
        ASSERT_TRUE(KXPopup::isVisible());
        tap(engine::input::Key::Enter);
        run(1.0f);
    }

    int retries = 0;
    const Callback<> retry = [this] { ++retries; };
};

TEST_F(ErrorDialogsTest, OffersToRetryAfterAStorageError) {
    playLevel();
    displayPredefinedError(Norvak::Storage::DataList::ErrorType::Cloud, retry);
    confirm();
    EXPECT_EQ(retries, 1);
}

TEST_F(ErrorDialogsTest, ARefusedPermissionIsExplainedOrSendsThePlayerToTheSettings) {
    playLevel();
    const auto system = std::make_shared<ReluctantSystem>();
    Norvak::OBBDownloader::setService(system);
    const Norvak::Loading::ErrorInfo refusal{
        .errorType = Norvak::Loading::ErrorType::FilePermissionError, .retry = retry};

    system->explains = true;
    AssetBundleErrorHandler().addError(refusal);
    confirm();
    EXPECT_EQ(retries, 1);

    system->explains = false;
    AssetBundleErrorHandler().addError(refusal);
    // This confirmation opens the settings without a retry, so the count stays at 1; the next
    // popup's confirmation raises it to 2.
    confirm();
    EXPECT_EQ(system->settingsVisits, 1);
    EXPECT_EQ(retries, 1);
    confirm();
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(KXPopup::isVisible());
}

}  // namespace
}  // namespace quillon
