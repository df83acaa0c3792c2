#include "platform/native/system_language.hpp"

#include <algorithm>
#include <array>

#include "engine/runtime/device.hpp"

namespace quillon {

SystemLanguage languageOfCode(std::string_view code) {
    // In the order of the enumeration, up to the last language that has a code of its own.
    static constexpr auto codes = std::to_array<std::string_view>(
        {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
         "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
         "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"});
    static_assert(codes.size() == static_cast<std::size_t>(SystemLanguage::Vietnamese) + 1);
    const auto found = std::ranges::find(codes, code);
    return found == codes.end() ? SystemLanguage::Unknown
                                : static_cast<SystemLanguage>(found - codes.begin());
}

SystemLanguage deviceLanguage() {
    return languageOfCode(engine::device::languageCode());
}

}  // namespace quillon
