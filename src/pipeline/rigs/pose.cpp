/*
 * Turns pose words into channel values and works out where a node stands at a given progress.
 * NodePose::parse and Sway::parse split their text at white space and share readChannelWord, which
 * throws std::invalid_argument for a word that it can't read. PoseTrack completes its keys on
 * construction, so that its at() finds a key on either side, while Sway::at gives a swing about
 * the rest placement that combinedWith can lay over another one.
 */
#include "pipeline/rigs/pose.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace quillon::pipeline {
namespace {

using Channels = std::array<float, Placement::ChannelCount>;

[[noreturn]] void rejectWord(std::string_view word) {
    throw std::invalid_argument("\"" + std::string(word) + "\" is not a pose word");
}

// The number must fill the rest of the word: "x4" gives 4, while "x" and "x4px" are rejected.
float numberAfter(std::size_t prefixLength, std::string_view word) {
    float value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data() + prefixLength, end, value);
    if (error != std::errc() || stop != end) {
        rejectWord(word);
    }
    return value;
}

void readChannelWord(std::string_view word, Channels& channels) {
    static const std::map<std::string_view, std::vector<Placement::Channel>> prefixes{
        {"x", {Placement::X}},       {"y", {Placement::Y}},
        {"z", {Placement::Z}},       {"r", {Placement::Angle}},
        {"k", {Placement::Skew}},    {"sx", {Placement::ScaleX}},
        {"sy", {Placement::ScaleY}}, {"s", {Placement::ScaleX, Placement::ScaleY}}};
    // The prefix ends at the first minus, point or digit, so "sx-1.5" splits into "sx" and -1.5. A
    // plus sign is not among them, which makes "x+4" an unknown word.
    const auto prefix = prefixes.find(word.substr(0, word.find_first_of("-.0123456789")));
    if (prefix == prefixes.end()) {
        rejectWord(word);
    }
    // Values are set and not added, so a later word wins: "s2 sx3" leaves ScaleX at 3 and ScaleY
    // at 2.
    for (const Placement::Channel channel : prefix->second) {
        channels[channel] = numberAfter(prefix->first.size(), word);
    }
}

