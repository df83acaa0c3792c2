#include "engine/runtime/preferences.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <set>

#include "engine/data/json_text.hpp"
#include "engine/data/utf8.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::preferences {

namespace {

/// The settings that the text holds, or an exception naming what keeps it from holding them.
nlohmann::json settingsOf(const std::string& text) {
    refuseMisreadJson(text);
    nlohmann::json values = nlohmann::json::parse(text);
    if (!values.is_object()) {
        throw std::runtime_error(
            fmt::format("it holds a JSON {}, not an object", values.type_name()));
    }
    return values;
}

/// The settings themselves. A damaged file is kept aside, where the first change would write over
/// it; one that cannot be read, or is another file of the game's, is left alone.
struct Store {
    Store() {
        const files::Reading reading = files::readDataFile(file, fileCeiling);
        if (files::nameUnreadable(file, reading,
                                  ": the preferences start afresh, and are not saved while the "
                                  "game runs, so that it is not written over")) {
            unreadable = true;
        } else if (reading.oversized) {
            log::warning(
                "{} is damaged, and is started afresh: it holds {} bytes, and preferences take no "
                "more than {}",
                file.string(), *reading.oversized, fileCeiling);
            refuse();
        } else if (reading.bytes) {
            try {
                values = settingsOf(*reading.bytes);
            } catch (const std::exception& failure) {
                log::warning("{} is damaged, and is started afresh: {}", file.string(),
                             failure.what());
                refuse();
            }
        }
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    /// As the runtime ends in good order: a write that was refused gets one more go.
    ~Store() { writeOwed(); }

    /// Keeps a damaged file from the next save, which would write over it.
    void refuse() {
        if (std::error_code whyNot; !files::keepAside(file, whyNot)) {
            log::warning(
                "{} cannot be kept aside ({}): it stays where it is, and is not written over while "
                "the game runs",
                file.string(), whyNot.message());
            unreadable = true;
        }
    }

    /// False when the settings would be more than the next start reads, and are not saved.
    bool save() {
        if (unreadable) {
            return true;
        }
        const std::string text =
            values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > fileCeiling) {
            log::warning("{} would hold {} bytes, and preferences take no more than {}",
                         file.string(), text.size(), fileCeiling);
            return false;
        }
        if (files::withholdsWrite(file, "a change to the preferences")) {
            unreadable = true;
            owed.reset();
            return true;
        }
        // Each save writes all of the settings, so the next one writes again what this one could
        // not, and the quit does, should none come.
        owed = text;
        guarded(nullptr, [&] {
            files::writeAtomically(file, text);
            owed.reset();
        });
        return true;
    }

    /// On the main thread, as every write of the file is, so that none older lands over it.
    void writeOwed() {
        if (!owed) {
            return;
        }
        // The file may have become another's since the write was refused.
        if (files::withholdsWrite(file, "a change to the preferences")) {
            unreadable = true;
            owed.reset();
            return;
        }
        try {
            files::writeAtomically(file, *owed);
            log::info("{} is written, now that its folder takes it again", file.string());
        } catch (const std::exception&) {
            log::error("cannot write {} as the game ends: the change to it is lost", file.string());
        }
        owed.reset();
    }

    void set(const std::string& key, nlohmann::json value) {
        // The file holds UTF-8 only: other text would be saved changed, and read back so.
        const auto isUtf8 = [](const std::string& text) {
            return firstNonUtf8(text) == std::string::npos;
        };
        if (!isUtf8(key) || (value.is_string() && !isUtf8(value.get_ref<const std::string&>()))) {
            log::warning("the setting \"{}\" is not set to {}, as it is not UTF-8", key,
                         value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return;
        }
        if (values[key] == value) {
            return;
        }
        nlohmann::json before = std::exchange(values[key], std::move(value));
        if (!save()) {
            log::warning("the setting \"{}\" is not changed", key);
            before.is_null() ? void(values.erase(key)) : void(values[key] = std::move(before));
        }
    }

    /// The setting, where it is of the kind asked for; a setting of another kind, as a damaged or
    /// edited file holds, is named once and not used, so that the fallback is never taken for it
    /// silently.
    template <class Value>
    std::optional<Value> take(const std::string& key, std::string_view kind) {
        const auto found = values.find(key);
        if (found == values.end()) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<Value, int>) {
            if (found->is_number_integer() && isInt(*found)) {
                return found->get<int>();
            }
        } else if (found->is_string()) {
            return found->get<std::string>();
        }
        if (misread.insert(key).second) {
            log::warning("{}: the setting \"{}\" is {}, not {}: it is not used", file.string(), key,
                         found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         kind);
        }
        return std::nullopt;
    }

    static bool isInt(const nlohmann::json& value) {
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        }
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() &&
               number <= std::numeric_limits<int>::max();
    }

    std::filesystem::path file = files::dataDir() / "preferences.json";
    nlohmann::json values = nlohmann::json::object();
    bool unreadable = false;
    /// What the last save could not write, as the system refused it.
    std::optional<std::string> owed;
    /// Settings of another kind than asked for, which have been named.
    std::set<std::string> misread;
};

}  // namespace

bool has(const std::string& key) {
    return shared<Store>().values.contains(key);
}

int getInt(const std::string& key, int fallback) {
    return shared<Store>().take<int>(key, "a whole number of 32 bits").value_or(fallback);
}

std::string getString(const std::string& key, const std::string& fallback) {
    return shared<Store>().take<std::string>(key, "a text").value_or(fallback);
}

void setInt(const std::string& key, int value) {
    shared<Store>().set(key, value);
}

void setString(const std::string& key, const std::string& value) {
    shared<Store>().set(key, value);
}

void remove(const std::string& key) {
    if (shared<Store>().values.erase(key) > 0) {
        shared<Store>().save();
    }
}

}  // namespace engine::preferences
