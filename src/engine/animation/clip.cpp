/*
 * Reads clips from authored nodes into keyed tracks and timed calls, checks their form on the way,
 * and works out a clip's length. Tracks and calls name their target as "object:member", which
 * stays text here. The readers sort by time, and length() relies on that and on no track being
 * empty.
 */
#include "engine/animation/clip.hpp"

#include <algorithm>
#include <map>
#include <sstream>

namespace engine {
namespace {

/// Splits "object:member". Without a colon it is all member.
std::pair<std::string, std::string> splitTarget(const std::string& text) {
    // The last colon splits: "Arm/Hand:rotation" gives "Arm/Hand" and "rotation".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return {"", text};
    }
    return {text.substr(0, colon), text.substr(colon + 1)};
}

void readTiming(const Node& entry, Clip::Key& key) {
    using enum Clip::Ease;
    static const std::map<std::string, Clip::Ease> easings{
        {"", Smooth}, {"smooth", Smooth}, {"linear", Linear}, {"in", In},
        {"out", Out}, {"back", Back},     {"bounce", Bounce}, {"step", Step}};
    // "0.5 back" gives the time 0.5 and the easing Back. With no second word the easing stays
    // empty, which the table maps to Smooth.
    std::istringstream words(entry.key());
    std::string easing;
    if (!(words >> key.time)) {
        entry.fail("a key starts with its time in seconds");
    }
    words >> easing;
    if (!easings.contains(easing)) {
        entry.fail("\"" + easing + "\" is not an easing");
    }
    key.ease = easings.at(easing);
}

bool isColor(const Node& node) {
    return node.isScalar() && node.text().starts_with('#') &&
           (node.text().size() == 7 || node.text().size() == 9);
}

Clip::Key readKey(const Node& entry) {
    Clip::Key key;
    readTiming(entry, key);
    // Kept for numeric keys too, since a field without number channels is set from it.
    key.literal = entry;
    if (entry.isNumber()) {
        // A single number fills the whole array, so it can be blended with a key of two to four
        // numbers.
        key.numbers.fill(static_cast<float>(entry.number()));
        key.count = 1;
    } else if (entry.isList()) {
        Reader::readNumbers(entry, key.numbers.data(), 1, 4);
        key.count = static_cast<int>(entry.items().size());
    } else if (isColor(entry)) {
        const Color color = Reader::readColor(entry);
        key.numbers = {color.r, color.g, color.b, color.a};
        key.count = 4;
    }
    return key;
}

Value readArgument(const Node& node) {
    if (node.isNumber()) {
        return node.number();
    }
    if (node.text() == "true" || node.text() == "false") {
        return node.boolean();
    }
    return node.text();
}

}  // namespace

void Clip::Tracks::readFrom(const Node& node, Reader&) {
    clear();
    for (const Node& entry : node.entries()) {
        Track track;
        std::tie(track.object, track.property) = splitTarget(entry.key());
        for (const Node& key : entry.entries()) {
            track.keys.push_back(readKey(key));
        }
        if (track.keys.empty()) {
            entry.fail("a track needs a key");
        }
        // Playback finds keys by binary search, which needs them in time order. A stable sort
        // keeps keys of equal time as written.
        std::ranges::stable_sort(track.keys, {}, &Key::time);
        push_back(std::move(track));
    }
}

void Clip::Calls::readFrom(const Node& node, Reader&) {
    clear();
    for (const Node& item : node.items()) {
        const std::vector<Node>& words = item.items();
        if (words.size() != 2 && words.size() != 3) {
            item.fail("an event is [time, method] or [time, method, argument]");
        }
        const auto [object, method] = splitTarget(words[1].text());
        // Without a third word the argument is an empty Value, and the method is then called with
        // no argument.
        push_back({static_cast<float>(words[0].number()), object, method,
                   words.size() == 3 ? readArgument(words[2]) : Value(), item.where()});
    }
    std::ranges::stable_sort(*this, {}, &Call::time);
}

float Clip::length() const {
    if (length_ > 0.0f) {
        return length_;
    }
    // With keys up to 1.2 and a last event at 1.5 the length is 1.5; with neither it is 0.
    float last = events.empty() ? 0.0f : events.back().time;
    for (const Track& track : tracks) {
        last = std::max(last, track.keys.back().time);
    }
    return last;
}

void Clip::describe(TypeBuilder<Clip>& type) {
    type.field("tracks", &Clip::tracks)
        .field("events", &Clip::events)
        .field("loop", &Clip::loop)
        .field("length", &Clip::length_);
}
ENGINE_REGISTER(Clip);

void NamedClips::readFrom(const Node& node, Reader& reader) {
    for (const Node& entry : node.entries()) {
        const Ref<Clip> clip = reader.read<Ref<Clip>>(entry);
        if (!clip) {
            entry.fail("a clip is expected");
        }
        // A repeated name replaces the clip in its old place, so the written order holds.
        const auto known = std::ranges::find(entries, entry.key(), &Entry::name);
        if (known == entries.end()) {
            entries.push_back({entry.key(), clip});
        } else {
            known->clip = clip;
        }
    }
}

}  // namespace engine
