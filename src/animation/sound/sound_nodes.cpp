/*
 * Lets the logic graph of a level make sounds. One node posts events on an emitter that it
 * creates, picking the event by port number; one writes a global audio parameter; one picks an
 * event by the side that dealt damage. The emitter node depends on its init for the emitter and
 * the quiet period, and the damage node on its start for a sorted event list.
 */
#include "animation/sound/sound_nodes.hpp"

#include "animation/sound/sound_object.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/scene/notifiers.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

namespace audio = engine::audio;

void NVAkMapSoundEvent::describe(engine::TypeBuilder<NVAkMapSoundEvent>& type) {
    type.base<KXModifierWithTransform>()
        .field("eventList", &NVAkMapSoundEvent::eventList)
        .field("autoPlay", &NVAkMapSoundEvent::autoPlay)
        .field("ignoredFrameCount", &NVAkMapSoundEvent::ignoredFrameCount);
}
ENGINE_REGISTER(NVAkMapSoundEvent);

void NVAkMapSoundEvent::init(KXMap& map) {
    const auto emitter = engine::createObject("ak sound event", &getParentTransfom(map));
    place(emitter->transform());
    obj_ = emitter->addComponent<AKBasicGameObj>();
    // The emitter goes with the level, perhaps before this node does.
    emitter->addComponent<NotifyOnDestroy>()->onDestroy = [emitter] { audio::stopAll(*emitter); };
    // Has to come before the addition below: ignoredFrameCount is still a plain length here, so a
    // length of 10 at frame 500 lets the automatic event through. Afterwards the same call would
    // be swallowed.
    if (autoPlay >= 0) {
        handleInput(autoPlay, {});
    }
    // Turns the length into a frame number: 10 at frame 500 becomes 510, and ports post again from
    // frame 510 on. The default of -1 gives 499, which blocks nothing.
    ignoredFrameCount += static_cast<float>(engine::time::frameCount());
}

Value NVAkMapSoundEvent::handleInput(int port, const Value& payload) {
    // Stop and move work during the quiet period too. Only the last posted id is known, so earlier
    // sounds that still play are not stopped, and the exchange keeps a second stop from using the
    // same id again.
    if (static_cast<In>(port) == In::stop) {
        audio::stopPlaying(std::exchange(lastEvent_, 0));
    } else if (static_cast<In>(port) == In::move) {
        obj_->transform().setPosition(payload.asVector());
    } else if (ignoredFrameCount <= static_cast<float>(engine::time::frameCount())) {
        // A block may fire before this node has made its emitter.
        lastEvent_ = audio::postEvent(eventList.at(port), obj_ ? obj_->object() : object());
        return lastEvent_;
    }
    return {};
}

void NVAkMapSoundEvent::whenDestroyed() {
    // Nothing here destroys the emitter, so its sounds are stopped explicitly. It is unset when
    // init never ran.
    if (obj_) {
        audio::stopAll(obj_->object());
    }
}

void NVAkMapSoundParameter::describe(engine::TypeBuilder<NVAkMapSoundParameter>& type) {
    type.base<KXModifierPos>()
        .field("minValue", &NVAkMapSoundParameter::minValue)
        .field("maxValue", &NVAkMapSoundParameter::maxValue)
        .field("value", &NVAkMapSoundParameter::value)
        .field("parameterId", &NVAkMapSoundParameter::parameterId);
}
ENGINE_REGISTER(NVAkMapSoundParameter);

Value NVAkMapSoundParameter::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) == In::value) {
        value = payload.asFloat();
        sendValue();
    } else if (static_cast<In>(port) == In::fraction) {
        // With the default limits of 0 and 100, a payload of 0.25 gives 25 and 1.5 gives 150.
        value = engine::lerpUnclamped(minValue, maxValue, payload.asFloat());
        sendValue();
    }
    return {};
}

void NVAkMapSoundParameter::sendValue() const {
    audio::setParameter(parameterId, value);
}

void NVAkDamageImpact::SideEventPair::describe(engine::TypeBuilder<SideEventPair>& type) {
    type.field("side", &SideEventPair::side).field("akEvent", &SideEventPair::akEvent);
}

void NVAkDamageImpact::describe(engine::TypeBuilder<NVAkDamageImpact>& type) {
    type.base<KXModifierPos>()
        .field("events", &NVAkDamageImpact::events)
        .field("soundObj", &NVAkDamageImpact::soundObj)
        .method("handleImpact", &NVAkDamageImpact::handleImpact)
        .method("playImpactSound", &NVAkDamageImpact::playImpactSound);
}
ENGINE_REGISTER(NVAkDamageImpact);

void NVAkDamageImpact::whenStarted() {
    // playImpactSound does a binary search by side, which is valid only on a sorted list. Entries
    // added later must keep that order.
    std::ranges::sort(events, {}, &SideEventPair::side);
    if (!soundObj) {
        soundObj = object();
    }
    // An object that the audio engine already knows keeps its present registration; only an
    // unknown one gets a component to register it and send its position.
    if (!audio::isRegistered(*soundObj)) {
        soundObj->addComponent<AKBasicGameObj>();
    }
}

Value NVAkDamageImpact::handleInput(int, const Value& payload) {
    playImpactSound(payload.asInt());
    return {};
}

void NVAkDamageImpact::handleImpact(engine::Collider*, KXSided& attacker) {
    // The sound follows the side of the attacker, not that of the object that was hit.
    playImpactSound(attacker.Side());
}

void NVAkDamageImpact::playImpactSound(int side) {
    const auto pair = std::ranges::lower_bound(events, side, {}, &SideEventPair::side);
    // The search ends at the first side that is not smaller, so equality must be checked. With
    // sides 1 and 3, asking for 2 lands on 3 and posts nothing, and 4 reaches the end. If a side
    // is listed twice, only one entry is used, and the sort does not fix which.
    if (pair != events.end() && pair->side == side) {
        audio::postEvent(pair->akEvent, soundObj ? *soundObj : object());
    }
}

engine::Transform& NVAkDamageImpact::getTransformForEditor(const KXMapElements* root) const {
    // The editor moves the sound object in place of the node when one is set. Clearing it below
    // brings back the node's own transform.
    return soundObj ? soundObj->transform() : KXModifierPos::getTransformForEditor(root);
}

void NVAkDamageImpact::setTransformForEditor(const KXMapElements*, engine::Transform* space) {
    soundObj = space ? &space->object() : nullptr;
}

}  // namespace quillon
