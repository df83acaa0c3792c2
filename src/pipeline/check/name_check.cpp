#include <regex>

#include "engine/audio/bank.hpp"
#include "game/localization/localization_strings.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

Names soundEvents(const Folders& folders) {
    Names events;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.content)) {
        if (entry.path().extension() != ".bank") {
            continue;
        }
        engine::guarded(nullptr, [&] {
            const engine::Node bank = engine::Node::parse(readFile(entry.path()), entry.path());
            for (const auto& [id, event] : engine::audio::Bank::parse(bank).events) {
                events.insert(event.name);
            }
        });
    }
    return events;
}

bool anyStartsWith(const Names& names, std::string_view prefix) {
    const auto next = names.lower_bound(prefix);
    return next != names.end() && next->starts_with(prefix);
}

/// It is of a family that has keys, as "menu/...", but is neither a key nor the start of one.
bool isMissingText(const std::string& text, const Names& keys) {
    const std::size_t slash = text.find('/');
    return slash != std::string::npos && text.find_first_of(":{") == std::string::npos &&
           anyStartsWith(keys, text.substr(0, slash + 1)) && !keys.contains(text) &&
           !anyStartsWith(keys, text.ends_with('/') ? text : text + '/');
}

/// Only sound events are written as "Family_Name".
bool isMissingEvent(const std::string& text, const Names& events) {
    static const std::regex eventName(
        "(?=.*[a-z])[A-Z][A-Za-z]*(_[A-Z0-9][A-Za-z0-9]*)+");  // Not A_FLAG.
    return text.find('_') != std::string::npos && std::regex_match(text, eventName) &&
           !events.contains(text);
}

}  // namespace

Names textKeys() {
    const auto table = engine::load<NVLocalizationStrings>(NVLocalizationStrings::RESOURCE_PATH);
    return table ? Names(table->keys.begin(), table->keys.end()) : Names();
}

void checkNames(const std::vector<ContentFile>& files, const Folders& folders) {
    const Names events = soundEvents(folders);
    const Names keys = textKeys();
    for (const ContentFile& file : files) {
        file.forEachValue([&](const engine::Node& value) {
            if (isMissingText(value.text(), keys)) {
                engine::log::error("{}: there is no text \"{}\"", value.where(), value.text());
            } else if (isMissingEvent(value.text(), events)) {
                engine::log::error("{}: no bank has the event \"{}\"", value.where(), value.text());
            }
        });
    }
}

}  // namespace quillon::pipeline
