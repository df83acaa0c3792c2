/*
 * Shows how far the first asset group has downloaded, and fades itself out once that is done.
 * gettingVisible decides whether to appear at all; after that eachFrame polls the progress, and
 * refreshVisuals picks the text and fills the bar. Reaching 100 sets ending_ and endTime_ once,
 * and from then on eachFrame measures the display and fade times. All times are unscaled, so a
 * slowed or stopped game clock does not hold them up.
 */
#include "hud/level_select/download_notifier.hpp"

#include "engine/net/web_request.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"

namespace quillon {

namespace {

// ErrorStatus compares the status only with 0, so it tells this from no network and nothing finer.
constexpr int reachableByLocalNetwork = 2;

Ref<Norvak::AssetBundleGroup> firstGroup() {
    return KXGameValues::Shared()->networkPreDownloadOrder.firstGroup;
}

}  // namespace

int KXPredownloadHud::DefaultReachabilityChecker::currentStatus() const {
    return engine::isNetworkReachable() ? reachableByLocalNetwork : 0;
}

void KXPredownloadHud::gettingVisible() {
    // Needed before refreshPercentage, whose choice of text may ask the checker for its status.
    // One set beforehand is kept.
    if (!reachabilityChecker) {
        reachabilityChecker = std::make_unique<DefaultReachabilityChecker>();
    }
    ending_ = false;
    refreshPercentage();

    // A group that is already complete hides the object at once, without the completed message.
    const bool downloading = firstGroup() && lastPercentage_ != complete;
    object().setActive(downloading);
    if (downloading) {
        setNotifierStatus(true);
        refreshVisuals();
    }
}

KXPredownloadHud::errorStatus KXPredownloadHud::ErrorStatus() const {
    using Norvak::Loading::ErrorType;
    bool connectionFailed = false;
    for (const auto& error : Norvak::AssetBundleManager::Shared()->currentErrors()) {
        // Lack of space wins over a connection problem and ends the search.
        if (error.errorType == ErrorType::LowSpace) {
            return errorStatus::lowSpace;
        }
        connectionFailed = error.errorType != ErrorType::FilePermissionError;
    }
    return connectionFailed || reachabilityChecker->currentStatus() == 0 ? errorStatus::internet
                                                                         : errorStatus::none;
}

void KXPredownloadHud::eachFrame() {
    refreshPercentage();
    // Negative while the completed text is still due. With the default 5 and 0.3 seconds, 5.15
    // seconds after the end gives 0.15 and an alpha of about 0.5.
    const float fading = engine::time::unscaledNow() - endTime_ - completedDisplayTime;
    if (!ending_ || fading < 0.0f) {
        return;
    }
    if (fading < completedFadeTime) {
        group->alpha = 1.0f - fading / completedFadeTime;
    } else {
        object().setActive(false);
    }
}

void KXPredownloadHud::setNotifierStatus(bool running) {
    // Acts only on a change, so starts and stops stay paired and a repeated call, or a stop before
    // any start, does nothing.
    if (std::exchange(notifierStatus_, running) != running) {
        running ? reachabilityChecker->startNotifier() : reachabilityChecker->stopNotifier();
    }
}

void KXPredownloadHud::refreshPercentage() {
    const Ref<Norvak::AssetBundleGroup> download = firstGroup();
    if (!download) {
        return;
    }
    // Rounded down, so 0.995 gives 99 and the completed text waits for the full download.
    const int percentage = engine::floorToInt(download->Progress() * complete);
    const float now = engine::time::unscaledNow();
    // The timed refresh matters when the number stands still: it lets an error text appear or go
    // away.
    if (percentage != lastPercentage_ || now - lastUpdateTime_ > maxUpdatePeriod) {
        lastPercentage_ = percentage;
        refreshVisuals();
        lastUpdateTime_ = now;
    }
}

void KXPredownloadHud::refreshVisuals() {
    percentageText(localized(textKey()));
    // Later refreshes at 100 find ending_ set, so they do not restart the fade's clock.
    if (lastPercentage_ == complete && !std::exchange(ending_, true)) {
        endTime_ = engine::time::unscaledNow();
        setNotifierStatus(false);
    }
    // The cast keeps this from being an integer division, which would give 0 for everything below
    // 100.
    bar->fillAmount = static_cast<float>(lastPercentage_) / complete;
    bar->sprite = barSprites.at(0);
}

const std::string& KXPredownloadHud::textKey() const {
    // Completion is tested first, so an error still listed cannot replace the completed text.
    if (lastPercentage_ == complete) {
        return downloadCompletedKey;
    }
    const errorStatus status = ErrorStatus();
    if (status == errorStatus::none) {
        return downloadedPercentageKey;
    }
    return status == errorStatus::lowSpace ? notEoughSpace : noInternetKey;
}

void KXPredownloadHud::describe(engine::TypeBuilder<KXPredownloadHud>& type) {
    using Self = KXPredownloadHud;
    type.field("group", &Self::group)
        .field("percentageText", &Self::percentageText)
        .field("barSprites", &Self::barSprites)
        .field("bar", &Self::bar)
        .field("maxUpdatePeriod", &Self::maxUpdatePeriod)
        .field("completedDisplayTime", &Self::completedDisplayTime)
        .field("completedFadeTime", &Self::completedFadeTime)
        .field("downloadedPercentageKey", &Self::downloadedPercentageKey)
        .field("downloadCompletedKey", &Self::downloadCompletedKey)
        .field("noInternetKey", &Self::noInternetKey)
        .field("notEoughSpace", &Self::notEoughSpace);
}
ENGINE_REGISTER(KXPredownloadHud);

}  // namespace quillon
