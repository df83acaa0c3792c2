/*
 * Turns happenings in a scene into posted audio events: a component being enabled or disabled, a
 * collision, an input from the logic graph, or a jump. Each component posts on a scene object, its
 * own unless another is set, and leaves the sound itself to the audio engine. Only the basic event
 * remembers what it started, so that it can end it again.
 */
#include "animation/sound/sound_events.hpp"

#include "characters/actions/jump_action.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collision.hpp"

namespace quillon {

namespace audio = engine::audio;

void AKBasicEvent::describe(engine::TypeBuilder<AKBasicEvent>& type) {
    type.field("playEvent", &AKBasicEvent::playEvent)
        .field("stopEvent", &AKBasicEvent::stopEvent)
        .field("stopMode", &AKBasicEvent::stopMode)
        .method("PlayEvent", &AKBasicEvent::PlayEvent)
        .method("playOnCollisionEnter", &AKBasicEvent::playOnCollisionEnter);
}
ENGINE_REGISTER(AKBasicEvent);

audio::PlayingId AKBasicEvent::PlayEvent() {
    return audio::postEvent(playEvent, object());
}

void AKBasicEvent::playOnCollisionEnter(const engine::Collision&, bool enter) {
    if (enter) {
        PlayEvent();
    }
}

void AKBasicEvent::whenEnabled() {
    // Only this playing id is kept. Sounds started by direct calls or by collisions are not ended
    // by StopPlayingEvent.
    playing_ = PlayEvent();
}

void AKBasicEvent::whenDisabled() {
    // DoNothing matches neither branch, so the sound plays on after the component is disabled.
    if (stopMode == StopMode::UseStopEvent) {
        audio::postEvent(stopEvent, object());
    } else if (stopMode == StopMode::StopPlayingEvent) {
        audio::stopPlaying(playing_);
    }
}

void AKCollisionSound::describe(engine::TypeBuilder<AKCollisionSound>& type) {
    type.field("soundId", &AKCollisionSound::soundId)
        .field("minRelativeVelocity", &AKCollisionSound::minRelativeVelocity);
}
ENGINE_REGISTER(AKCollisionSound);

void AKCollisionSound::whenCollisionEntered(const engine::Collision& collision) {
    // Comparing squares avoids a square root. With a minimum of 3, a speed of 3 gives 9 > 9 and
    // stays silent, while 3.1 gives 9.61 and posts. With the default of 0, a contact without
    // relative speed is silent too.
    if (engine::lengthSquared(collision.relativeVelocity) >
        minRelativeVelocity * minRelativeVelocity) {
        audio::postEvent(soundId, object());
    }
}

void AKSimpleEventList::describe(engine::TypeBuilder<AKSimpleEventList>& type) {
    type.field("events", &AKSimpleEventList::events)
        .method("playEventAtIndex", &AKSimpleEventList::playEventAtIndex);
}
ENGINE_REGISTER(AKSimpleEventList);

Value AKSimpleEventList::handleInput(int, const Value& payload) {
    playEventAtIndex(payload.asInt());
    return {};
}

void AKSimpleEventList::playEventAtIndex(int index) {
    // An index outside the list throws; a negative one turns into a huge unsigned number and
    // throws as well.
    audio::postEvent(events.at(index), object());
}

void NVAkJumpAction::describe(engine::TypeBuilder<NVAkJumpAction>& type) {
    type.field("jumpAction", &NVAkJumpAction::jumpAction)
        .field("soundObject", &NVAkJumpAction::soundObject)
        .field("jumpEvent", &NVAkJumpAction::jumpEvent)
        .field("landEvent", &NVAkJumpAction::landEvent)
        .field("hasLandEvent", &NVAkJumpAction::hasLandEvent);
}
ENGINE_REGISTER(NVAkJumpAction);

void NVAkJumpAction::whenStarted() {
    // The default is filled in first because the handler below dereferences soundObject at each
    // state change.
    if (!soundObject) {
        soundObject = object();
    }
    // jumpAction has to be set by now. Every state other than Jumped takes the landing branch, and
    // hasLandEvent decides whether that posts anything.
    jumpAction->stateChanged = bind([this](NVJumpAction::ActionType state) {
        if (state == NVJumpAction::ActionType::Jumped) {
            audio::postEvent(jumpEvent, *soundObject);
        } else if (hasLandEvent) {
            audio::postEvent(landEvent, *soundObject);
        }
    });
}

}  // namespace quillon