float bend(Ease ease, float t) {
    constexpr float overshoot = 1.7f;
    switch (ease) {
        case Ease::In:
            return t * t;
        case Ease::Out:
            return t * (2 - t);
        case Ease::Back:
            // Runs past the goal and comes back: 0 at t = 0, about 1.09 at t = 0.5 and 1 at t = 1.
            return 1 + (t - 1) * (t - 1) * ((overshoot + 1) * (t - 1) + overshoot);
        case Ease::Step:
            // Holds the old value until t reaches 1.
            return std::floor(t);
        case Ease::Smooth:
            return t * t * (3 - 2 * t);
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace

Ease parseEase(std::string_view name) {
    static const std::map<std::string_view, Ease> names{
        {"smooth", Ease::Smooth}, {"linear", Ease::Linear}, {"in", Ease::In},
        {"out", Ease::Out},       {"back", Ease::Back},     {"step", Ease::Step}};
    const auto found = names.find(name);
    if (found == names.end()) {
        throw std::invalid_argument("\"" + std::string(name) + "\" is not an easing");
    }
    return found->second;
}

Placement Placement::combinedWith(const Placement& other) const {
    Placement result;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // Counts on the two scales being the last channels of the enum.
        result.values[channel] = channel >= ScaleX ? values[channel] * other.values[channel]
                                                   : values[channel] + other.values[channel];
    }
    return result;
}

NodePose NodePose::parse(const std::string& words) {
    NodePose pose;
    std::istringstream stream(words);
    for (std::string word; stream >> word;) {
        if (word.front() == '=') {
            // A drawing word alone leaves `placement` unset. Other words, even "rest" or an
            // easing, set it, starting from the default placement.
            pose.drawing = word == "=none" ? "" : word.substr(1);
            continue;
        }
        pose.placement = pose.placement.value_or(Placement{});
        if (word.front() == '~') {
            pose.ease = parseEase(word.substr(1));
        } else if (word != "rest") {
            readChannelWord(word, pose.placement->values);
        }
    }
    return pose;
}

Sway Sway::parse(const std::string& words) {
    Sway sway;
    std::istringstream stream(words);
    for (std::string word; stream >> word;) {
        if (word.front() == '@') {
            sway.delay = numberAfter(1, word);
        } else if (word.front() == '*') {
            sway.periods = numberAfter(1, word);
        } else {
            readChannelWord(word, sway.amplitudes);
        }
    }
    return sway;
}

Placement Sway::at(float progress) const {
    // `delay` counts in periods. With one period the peak lies at progress 0.25, and a delay of
    // 0.25 moves it to 0.5.
    const float wave = std::sin(2 * std::numbers::pi_v<float> * (progress * periods - delay));
    Placement result;
    for (int channel = 0; channel < Placement::ChannelCount; ++channel) {
        // The result starts with scales of 1, so an amplitude of 0.1 on a scale swings it between
        // 0.9 and 1.1.
        result.values[channel] += amplitudes[channel] * wave;
    }
    return result;
}

PoseTrack::PoseTrack(std::vector<Key> keys, bool cyclic) : keys_(std::move(keys)), cyclic_(cyclic) {
    // Leaves at least two keys, the first at 0 and the last at 1, as at() needs. The first is
    // filled in before the last because a cyclic track copies it.
    if (keys_.empty() || keys_.front().progress > 0) {
        keys_.insert(keys_.begin(), Key{0, {}, Ease::Smooth});
    }
    if (keys_.back().progress < 1) {
        Key last = cyclic ? keys_.front() : keys_.back();
        last.progress = 1;
        keys_.push_back(last);
    }
}

Placement PoseTrack::at(float progress) const {
    std::size_t from = 0;
    // Stops at the last pair, so that from + 1 is a valid key even at progress 1. With keys at 0,
    // 0.5 and 1, progress 0.5 already belongs to the second pair, with t = 0.
    while (from + 2 < keys_.size() && keys_[from + 1].progress <= progress) {
        ++from;
    }
    const Key& start = keys_[from];
    const Key& end = keys_[from + 1];
    const float span = end.progress - start.progress;
    const float t = std::clamp((progress - start.progress) / span, 0.0f, 1.0f);

    Placement result;
    for (int channel = 0; channel < Placement::ChannelCount; ++channel) {
        float& value = result.values[channel];
        value = std::lerp(start.placement.values[channel], end.placement.values[channel],
                          bend(end.ease, t));
        if (end.ease == Ease::Smooth) {
            // Turns the plain smooth curve into a cubic Hermite one. Tangents are per unit of
            // progress, hence the factor `span`. The term is 0 at t = 0 and t = 1, so the keys'
            // own values are still met.
            value += span * t * (1 - t) *
                     ((1 - t) * tangentAt(from, channel) - t * tangentAt(from + 1, channel));
        }
    }
    return result;
}

// Not for the last key, which has none after it.
float PoseTrack::slopeAfter(std::size_t key, int channel) const {
    const Key& start = keys_[key];
    const Key& end = keys_[key + 1];
    return (end.placement.values[channel] - start.placement.values[channel]) /
           (end.progress - start.progress);
}

/// The harmonic mean of the slopes on either side, which never overshoots a key.
float PoseTrack::tangentAt(std::size_t key, int channel) const {
    const std::size_t last = keys_.size() - 1;
    if (!cyclic_ && (key == 0 || key == last)) {
        return 0;
    }
    // In a cyclic track the first and last keys look across the wrap and get the same two slopes,
    // so a smooth motion keeps its speed there.
    const float before = slopeAfter(key == 0 ? last - 1 : key - 1, channel);
    const float after = slopeAfter(key == last ? 0 : key, channel);
    // Slopes of 2 and 6 give 3. Where the value turns back or stands still the tangent is 0, which
    // also keeps a zero sum out of the division.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace quillon::pipeline
