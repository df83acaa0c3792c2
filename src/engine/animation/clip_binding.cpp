/*
 * Ties a clip's tracks and calls to the fields and methods of real objects, then writes sampled
 * values and fires due calls. Names are looked up in the constructor, which logs what it cannot
 * find. For a playback, begin() comes first, as it sets the fade and the mark for events; sample()
 * and fireEventsUpTo() follow as time grows. The bound tracks point into the clip, so its track
 * list must not change while the binding lives.
 */
#include "engine/animation/clip_binding.hpp"

#include <algorithm>

#include "engine/animation/clip_player.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

Transform* descendantCalled(const Transform& parent, std::string_view name) {
    // Direct children are tried before deeper ones, so a near name wins over the same name further
    // down.
    for (Transform* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
    }
    for (const Transform* child : parent.children()) {
        if (Transform* found = descendantCalled(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The object at the path, its transform and its components, or nothing when there is none.
std::vector<Object*> partsAt(SceneObject& root, std::string_view path) {
    Transform* place = &root.transform();
    while (place && !path.empty()) {
        // For "Arm/Hand" it finds Arm at any depth below the root, then Hand at any depth below
        // Arm.
        const std::size_t slash = path.find('/');
        place = descendantCalled(*place, path.substr(0, slash));
        path = slash == path.npos ? "" : path.substr(slash + 1);
    }
    if (!place) {
        return {};
    }
    const std::span<Component* const> components = place->object().allComponents();
    std::vector<Object*> parts{&place->object()};
    parts.insert(parts.end(), components.begin(), components.end());
    // Last, so that a UI box is asked for its `position` first.
    parts.push_back(place);
    return parts;
}

std::string_view withoutTypeName(std::string_view property, const Object& part) {
    // The prefix may also name a base type. With a type called Transform, "Transform.position"
    // becomes "position"; a prefix that does not fit the part stays on.
    for (const TypeInfo* type = &part.typeInfo(); type; type = type->base()) {
        if (property.starts_with(type->name() + ".")) {
            return property.substr(type->name().size() + 1);
        }
    }
    return property;
}

/// Whether `object` and those below it hold nothing that reads where they are but to draw.
bool onlyDraws(const SceneObject& object) {
    for (Component* component : object.allComponents()) {
        const auto* renderer = dynamic_cast<const Renderer*>(component);
        if (!(renderer && renderer->tellsOfNewBounds()) && !dynamic_cast<ClipPlayer*>(component)) {
            return false;
        }
    }
    return std::ranges::all_of(object.transform().children(),
                               [](const Transform* child) { return onlyDraws(child->object()); });
}

bool allNumbers(const Clip::Track& track) {
    return std::ranges::all_of(track.keys, [](const Clip::Key& key) { return key.count > 0; });
}

float bounce(float t) {
    constexpr float landing = 0.6f;
    constexpr float rebound = 0.18f;
    // The value rises to 1 at t = 0.6, dips to 0.82 at 0.8 and is back at 1 at the end.
    if (t < landing) {
        return t * t / (landing * landing);
    }
    const float hop = (t - landing) / (1.0f - landing);
    return 1.0f - rebound * 4.0f * hop * (1.0f - hop);
}

float bend(Clip::Ease ease, float t) {
    constexpr float overshoot = 1.7f;
    const float left = 1.0f - t;
    switch (ease) {
        case Clip::Ease::Smooth:
            return t * t * (3.0f - 2.0f * t);
        case Clip::Ease::In:
            return t * t;
        case Clip::Ease::Out:
            return 1.0f - left * left;
        case Clip::Ease::Back:
            // At t = 0.5 this gives 1.0875, past the target; it returns to 1 at t = 1.
            return 1.0f + left * left * (overshoot - (overshoot + 1.0f) * left);
        case Clip::Ease::Bounce:
            return bounce(t);
        case Clip::Ease::Step:
            return 0.0f;
        case Clip::Ease::Linear:
            break;
    }
    return t;
}

}  // namespace

ClipBinding::ClipBinding(Ref<Clip> clip, SceneObject& root) : clip_(std::move(clip)) {
    for (const Clip::Track& track : clip_->tracks) {
        bindTrack(track, root);
    }
    for (const Clip::Call& call : clip_->events) {
        bindCall(call, root);
    }
    onlyMovesDrawings_ = onlyMovesDrawings_ && clip_->events.empty();
}

void ClipBinding::bindTrack(const Clip::Track& track, SceneObject& root) {
    for (Object* part : partsAt(root, track.object)) {
        std::string_view property = withoutTypeName(track.property, *part);
        // A single number on a Transform turns it about z alone; bound to the whole rotation, it
        // would be spread over every channel.
        if (property == "rotation" && track.keys.front().count == 1 &&
            dynamic_cast<Transform*>(part)) {
            property = "rotation.z";
        }
        if (const std::optional<PropertyPath> path = PropertyPath::find(*part, property)) {
            tracks_.push_back({&track, *path, property.starts_with("rotation")});
            const auto* moved = dynamic_cast<const Transform*>(part);
            // Once false, this stays false. A track that moves no Transform, has a key without
            // numbers, or moves an object holding more than drawings and clip players settles it.
            onlyMovesDrawings_ =
                onlyMovesDrawings_ && moved && allNumbers(track) && onlyDraws(moved->object());
            movesRoot_ = movesRoot_ || (moved && &moved->object() == &root);
            return;
        }
    }
    log::error("{}: {} has no \"{}:{}\" to animate", track.keys.front().literal.where(),
               root.path(), track.object, track.property);
}

void ClipBinding::bindCall(const Clip::Call& call, SceneObject& root) {
    const std::size_t before = calls_.size();
    for (Object* part : partsAt(root, call.object)) {
        // Unlike a track, which binds to the first part that fits, a call goes to every part that
        // has the method.
        if (hasMethod(*part, call.method)) {
            calls_.push_back({call, part});
        }
    }
    if (calls_.size() == before) {
        log::error("{}: {} has no \"{}:{}\" to call", call.origin, root.path(), call.object,
                   call.method);
    }
}

void ClipBinding::begin(float fade, float time) {
    // The mark lies just below the start, so an event exactly at the start time still fires.
    eventsFiredTo_ = std::nextafter(time, -infinity);
    fade_ = fade;
    fadeElapsed_ = 0.0f;
    for (BoundTrack& bound : tracks_) {
        // Forgets the literal shown last, so that it is written again even if its key is the same
        // as before.
        bound.shownLiteral = nullptr;
        if (fade > 0.0f) {
            bound.path.get(bound.fadeFrom);
        }
    }
}

void ClipBinding::sample(float time) {
    const float length = clip_->length();
    sampleUnwrapped(clip_->loop && length > 0.0f ? repeat(time, length) : time);
}

void ClipBinding::sampleUnwrapped(float time) {
    for (BoundTrack& bound : tracks_) {
        apply(bound, time);
    }
}

void ClipBinding::apply(BoundTrack& bound, float time) const {
    const std::vector<Clip::Key>& keys = bound.track->keys;
    // Finds the first key later than the time. Before the first key both ends are that key, and
    // after the last both are the last, so the value holds outside the keys.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Clip::Key::time);
    const Clip::Key& from = next == keys.begin() ? *next : *(next - 1);
    if (from.count == 0 || bound.path.channels() == 0) {
        // A literal has no in-between: it is written when its key is reached, and not again while
        // that key lasts.
        if (std::exchange(bound.shownLiteral, &from) != &from) {
            Reader reader;
            bound.path.read(from.literal, reader);
        }
        return;
    }

    const Clip::Key& to = next == keys.end() ? from : *next;
    // The easing is that of the key being approached. With values 0 and 10 at 0 and 2 seconds,
    // time 0.5 is a quarter of the way; Smooth turns 0.25 into 0.15625, so the value is 1.5625.
    const float amount = bend(to.ease, inverseLerp(from.time, to.time, time));
    // A key of one number takes the count of the other key; if both have one, it goes to all the
    // field's channels.
    const int given = from.count == 1 ? to.count : from.count;
    const std::size_t count = given == 1 ? bound.path.channels() : given;
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        // Unclamped, as the Back easing goes past 1.
        numbers[i] = lerpUnclamped(from.numbers[i], to.numbers[i], amount);
        if (isFading()) {
            const float weight = fadeElapsed_ / fade_;
            numbers[i] = bound.isAngle ? lerpAngle(bound.fadeFrom[i], numbers[i], weight)
                                       : lerp(bound.fadeFrom[i], numbers[i], weight);
        }
    }
    bound.path.set({numbers.data(), count});
}

void ClipBinding::fireEventsUpTo(float time, bool loop) {
    // The mark moves before the calls, since a called method may begin this clip again and set a
    // mark of its own.
    const float from = std::exchange(eventsFiredTo_, time);
    if (calls_.empty()) {
        return;
    }
    const float length = clip_->length();
    for (const BoundCall& bound : calls_) {
        float due = bound.call.time;
        if (loop && length > 0.0f && time > due) {
            // Shifts the event to its latest round. With length 2, an event at 0.5 and time 4.6,
            // it is due at 4.5. Several rounds within one step thus give one call.
            due += std::floor((time - due) / length) * length;
        }
        if (due > from && due <= time && bound.target) {
            const Value& argument = bound.call.argument;
            guarded(bound.target, [&] {
                callMethod(*bound.target, bound.call.method,
                           {&argument, argument.isNone() ? 0u : 1u});
            });
        }
    }
}

}  // namespace engine
