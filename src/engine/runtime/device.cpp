#include "engine/runtime/device.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/runtime/preferences.hpp"

namespace engine::device {

std::string id() {
    const std::string key = "deviceId";
    std::string kept = preferences::getString(key);
    if (kept.empty() || kept.find_first_not_of("0123456789abcdef") != kept.npos) {
        // Not the game's random source: two runs with one seed are still two devices.
        std::random_device entropy;
        kept = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
        preferences::setString(key, kept);
    }
    return kept;
}

std::string name() {
    char host[256] = {};
    return ::gethostname(host, sizeof host - 1) == 0 ? host : "unknown";
}

std::string model() {
    return "Linux desktop";
}

std::string languageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            const std::string_view locale = value;
            const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
            return std::string(code.size() == 2 ? code : "en");
        }
    }
    return "en";
}

}  // namespace engine::device
