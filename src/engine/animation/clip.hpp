#pragma once

#include <array>
#include <optional>

#include "engine/core.hpp"

namespace engine {

/// Keyed changes to described fields of an object and of those below it, and calls at given times.
/// docs/content/clips.md tells how to write one.
class Clip : public Asset {
public:
    /// How a key is reached from the one before.
    enum class Ease { Smooth, Linear, In, Out, Back, Bounce, Step };

    struct Key {
        float time = 0.0f;
        Ease ease = Ease::Smooth;
        std::array<float, 4> numbers{};
        int count = 0;  ///< How many numbers are given. 1 stands for all; 0 means `literal`.
        Node literal;   ///< The value as written.
    };

    struct Track {
        std::string object;  ///< Names down from the player's object; empty for that object.
        std::string property;
        std::vector<Key> keys;
    };

    struct Call {
        float time = 0.0f;
        std::string object;
        std::string method;
        Value argument;
        std::string origin;  ///< "file:line".
    };

    struct Tracks : std::vector<Track> {
        void readFrom(const Node& node, Reader& reader);
    };
    struct Calls : std::vector<Call> {
        void readFrom(const Node& node, Reader& reader);
    };

    Tracks tracks;
    Calls events;
    bool loop = false;

    /// In seconds. Unless it is authored, the time of the last key or event.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    static void describe(TypeBuilder<Clip>& type);

private:
    float length_ = 0.0f;
};

/// Clips by name, in the order written.
struct NamedClips {
    struct Entry {
        std::string name;
        Ref<Clip> clip;
    };

    std::vector<Entry> entries;

    void readFrom(const Node& node, Reader& reader);
};

/// A component that plays clips, as the content check sees it.
class ClipUser {
public:
    virtual ~ClipUser() = default;
    /// Logs each track, event and state name that leads nowhere. It works on a template.
    virtual void checkClips() const = 0;
};

}  // namespace engine
