/*
 * Asks the player to rate the game and remembers a final answer in the global preferences, so that
 * the question is not asked again. `showRatingPopup` decides whether to ask and handles the
 * choice; agreeing opens the store page built from a stored address format.
 */
#include "game/social/app_rating.hpp"

#include "engine/net/web_request.hpp"
#include "engine/runtime/preferences.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "menus/popup.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/storage/user_preferences.hpp"
#include "tools/test_robot.hpp"

namespace quillon::KXAppRatingHandler {

namespace {

using Answer = KXUserPreferences::RateAppPreference;

// The values are the positions of the buttons passed to `showDialog`, so the two orders must
// change together.
enum Option { yes, notNow, no };

// The format is known only at run time, so `fmt::runtime` is needed and a malformed one throws
// here instead of failing to compile.
std::string fillIn(const std::string& format, const std::string& value) {
    return fmt::format(fmt::runtime(format), value);
}

// Reads the global preferences, changes one field and sets them back, which leaves the other
// settings as they were.
void remember(Answer answer) {
    KXUserPreferences& preferences = *KXLevelContext::Shared()->userPreferences;
    const auto global = preferences.globalPrefereces();
    global->rateAppPreference = answer;
    preferences.setGlobalPrefereces(global);
}

void openStorePage() {
    if (engine::preferences::has(storePageSetting)) {
        const std::string& bundleId = KXGameValues::Shared()->integrationsStoreAppBundleId;
        NorvakPlugin::OpenAddress(
            fillIn(engine::preferences::getString(storePageSetting), engine::escapeUrl(bundleId)));
    } else {
        engine::log::info("no store page is set");
    }
}

/// Puts the product's name in place of {0}.
std::string constructRating(const std::string& format) {
    return fillIn(format, engine::launchOptions().productName);
}

void showRatingPopup(Callback<> onYes) {
    const auto global = KXLevelContext::Shared()->userPreferences->globalPrefereces();
    if (global->rateAppPreference != Answer::NotChoosen) {
        return;
    }
    // The question stops the game's clock, and the robot, which cannot answer, with it.
    if (engine::findComponent<KXTestRobot>()) {
        engine::log::info("no rating question while the test robot plays");
        return;
    }
    // Captures `onYes` by value, so the callback stays valid if the answer comes after this
    // function has returned. Choosing `notNow` stores nothing, and the question can come up again.
    const auto chosen = [onYes](int option) {
        if (option == yes) {
            onYes();
            remember(Answer::AppIsRated);
        } else if (option == no) {
            remember(Answer::DontShowWarningAgain);
        }
    };
    KXPopup::showDialog(constructRating(localized("app_rating/body")),
                        {constructRating(localized("app_rating/yes")),
                         localized("app_rating/not_now"), localized("app_rating/no")},
                        chosen, true);
}

}  // namespace

void ShowRatingReminder() {
    showRatingPopup([] { openStorePage(); });
}

}  // namespace quillon::KXAppRatingHandler
