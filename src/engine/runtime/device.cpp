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

/// Hex digits, as `newId` has always made them: any other text is a damaged id.
constexpr std::size_t idLength = 32;

bool isId(std::string_view text) {
    return text.size() == idLength && text.find_first_not_of("0123456789abcdef") == text.npos;
}

std::filesystem::path preferencesFile() {
    return files::dataDir() / "preferences.json";
}

/// A second copy of the id. Records such as the mid-level save are filed under it, so that
/// damaged preferences must not make this a new device.
std::filesystem::path spareFile() {
    return files::dataDir() / "device-id";
}

/// A spare file that holds more is damaged. An id takes 32.
constexpr std::size_t spareCeiling = 4096;

/// What the spare file holds.
struct SpareReading {
    /// The id, should the file be there and hold one.
    std::optional<std::string> id;
    /// It is there, but cannot be read, or is another file of the game's: it may hold the id
    /// still, or another's bytes, and must not be written over.
    bool unreadable = false;
};

SpareReading readSpare() {
    const files::Reading reading = files::readDataFile(spareFile(), spareCeiling);
    if (files::nameUnreadable(spareFile(), reading, ", and is left as it is")) {
        return {.unreadable = true};
    }
    if (reading.oversized) {
        log::warning("{} is damaged: it holds {} bytes, and a device's id no more than {}",
                     spareFile().string(), *reading.oversized, spareCeiling);
    } else if (reading.bytes && !isId(*reading.bytes)) {
        log::warning("{} is damaged: it holds no device's id", spareFile().string());
        return {};
    }
    return {.id = reading.bytes};
}

std::string newId() {
    // Not the game's random source: two runs with one seed are still two devices.
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

struct Spare {
    std::string kept;
};

}  // namespace

std::string id() {
    const std::string key = "deviceId";
    std::string kept = preferences::getString(key);
    std::string& confirmed = shared<Spare>().kept;
    if (isId(kept) && kept == confirmed) {
        return kept;
    }
    const SpareReading spare = readSpare();
    bool mayWriteSpare = !spare.unreadable;
    if (!isId(kept)) {
        if (!kept.empty()) {
            log::warning("{} holds no device's id, but \"{}\": it is not used",
                         preferencesFile().string(), kept.substr(0, 2 * idLength));
        }
        kept = spare.id ? *spare.id : newId();
        preferences::setString(key, kept);
    } else if (spare.id && *spare.id != kept) {
        // One of the two was damaged into another id, and which cannot be told: the other is kept
        // for whoever looks, as records may be filed under it.
        std::error_code whyNot;
        const std::optional<std::filesystem::path> aside = files::keepAside(spareFile(), whyNot);
        log::warning("{} holds the device id {}, and {} another, {}: the first is this device's{}",
                     preferencesFile().string(), kept, spareFile().string(), *spare.id,
                     aside ? ", and the other is kept aside as " + aside->filename().string()
                           : ", and the other cannot be kept aside (" + whyNot.message() +
                                 "), and is not written over");
        mayWriteSpare = aside.has_value();
    }
    guarded(nullptr, [&] {
        if (spare.id != kept && mayWriteSpare &&
            !files::withholdsWrite(spareFile(), "a change to the device's id")) {
            files::writeAtomically(spareFile(), kept);
        }
        confirmed = kept;
    });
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
