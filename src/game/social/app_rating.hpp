#pragma once

#include "foundation/core.hpp"

/// Asks the player to rate the game, until they have answered yes or no.
namespace quillon::KXAppRatingHandler {

/// The preference that holds the address of the store's page, with {0} for the bundle id.
inline constexpr const char* storePageSetting = "store page";

void ShowRatingReminder();
void KX_showRatingReminder();
void showRatingPopup(Callback<> onYes);
/// Puts the product's name in place of {0}.
std::string constructRating(const std::string& format);

}  // namespace quillon::KXAppRatingHandler
