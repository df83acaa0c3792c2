#pragma once

/// Asks the player to rate the game, until they have answered yes or no.
namespace quillon::KXAppRatingHandler {

/// The preference that holds the address of the store's page, with {0} for the bundle id.
inline constexpr const char* storePageSetting = "store page";

/// Asks, unless the player has answered yes or no before, or the test robot plays. Yes opens the
/// store's page.
void ShowRatingReminder();

}  // namespace quillon::KXAppRatingHandler
