/*
 * Turns Play and Stop into audio events. An immediate sound is posted straight away, while a
 * delayed or visibility-bound one enables per-frame polling. All three paths meet in setPlaying,
 * which acts only when the playing state changes.
 */
#include "level_objects/effects/parts/sound_part.hpp"

#include "engine/audio/audio.hpp"
#include "engine/render/renderer.hpp"

namespace quillon {

void NVFEAkEvent::describe(engine::TypeBuilder<NVFEAkEvent>& type) {
    type.field("eventId", &NVFEAkEvent::eventId)
        .field("stopEventId", &NVFEAkEvent::stopEventId)
        .field("hasStopEvent", &NVFEAkEvent::hasStopEvent)
        .field("playIfVisible", &NVFEAkEvent::playIfVisible)
        .field("delay", &NVFEAkEvent::delay);
}
ENGINE_REGISTER(NVFEAkEvent);

bool NVFEAkEvent::isDelayed() const {
    constexpr float shortestDelay = 0.0001f;
    return delay > shortestDelay;
}

void NVFEAkEvent::Play() {
    startTime_ = engine::time::now();
    if (isDelayed() || playIfVisible) {
        setEnabled(true);
    } else {
        setPlaying(true);
    }
}

void NVFEAkEvent::Stop() {
    setEnabled(false);
    setPlaying(false);
}

void NVFEAkEvent::eachFrame() {
    // A delay takes precedence over playIfVisible. Without one, leaving view applies the stop
    // behaviour and coming back posts the event anew.
    setPlaying(isDelayed() ? engine::time::now() - startTime_ > delay : playIfVisible->isVisible());
}

void NVFEAkEvent::setPlaying(bool playing) {
    // Lets eachFrame() repeat the same state without posting the event every frame.
    if (std::exchange(playing_, playing) == playing) {
        return;
    }
    if (playing) {
        playingId_ = engine::audio::postEvent(eventId, object());
    } else if (hasStopEvent == StopBehaviour::StopPlaying) {
        // Stops just the instance this part started, by the id kept from postEvent().
        engine::audio::stopPlaying(playingId_);
    } else if (hasStopEvent == StopBehaviour::StopEvent) {
        engine::audio::postEvent(stopEventId, object());
    }
}

}  // namespace quillon
