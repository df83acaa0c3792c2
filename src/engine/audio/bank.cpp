/*
 * Turns a document into a table of events keyed by the hash of their names, and lists the sounds
 * that the table can play. Bank::parse hands each entry to parseAction, which picks the type of
 * action by the key that is present and accepts only the keys of that type. The first mistake
 * throws, so a caller gets a whole bank or none.
 */
#include "engine/audio/bank.hpp"

#include <set>

#include "engine/data/codec.hpp"

namespace engine::audio {

namespace {

// An absent key leaves the field alone, so the defaults in the structs are also the defaults of
// the format: without "fullAt", a parameter stays at 100.
template <class T>
void readOptional(const Node& map, std::string_view key, T& field) {
    if (const Node* node = map.find(key)) {
        Reader().read(*node, field);
    }
}

// A lone name counts as a list of one, so pickSound can treat both forms alike.
std::vector<std::string> namesOf(const Node& node) {
    return node.isList() ? Reader().read<std::vector<std::string>>(node) : std::vector{node.text()};
}

PlayAction::Parameter parseParameter(const Node& node) {
    node.allowOnly({"name", "silentAt", "fullAt"});
    PlayAction::Parameter parameter{node.at("name").text()};
    readOptional(node, "silentAt", parameter.silentAt);
    readOptional(node, "fullAt", parameter.fullAt);
    return parameter;
}

PlayAction parsePlay(const Node& node) {
    node.allowOnly({"play", "by", "cases", "parameter", "volume", "pitch", "spread", "fade", "loop",
                    "positional", "group", "solo"});
    PlayAction play;
    play.sounds = namesOf(node.at("play"));
    readOptional(node, "by", play.selector);
    if (const Node* cases = node.find("cases")) {
        for (const Node& entry : cases->entries()) {
            play.cases[entry.key()] = namesOf(entry);
        }
    }
    if (const Node* parameter = node.find("parameter")) {
        play.parameter = parseParameter(*parameter);
    }
    readOptional(node, "volume", play.volume);
    readOptional(node, "pitch", play.pitch);
    readOptional(node, "spread", play.pitchSpread);
    readOptional(node, "fade", play.fade);
    readOptional(node, "loop", play.loop);
    readOptional(node, "positional", play.positional);
    // The value of "solo" is itself the name of the group. When both keys are given, "group" is
    // not read.
    play.solo = node.find("solo") != nullptr;
    readOptional(node, play.solo ? "solo" : "group", play.group);
    return play;
}

Bank::Action parseAction(const Node& node) {
    // The order decides for mixed entries: one with both "play" and "stop" is taken as a play,
    // whose list of keys does not include "stop".
    if (node.find("play")) {
        return parsePlay(node);
    }
    if (const Node* group = node.find("stop")) {
        node.allowOnly({"stop", "everywhere", "fade"});
        StopAction stop{group->text()};
        readOptional(node, "everywhere", stop.everywhere);
        readOptional(node, "fade", stop.fade);
        return stop;
    }
    if (const Node* group = node.find("duck")) {
        node.allowOnly({"duck", "volume"});
        return DuckAction{group->text(), static_cast<float>(node.at("volume").number())};
    }
    node.fail("an action must play, stop or duck");
}

}  // namespace

Bank Bank::parse(const Node& document) {
    Bank bank;
    for (const Node& entry : document.entries()) {
        Event event{entry.key(), {}};
        // A map is an event of one action. Otherwise the items are its actions, kept in order
        // because they are later carried out in that order.
        if (entry.isMap()) {
            event.actions.push_back(parseAction(entry));
        } else {
            for (const Node& action : entry.items()) {
                event.actions.push_back(parseAction(action));
            }
        }
        // Events are found by hash alone, so two names that collide are refused here, and so is
        // the same name given twice.
        if (!bank.events.emplace(Id(event.name), event).second) {
            entry.fail("another event has the same hash as " + event.name);
        }
    }
    return bank;
}

std::vector<std::string> Bank::soundNames() const {
    std::set<std::string> names;
    for (const auto& [id, event] : events) {
        for (const Action& action : event.actions) {
            if (const auto* play = std::get_if<PlayAction>(&action)) {
                names.insert(play->sounds.begin(), play->sounds.end());
                for (const auto& [value, sounds] : play->cases) {
                    names.insert(sounds.begin(), sounds.end());
                }
            }
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine::audio
