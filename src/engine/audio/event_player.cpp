/*
 * Runs the actions of posted events and mixes the level of each sound they start. post gives all
 * actions of one event the same id; a play adds to playing_, while stops only set a falling fade
 * rate, and ducks only a target. The changes happen in update, which must be called regularly: it
 * moves the ducks, feeds the voices, removes what has ended, then advances fades and sets levels.
 * Emitters and parameters are read afresh for every level, so changes to them reach sounds that
 * already play.
 */
#include "engine/audio/event_player.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"

namespace engine::audio {

namespace {

// World units from the middle of the view.
constexpr float fullyHeardWithin = 10.0f;
constexpr float unheardBeyond = 22.0f;
constexpr float fullyPannedAt = 16.0f;

/// Long enough not to click.
constexpr float quickFadeSeconds = 0.04f;
constexpr float duckSeconds = 0.3f;
constexpr int maxCopiesOfOneSound = 4;

}  // namespace

Hearing Hearing::of(Vec3 position) {
    const Ref<Camera> listener = Camera::main();
    // Without a camera a sound is heard in full and from the middle.
    if (!listener) {
        return {};
    }
    const Vec2 offset = position - listener->transform().position();
    // The bounds are given from far to near, so gain falls with distance: at 16 units it is (16 -
    // 22) / (10 - 22) = 0.5. Pan reaches its limit at 16 units to either side.
    return {inverseLerp(unheardBeyond, fullyHeardWithin, glm::length(offset)),
            clamp(offset.x / fullyPannedAt, -1.0f, 1.0f)};
}

void EventPlayer::Playing::fadeOut(float seconds) {
    // The steeper rate wins, so a later, slower stop cannot prolong a fade: at -2 per second, a
    // call for 2 seconds (-0.5) changes nothing. The lower bound also keeps 0 seconds from
    // dividing by zero, and gives -25 per second.
    fadeRate = std::min(fadeRate, -1.0f / std::max(seconds, quickFadeSeconds));
}

PlayingId EventPlayer::post(Id event, int emitter) {
    const Bank::Event* found = banks_.findEvent(event);
    if (!found) {
        // Ids are counted from 1, so 0 can stand for an unknown event.
        return 0;
    }
    const PlayingId id = ++lastId_;
    // Order matters: a stop also reaches what an earlier action of the same event started, but not
    // what a later one starts.
    for (const Bank::Action& action : found->actions) {
        std::visit([&](const auto& each) { perform(each, id, emitter); }, action);
    }
    return id;
}

void EventPlayer::perform(const PlayAction& action, PlayingId id, int emitter) {
    // The sound is fetched before the group is touched, so a missing sound does not silence what
    // is playing.
    const std::string* name = pickSound(action, emitter);
    const std::shared_ptr<const Sound> sound = name ? banks_.sound(*name) : nullptr;
    if (!sound) {
        return;
    }
    // The sound goes on under the new id and emitter, so the old id no longer stops it. Its
    // volume, pitch and fade remain those of the action that started it.
    if (Playing* ongoing = action.solo ? clearGroupFor(action, *name) : nullptr) {
        ongoing->id = id;
        ongoing->emitter = emitter;
        return;
    }
    // Loops neither make room nor count as copies.
    if (!action.loop) {
        makeRoomFor(*name);
    }

    // With pitch 1 and a spread of 0.1, the result lies between 0.9 and 1.1.
    const float spread = std::uniform_real_distribution(-1.0f, 1.0f)(random_) * action.pitchSpread;
    Playing& playing = playing_.emplace_back();
    playing.id = id;
    playing.emitter = emitter;
    playing.soundName = *name;
    playing.action = action;
    playing.voice = std::make_unique<Voice>(sound, action.loop, action.pitch + spread);
    if (action.fade > 0.0f) {
        playing.fade = 0.0f;
        playing.fadeRate = 1.0f / action.fade;
    }
    // The level must be set before the start, or a sound that fades in would begin at full volume.
    applyLevel(playing);
    playing.voice->start();
}

void EventPlayer::perform(const StopAction& action, PlayingId, int emitter) {
    for (Playing& playing : playing_) {
        if (playing.action.group == action.group &&
            (action.everywhere || playing.emitter == emitter)) {
            playing.fadeOut(action.fade);
        }
    }
}

void EventPlayer::perform(const DuckAction& action, PlayingId, int) {
    // A group's first duck creates an entry at volume 1, which then moves to the target in update.
    ducks_[action.group].target = action.volume;
}

Id EventPlayer::selected(Id group, int emitter) const {
    const auto known = emitters.find(emitter);
    if (known != emitters.end() && known->second.switches.contains(group)) {
        return known->second.switches.at(group);
    }
    return states.contains(group) ? states.at(group) : Id();
}

// The result points into the action's own lists, so it must not outlive the bank. An empty list is
// caught before the modulo, which would divide by zero.
const std::string* EventPlayer::pickSound(const PlayAction& action, int emitter) {
    const auto matching = action.cases.find(selected(action.selector, emitter));
    const auto& names = matching == action.cases.end() ? action.sounds : matching->second;
    return names.empty() ? nullptr : &names[random_() % names.size()];
}

EventPlayer::Playing* EventPlayer::clearGroupFor(const PlayAction& action,
                                                 const std::string& soundName) {
    Playing* ongoing = nullptr;
    for (Playing& playing : playing_) {
        // Sounds that are fading out are passed over, so asking for one of them again starts it
        // afresh instead of reviving it.
        if (playing.action.group != action.group || playing.isStopping()) {
            continue;
        }
        if (playing.soundName == soundName && playing.voice->isPlaying()) {
            ongoing = &playing;
        } else {
            playing.fadeOut(action.fade);
        }
    }
    return ongoing;
}

void EventPlayer::makeRoomFor(const std::string& soundName) {
    const auto isCopy = [&](const Playing& playing) {
        return playing.soundName == soundName && !playing.action.loop && !playing.isStopping();
    };
    if (std::ranges::count_if(playing_, isCopy) >= maxCopiesOfOneSound) {
        // New sounds are added at the end of the list, so the first match is the oldest copy. A
        // fifth copy fades out the first, and the two overlap briefly.
        std::ranges::find_if(playing_, isCopy)->fadeOut(quickFadeSeconds);
    }
}

void EventPlayer::stop(PlayingId id) {
    for (Playing& playing : playing_) {
        if (playing.id == id) {
            playing.fadeOut(quickFadeSeconds);
        }
    }
}

void EventPlayer::stopAllOn(int emitter) {
    for (Playing& playing : playing_) {
        if (playing.emitter == emitter) {
            playing.fadeOut(quickFadeSeconds);
        }
    }
}

// One id may cover several sounds, and any of them is enough. A sound counts as over as soon as it
// starts to fade out.
bool EventPlayer::isPlaying(PlayingId id) const {
    return std::ranges::any_of(playing_, [id](const Playing& playing) {
        return playing.id == id && !playing.isStopping() && playing.voice->isPlaying();
    });
}

void EventPlayer::update(float seconds) {
    for (auto& [group, duck] : ducks_) {
        // A full change from 1 to 0 takes 0.3 seconds, and a smaller one proportionally less.
        duck.volume = moveTowards(duck.volume, duck.target, seconds / duckSeconds);
    }
    for (Playing& playing : playing_) {
        playing.voice->feed();
    }
    // A voice that has faded out goes a frame later, once the mixer has played its silence.
    std::erase_if(playing_, [](const Playing& playing) {
        return !playing.voice->isPlaying() || (playing.isStopping() && playing.fade == 0.0f);
    });
    for (Playing& playing : playing_) {
        playing.fade = clamp01(playing.fade + playing.fadeRate * seconds);
        applyLevel(playing);
    }
}

void EventPlayer::applyLevel(Playing& playing) {
    const PlayAction& action = playing.action;
    float gain = action.volume * playing.fade;
    if (const auto duck = ducks_.find(action.group); duck != ducks_.end()) {
        gain *= duck->second.volume;
    }
    // A parameter that was never set does not scale the volume. With the default bounds, a value
    // of 25 gives a quarter; bounds given in reverse make the sound quieter as the value rises.
    if (action.parameter && parameters.contains(action.parameter->name)) {
        gain *= inverseLerp(action.parameter->silentAt, action.parameter->fullAt,
                            parameters.at(action.parameter->name));
    }
    // The position is copied so that a sound whose emitter has been removed is still heard from
    // its last place.
    if (const auto emitter = emitters.find(playing.emitter); emitter != emitters.end()) {
        playing.position = emitter->second.position;
    }
    const Hearing hearing =
        action.positional && playing.position ? Hearing::of(*playing.position) : Hearing();
    playing.voice->setLevel(gain * hearing.gain, hearing.pan);
}

}  // namespace engine::audio
