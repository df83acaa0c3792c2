/*
 * Each player supplies the play and stop that TBEventsBase calls as clips start, pass their events
 * and end. They read the EventId differently: the audio engine takes it whole, while the others
 * use its number as a place in a list or pool. Set-up and teardown overrides call the base version
 * first.
 */
#include "animation/controllers/clip_event_players.hpp"

#include "animation/sound/sound_data.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

void AKTBSound::play(EventId id) {
    playingId_ = engine::audio::postEvent(id, object());
}

void AKTBSound::stop() {
    // The id is cleared as it is used, so a second stop in a row takes the other branch and
    // silences everything on the object.
    if (playingId_ != 0) {
        engine::audio::stopPlaying(std::exchange(playingId_, 0));
    } else {
        engine::audio::stopAll(object());
    }
}

void AKTBSound::whenDestroyed() {
    // The base may still post a stop event or stop the sound, so the object is unregistered only
    // afterwards.
    TBEventsBase::whenDestroyed();
    engine::audio::unregisterObject(object());
}
ENGINE_REGISTER(AKTBSound);

void TBAnimActions::describe(engine::TypeBuilder<TBAnimActions>& type) {
    type.base<TBEventsBase>().field("actions", &TBAnimActions::actions);
}
ENGINE_REGISTER(TBAnimActions);

void TBAnimationEffect::play(EventId index) {
    const Ref<engine::Transform> parent =
        useDirectionAsParent ? directionTr : directionTr->parent();
    engine::Transform& effect =
        effectCash->PlayEffect(static_cast<int>(index.value), parent, transform().position())
            ->transform();
    // Under directionTr the effect inherits the facing, so unit scale is enough. Beside it, the
    // effect has to be mirrored itself: with directionTr at x = -1 and the effect at 2, it becomes
    // -2.
    if (useDirectionAsParent) {
        effect.setLocalScale(Vec3(1.0f));
    } else if (engine::sign(effect.localScale().x) != engine::sign(directionTr->localScale().x)) {
        effect.setLocalScale(effect.localScale() * Vec3(-1.0f, 1.0f, 1.0f));
    }
}

void TBAnimationEffect::whenCreated() {
    TBEventsBase::whenCreated();
    effectCash->ensureInitialization();
}

void TBAnimationEffect::describe(engine::TypeBuilder<TBAnimationEffect>& type) {
    type.base<TBEventsBase>()
        .field("effectCash", &TBAnimationEffect::effectCash)
        .field("directionTr", &TBAnimationEffect::directionTr)
        .field("useDirectionAsParent", &TBAnimationEffect::useDirectionAsParent);
}
ENGINE_REGISTER(TBAnimationEffect);

void ToonBoomSound::play(EventId id) {
    if (soundData->setClip(*audioSource, static_cast<int>(id.value))) {
        audioSource->play();
    }
}

void ToonBoomSound::stop() {
    audioSource->stop();
}

void ToonBoomSound::describe(engine::TypeBuilder<ToonBoomSound>& type) {
    type.base<TBEventsBase>()
        .field("audioSource", &ToonBoomSound::audioSource)
        .field("soundData", &ToonBoomSound::soundData);
}
ENGINE_REGISTER(ToonBoomSound);
ENGINE_REGISTER(TBSSound);

}  // namespace quillon
