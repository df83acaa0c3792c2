#include "engine/animation/clip_player.hpp"

#include <algorithm>

#include "engine/animation/clip_binding.hpp"

namespace engine {

ClipState::ClipState(std::string name, Ref<Clip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

ClipState::~ClipState() = default;

Ref<ClipState> ClipPlayer::state(std::string_view name) {
    if (name.empty() && !clips.entries.empty()) {
        name = defaultClip.empty() ? clips.entries.front().name : defaultClip;
    }
    for (const std::unique_ptr<ClipState>& known : states_) {
        if (known->name() == name) {
            return known.get();
        }
    }
    const auto entry = std::ranges::find(clips.entries, name, &NamedClips::Entry::name);
    if (entry == clips.entries.end()) {
        return nullptr;
    }
    return states_.emplace_back(std::make_unique<ClipState>(entry->name, entry->clip)).get();
}

Ref<ClipState> ClipPlayer::play(std::string_view name) {
    return crossFade(name, 0.0f);
}

Ref<ClipState> ClipPlayer::crossFade(std::string_view name, float seconds) {
    const Ref<ClipState> found = state(name);
    if (found) {
        queue_.clear();
        start(*found, seconds);
    }
    return found;
}

void ClipPlayer::crossFadeQueued(std::string_view name, float seconds) {
    if (!current_) {
        crossFade(name, seconds);
    } else if (state(name)) {
        queue_.push_back({std::string(name), seconds});
    }
}

void ClipPlayer::stop() {
    current_ = nullptr;
    queue_.clear();
}

void ClipPlayer::sample() {
    if (current_) {
        current_->binding_->sample(current_->time);
    }
}

bool ClipPlayer::loops() {
    const Ref<ClipState> found = state();
    return found && found->loops();
}

void ClipPlayer::start(ClipState& state, float fade) {
    if (!state.binding_) {
        state.binding_ = std::make_unique<ClipBinding>(state.clip_, object());
    }
    current_ = &state;
    justStarted_ = true;
    state.time = 0.0f;
    state.binding_->begin(fade);
    sample();
}

void ClipPlayer::animate() {
    if (!current_) {
        return;
    }
    ClipState& playing = *current_;
    const float length = playing.length();
    if (std::exchange(justStarted_, false) && playing.speed < 0.0f && playing.time == 0.0f) {
        playing.time = length;
    }
    const float delta = unscaledTime ? time::unscaledDelta() : time::delta();
    playing.time += delta * playing.speed;
    playing.binding_->advanceFade(playing.speed == 0.0f ? time::unscaledDelta() : delta);
    sample();

    const bool canEnd = !playing.loops() && playing.speed != 0.0f;
    const float secondsLeft =
        ((playing.speed > 0.0f ? length : 0.0f) - playing.time) / playing.speed;
    const float reached = playing.time;
    if (canEnd && !queue_.empty() && secondsLeft <= queue_.front().fade) {
        const Queued next = queue_.front();
        queue_.erase(queue_.begin());
        start(*state(next.name), next.fade);
    } else if (canEnd && secondsLeft <= 0.0f && !playing.binding_->isFading()) {
        playing.time = clamp(playing.time, 0.0f, length);
        current_ = nullptr;
    }
    // Last, so that an event at the end can start another clip.
    playing.binding_->fireEventsUpTo(reached, playing.loops());
}

void ClipPlayer::whenEnabled() {
    AnimatedComponent::whenEnabled();
    if (playAutomatically && !current_) {
        play();
    }
}

void ClipPlayer::whenDisabled() {
    if (!object().isActive()) {
        stop();
    }
}

void ClipPlayer::checkClips() const {
    for (const NamedClips::Entry& entry : clips.entries) {
        ClipBinding(entry.clip, object());
    }
    if (!defaultClip.empty() &&
        std::ranges::count(clips.entries, defaultClip, &NamedClips::Entry::name) == 0) {
        log::error("{}: there is no clip \"{}\"", logName(), defaultClip);
    }
}

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& type) {
    type.field("clips", &ClipPlayer::clips)
        .field("defaultClip", &ClipPlayer::defaultClip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .field("unscaledTime", &ClipPlayer::unscaledTime)
        .method("play", &ClipPlayer::play)
        .method("stop", &ClipPlayer::stop);
}
ENGINE_REGISTER(ClipPlayer);

}  // namespace engine
