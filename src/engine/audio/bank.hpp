#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/sound_id.hpp"

namespace engine::audio {

/// Starts one sound, picked at random from those that the switch or state selects.
struct PlayAction {
    /// Scales the volume by a global parameter: silent at `silentAt`, full at `fullAt`.
    struct Parameter {
        Id name;
        float silentAt = 0.0f;
        float fullAt = 100.0f;
    };

    std::vector<std::string> sounds;  ///< Used when no case matches.
    Id selector;                      ///< A switch group of the object, or else a state group.
    std::map<Id, std::vector<std::string>> cases;
    std::optional<Parameter> parameter;

    float volume = 1.0f;
    float pitch = 1.0f;
    float pitchSpread = 0.0f;  ///< The pitch varies by up to this much either way.
    float fade = 0.0f;         ///< Seconds to fade in.
    bool loop = false;
    bool positional = false;  ///< Panned and faded by the distance of its object.

    Id group;  ///< What stop actions find it by.
    /// The only sound of its group: others fade out, and if it already plays it just goes on.
    bool solo = false;
};

/// Fades out the sounds of a group.
struct StopAction {
    Id group;
    bool everywhere = false;  ///< Otherwise only on the object that the event was posted on.
    float fade = 0.1f;
};

/// Turns a group down, or up again, until another such action.
struct DuckAction {
    Id group;
    float volume = 1.0f;
};

/// A table of events, each a list of actions. The format is described in docs/content/sound.md.
struct Bank {
    using Action = std::variant<PlayAction, StopAction, DuckAction>;

    struct Event {
        std::string name;
        std::vector<Action> actions;
    };

    /// Throws a DataError at the first mistake.
    static Bank parse(const Node& document);

    /// Every sound that some event may play, once.
    std::vector<std::string> soundNames() const;

    std::map<Id, Event> events;
};

}  // namespace engine::audio
