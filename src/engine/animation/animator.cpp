/*
 * Plays one state's clip at a time and moves between states on flags, triggers and the end of a
 * clip. A state is entered through enter(), which resets the time, makes the clip's binding on
 * first use and shows the pose at once. Per frame, animate() tests transitions, advances the time,
 * samples the clip and fires its events. States and bindings share an index, so states must not be
 * reordered once bindings exist.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <climits>

#include "engine/animation/clip_binding.hpp"

namespace engine {

void Animator::Transitions::readFrom(const Node& node, Reader&) {
    constexpr std::string_view negation = "not ";
    clear();
    for (const Node& entry : node.entries()) {
        // "not grounded" gives the parameter "grounded" with negated set. The space belongs to the
        // prefix, so "nothing" stays a plain parameter.
        const bool negated = entry.key().starts_with(negation);
        push_back({entry.key().substr(negated ? negation.size() : 0), negated, entry.text()});
    }
}

void Animator::State::describe(TypeBuilder<State>& type) {
    type.field("name", &State::name)
        .field("clip", &State::clip)
        .field("speed", &State::speed)
        .field("fade", &State::fade)
        .field("next", &State::next)
        .field("when", &State::when);
}

void Animator::States::readFrom(const Node& node, Reader& reader) {
    for (const Node& entry : node.entries()) {
        // The list is not cleared first: a known name is read over its state, which keeps its
        // place. Place matters, as the first state is the starting one.
        const auto known = std::ranges::find(*this, entry.key(), &State::name);
        reader.read(entry, known == end() ? emplace_back(State{entry.key()}) : *known);
    }
}

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::hashOf(std::string_view name) {
    // Masking with INT_MAX clears the sign bit, so the result is never negative. std::hash
    // promises equal results only within one run, so a hash is not fit for saving.
    return static_cast<int>(std::hash<std::string_view>()(name) & INT_MAX);
}

void Animator::play(std::string_view state, float progress) {
    enter(indexOf(state), progress, 0.0f);
}

void Animator::play(int stateHash, float progress) {
    for (const State& state : states) {
        if (hashOf(state.name) == stateHash) {
            play(state.name, progress);
            return;
        }
    }
    log::error("{}: no state has the hash {}", logName(), stateHash);
}

void Animator::crossFade(std::string_view state, float seconds) {
    enter(indexOf(state), 0.0f, seconds);
}

void Animator::restart() {
    reset();
    if (!states.empty()) {
        enter(0, 0.0f, 0.0f);
    }
}

void Animator::setTrigger(std::string_view name) {
    triggers_.emplace(name);
}

void Animator::setBool(std::string_view name, bool value) {
    if (value) {
        flags_.emplace(name);
    } else {
        flags_.erase(std::string(name));
    }
}

bool Animator::getBool(std::string_view name) const {
    return flags_.contains(name);
}

bool Animator::isInState(std::string_view state) const {
    return current_ >= 0 && states[current_].name == state;
}

float Animator::stateLength() const {
    return showsClip() ? states[current_].clip->length() / states[current_].speed : 0.0f;
}

bool Animator::showsClip() const {
    return current_ >= 0 && states[current_].clip;
}

int Animator::indexOf(std::string_view state) const {
    const auto found = std::ranges::find(states, state, &State::name);
    if (found == states.end()) {
        log::error("{}: there is no state \"{}\"", logName(), state);
        return -1;
    }
    return static_cast<int>(found - states.begin());
}

void Animator::enter(int index, float progress, float fade) {
    if (index < 0) {
        return;
    }
    current_ = index;
    // Counts re-entry of the same state too, which current_ alone would not show.
    ++entries_;
    time_ = 0.0f;
    if (const Ref<Clip>& clip = states[index].clip) {
        bindings_.resize(states.size());
        if (!bindings_[index]) {
            bindings_[index] = std::make_unique<ClipBinding>(clip, object());
        }
        time_ = progress * clip->length();
        // This has to come before sample(): it records the present field values to fade from, and
        // sample() overwrites them.
        bindings_[index]->begin(fade, time_);
        bindings_[index]->sample(time_);
    }
}

void Animator::moveOnTo(std::string_view state) {
    const int index = indexOf(state);
    enter(index, 0.0f, index < 0 ? 0.0f : states[index].fade);
}

void Animator::reset() {
    current_ = -1;
    ++entries_;
    triggers_.clear();
    flags_.clear();
}

// Takes the first transition that applies, in written order. A trigger is used up only when its
// own transition is reached, so an earlier match leaves it set for a later frame. Unlike a flag, a
// trigger can restart the state already shown.
bool Animator::follow(const Transitions& transitions) {
    for (const Transition& transition : transitions) {
        // A flag that holds does not keep restarting the state that it leads to.
        const bool flagged =
            getBool(transition.parameter) != transition.negated && !isInState(transition.target);
        if (flagged || (!transition.negated && triggers_.erase(transition.parameter) > 0)) {
            moveOnTo(transition.target);
            return true;
        }
    }
    return false;
}

void Animator::animate() {
    if (current_ < 0) {
        return;
    }
    if (!follow(when)) {
        follow(states[current_].when);
    }
    if (current_ < 0) {
        return;
    }

    const State& state = states[current_];
    const int entriesBefore = entries_;
    const float delta = (unscaledTime ? time::unscaledDelta() : time::delta()) * speed;
    const float length = state.clip ? state.clip->length() : 0.0f;
    // Once a clip has played through, its fields are free for others to write.
    const bool showing =
        state.clip && (state.clip->loop || time_ <= length || bindings_[current_]->isFading());
    // The decision to show was made before this step, so the frame that passes the end still
    // samples the last keys and fires the last events.
    time_ += delta * state.speed;
    if (showing) {
        ClipBinding& binding = *bindings_[current_];
        // The fade ignores the state's own speed: at animator speed 1 and state speed 2, a fade of
        // 0.5 still takes 0.5 seconds.
        binding.advanceFade(delta);
        binding.sample(time_);
        binding.fireEventsUpTo(time_, state.clip->loop);
    }
    // An event may have entered another state, and time_ then belongs to that one; the entry count
    // tells. A state without a clip has length 0, so it moves on at its first update, and a
    // looping clip with a next state leaves after one round.
    if (entries_ == entriesBefore && !state.next.empty() && time_ >= length) {
        moveOnTo(state.next);
    }
}

void Animator::whenEnabled() {
    AnimatedComponent::whenEnabled();
    if (current_ < 0 && !states.empty()) {
        enter(0, 0.0f, 0.0f);
    }
}

void Animator::whenDisabled() {
    if (!object().isActive()) {
        reset();
    }
}

void Animator::checkClips() const {
    for (const Transition& transition : when) {
        indexOf(transition.target);
    }
    for (const State& state : states) {
        if (state.clip) {
            // Made for the errors its constructor logs, then dropped at once. indexOf is likewise
            // called here for its log.
            ClipBinding(state.clip, object());
        }
        if (!state.next.empty()) {
            indexOf(state.next);
        }
        for (const Transition& transition : state.when) {
            indexOf(transition.target);
        }
    }
}

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("states", &Animator::states)
        .field("when", &Animator::when)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .method("play", &Animator::playFromStart)
        .method("setTrigger", &Animator::setTrigger);
}
ENGINE_REGISTER(Animator);

}  // namespace engine
