/*
 * Registers its scene object with the audio engine and keeps the position known there up to date.
 * Creation sends the first position, later frames send one only after a move, and destruction
 * unregisters the object unless a flag forbids it.
 */
#include "animation/sound/sound_object.hpp"

#include "engine/audio/audio.hpp"

namespace quillon {

void AKBasicGameObj::describe(engine::TypeBuilder<AKBasicGameObj>& type) {
    type.field("dontUnregisterOnDestroy", &AKBasicGameObj::dontUnregisterOnDestroy)
        .field("listenerMask", &AKBasicGameObj::listenerMask);
}
ENGINE_REGISTER(AKBasicGameObj);

void AKBasicGameObj::posData::sendDirect(const engine::Transform& transform) {
    pos = transform.position();
    engine::audio::setPosition(transform.object(), pos);
}

bool AKBasicGameObj::posData::sendIfChange(const engine::Transform& transform) {
    // Compares with the position last sent, not that of the last frame, so a slow drift adds up
    // until it is large enough to send.
    const bool changed = !engine::approximately(pos, transform.position());
    if (changed) {
        sendDirect(transform);
    }
    return changed;
}

void AKBasicGameObj::whenCreated() {
    if (engine::audio::registerObject(object())) {
        posData_.sendDirect(transform());
    }
}

void AKBasicGameObj::eachFrame() {
    posData_.sendIfChange(transform());
}

void AKBasicGameObj::whenDestroyed() {
    if (!dontUnregisterOnDestroy) {
        engine::audio::unregisterObject(object());
    }
}

}  // namespace quillon
