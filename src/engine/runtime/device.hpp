#pragma once

#include <string>

namespace engine::device {

/// Made at random once and kept with the preferences, and in a file of its own should they be
/// damaged. Safe as a file name.
std::string id();
/// The host's name.
std::string name();
std::string model();
/// The two-letter code of the user's language, from the locale; "en" when it names none.
std::string languageCode();

}  // namespace engine::device
