#include <ranges>
#include <regex>

#include "engine/audio/bank.hpp"
#include "game/localization/localization_strings.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

/// What the banks answer to: the names of their events, and the values that their switches and
/// states choose a sound by.
struct BankNames {
    Names events;
    std::set<engine::audio::Id> cases;
};

BankNames bankNames(const Folders& folders) {
    BankNames names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.content)) {
        if (entry.path().extension() != ".bank") {
            continue;
        }
        engine::guarded(nullptr, [&] {
            const engine::Node bank = engine::Node::parse(readFile(entry.path()), entry.path());
            for (const auto& [id, event] : engine::audio::Bank::parse(bank).events) {
                names.events.insert(event.name);
                for (const auto& action : event.actions) {
                    if (const auto* play = std::get_if<engine::audio::PlayAction>(&action)) {
                        std::ranges::copy(play->cases | std::views::keys,
                                          std::inserter(names.cases, names.cases.end()));
                    }
                }
            }
        });
    }
    return names;
}

/// A ground kind, as a file of its own or written out where it is used. Footsteps choose their
/// sound by its exact name, and fall to the default on one that no bank has a case for.
void checkGroundKinds(const ContentFile& file, const BankNames& banks) {
    file.forEachMap([&](const engine::Node& map) {
        const engine::Node* type = map.find("type");
        const engine::Node* kind = map.find("kind");
        if (type && type->isScalar() && type->text() == "TM2GroundType" && kind &&
            kind->isScalar() && !banks.cases.contains(engine::audio::Id(kind->text()))) {
            engine::log::error("{}: no switch of a bank has a case for the ground kind \"{}\"",
                               kind->where(), kind->text());
        }
    });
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
    const BankNames banks = bankNames(folders);
    const Names& events = banks.events;
    const Names keys = textKeys();
    for (const ContentFile& file : files) {
        checkGroundKinds(file, banks);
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
