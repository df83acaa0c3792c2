/*
 * Evaluates and reads curves and gradients. Both look up the first entry beyond the asked position
 * by binary search and blend it with the one before, so the entries must be in order. The readers
 * see to that: Curve refuses keys out of order, while Gradient sorts its stops. Slopes left out of
 * a curve are marked as NaN while reading and worked out once all the keys are there.
 */
#include "engine/math/curve.hpp"

#include <algorithm>

#include "engine/data/codec.hpp"
#include "engine/math/scalar.hpp"

namespace engine {

namespace {

float wrapped(Curve::Wrap wrap, float time, float start, float end) {
    switch (wrap) {
        case Curve::Wrap::Loop:
            return start + repeat(time - start, end - start);
        case Curve::Wrap::PingPong:
            return start + pingPong(time - start, end - start);
        case Curve::Wrap::Clamp:
            break;
    }
    return clamp(time, start, end);
}

float hermite(const Curve::Key& from, const Curve::Key& to, float time) {
    // Must come before the formula, where infinity times zero would give NaN at the ends of the
    // span.
    if (std::isinf(from.outSlope) || std::isinf(to.inSlope)) {
        return from.value;
    }
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1.0f - t;
    // Slopes are in value per unit of time, hence the factor `span`. From (0, 0) to (2, 4) with
    // both slopes 2, time 1 gives 2 + 0 = 2, on the straight line; with slopes of 0 only the first
    // part remains, an ease in and out.
    return from.value + (to.value - from.value) * t * t * (3.0f - 2.0f * t) +
           span * t * rest * (from.outSlope * rest - to.inSlope * t);
}

// Two keys may share a time to make a jump; they get 0 instead of a division by zero.
float slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.0f;
}

/// Gives a slope to the keys that were written without.
void fillSlopes(std::vector<Curve::Key>& keys, bool smooth) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Curve::Key& key = keys[i];
        // Testing one slope is enough, since readFrom leaves both unset or neither.
        if (!std::isnan(key.inSlope)) {
            continue;
        }
        // The first and last key stand in for their missing neighbour, which makes their outer
        // slope 0.
        const Curve::Key& before = keys[i > 0 ? i - 1 : i];
        const Curve::Key& after = keys[std::min(i + 1, keys.size() - 1)];
        key.inSlope = slope(before, key);
        key.outSlope = slope(key, after);
        if (smooth) {
            // A key that is a peak, a valley or an end gets a flat slope, so the curve does not
            // overshoot it. Keys (0, 0), (1, 1), (3, 2) have slopes 1 and 0.5 around the middle
            // one, which therefore takes 2 / 3.
            const bool passesThrough = key.inSlope * key.outSlope > 0.0f;
            key.inSlope = key.outSlope = passesThrough ? slope(before, after) : 0.0f;
        }
    }
}

}  // namespace

Curve Curve::linear(float fromTime, float fromValue, float toTime, float toValue) {
    Curve curve = easeInOut(fromTime, fromValue, toTime, toValue);
    curve.keys[0].outSlope = curve.keys[1].inSlope = slope(curve.keys[0], curve.keys[1]);
    return curve;
}

Curve Curve::easeInOut(float fromTime, float fromValue, float toTime, float toValue) {
    // The slopes stay at their default of 0, so the curve is flat at both keys.
    return {{{fromTime, fromValue}, {toTime, toValue}}};
}

float Curve::evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const float start = keys.front().time;
    const float end = keys.back().time;
    // A curve with a single key, or with all keys at one time, has no length to wrap by and skips
    // this.
    if (end > start && (time < start || time > end)) {
        time = wrapped(time < start ? preWrap : postWrap, time, start, end);
    }
    // Finds the first key strictly later, so of several keys at one time the last counts, and the
    // span given to hermite is never zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) {
        return next->value;
    }
    return next == keys.end() ? keys.back().value : hermite(next[-1], *next, time);
}

void Curve::readFrom(const Node& node, Reader& reader) {
    *this = {};
    bool smooth = false;
    if (node.isMap()) {
        node.allowOnly({"keys", "wrap", "preWrap", "postWrap", "smooth"});
        for (const Node& entry : node.entries()) {
            // "wrap" sets both sides; a later "preWrap" or "postWrap" then replaces its own side.
            if (entry.key() == "wrap" || entry.key() == "preWrap") {
                reader.read(entry, preWrap);
            }
            if (entry.key() == "wrap" || entry.key() == "postWrap") {
                reader.read(entry, postWrap);
            }
            smooth = smooth || (entry.key() == "smooth" && entry.boolean());
        }
    }
    for (const Node& item : (node.isMap() ? node.at("keys") : node).items()) {
        float numbers[] = {0.0f, 0.0f, notSet, notSet};
        Reader::readNumbers(item, numbers, 2, 4);
        if (!keys.empty() && numbers[0] < keys.back().time) {
            item.fail("the keys of a curve must be in order of time");
        }
        // A single slope serves both sides: [0, 1, 2] gives 2 for in and out.
        keys.push_back(
            {numbers[0], numbers[1], numbers[2], std::isnan(numbers[3]) ? numbers[2] : numbers[3]});
    }
    fillSlopes(keys, smooth);
}

Color Gradient::evaluate(float position) const {
    if (stops.empty()) {
        return Color::white();
    }
    // Positions before the first stop or after the last take that stop's colour. Two stops at one
    // position make a hard edge, where the later one counts.
    const auto next = std::ranges::upper_bound(stops, position, {}, &Stop::position);
    if (next == stops.begin()) {
        return next->color;
    }
    const Stop& last = next[-1];
    return next == stops.end() ? last.color
                               : lerp(last.color, next->color,
                                      inverseLerp(last.position, next->position, position));
}

void Gradient::readFrom(const Node& node, Reader& reader) {
    stops.clear();
    // A list that starts with a number is one colour, not a list of stops.
    if (node.isScalar() || (!node.items().empty() && node.items().front().isNumber())) {
        stops.push_back({0.0f, Reader::readColor(node)});
        return;
    }
    for (const Node& item : node.items()) {
        if (item.items().size() != 2) {
            item.fail("expected [position, colour]");
        }
        stops.push_back({reader.read<float>(item.items()[0]), Reader::readColor(item.items()[1])});
    }
    // Stable, so that stops at the same position keep their written order, which decides the side
    // of a hard edge each colour is on.
    std::ranges::stable_sort(stops, {}, &Stop::position);
}

}  // namespace engine
