#include "engine/runtime/device.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/preferences.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::device {

namespace {

bool isId(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == text.npos;
}

/// A second copy of the id. Records such as the mid-level save are filed under it, so that
/// damaged preferences must not make this a new device.
std::filesystem::path spareFile() {
    return files::dataDir() / "device-id";
}

struct Spare {
    std::string kept;
};

}  // namespace

std::string id() {
    const std::string key = "deviceId";
    std::string kept = preferences::getString(key);
    if (!isId(kept)) {
        kept = files::read(spareFile()).value_or("");
        if (!isId(kept)) {
            // Not the game's random source: two runs with one seed are still two devices.
            std::random_device entropy;
            kept =
                fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
        }
        preferences::setString(key, kept);
    }
    if (std::string& spare = shared<Spare>().kept; spare != kept) {
        guarded(nullptr, [&] {
            if (files::read(spareFile()) != kept) {
                files::writeAtomically(spareFile(), kept);
            }
            spare = kept;
        });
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
