/*
 * Builds the audio source of a level node and starts it; play() works on `audioSourceRes`, so
 * instantiateAudioSource() has to fill it first unless it is already set.
 */
#include "animation/sound/map_sound.hpp"

#include "animation/sound/sound_data.hpp"
#include "engine/audio/audio_source.hpp"

namespace quillon {

void NVMapSound::describe(engine::TypeBuilder<NVMapSound>& type) {
    type.base<KXModifierPos>()
        .field("soundData", &NVMapSound::soundData)
        .field("mode", &NVMapSound::mode)
        .field("loop", &NVMapSound::loop)
        .field("audioSourceRes", &NVMapSound::audioSourceRes)
        .field("soundId", &NVMapSound::soundId)
        .field("autoPlay", &NVMapSound::autoPlay)
        .field("volume", &NVMapSound::volume);
}
ENGINE_REGISTER(NVMapSound);

Ref<engine::AudioSource> NVMapSound::instantiateAudioSource(const NVSData& sounds,
                                                            engine::Transform* parent) {
    // The field holds the template until here and the copy afterwards, so a second call would copy
    // the copy. Without a template, a bare source is made on a new object.
    audioSourceRes =
        audioSourceRes ? engine::instantiate(audioSourceRes, parent)
                       : engine::createObject("sound", parent)->addComponent<engine::AudioSource>();
    sounds.setClip(*audioSourceRes, soundId);
    audioSourceRes->loop = loop;
    audioSourceRes->transform().setLocalPosition(engine::toVec3(pos));
    return audioSourceRes;
}

void NVMapSound::play() {
    engine::AudioSource& source = *audioSourceRes;
    // Only a source at rest is silenced first; a looping one that is already playing keeps its
    // volume.
    if (!source.isPlaying()) {
        source.volume = 0.0f;
    }
    isPlaying = true;
    if (source.loop) {
        setEnabled(true);
    } else {
        source.volume = volume;
    }
    source.play();
}

}  // namespace quillon
