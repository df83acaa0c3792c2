#include "platform/native/system_language.hpp"

#include <algorithm>
#include <array>

#include "engine/runtime/device.hpp"

namespace quillon {

SystemLanguage languageOfCode(std::string_view code) {
    // In the order of the enumeration.
    static constexpr std::array<std::string_view, 40> codes = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
        "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
        "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};
    const auto found = std::ranges::find(codes, code);
    return found == codes.end() ? SystemLanguage::Unknown
                                : static_cast<SystemLanguage>(found - codes.begin());
}

SystemLanguage deviceLanguage() {
    return languageOfCode(engine::device::languageCode());
}

}  // namespace quillon
