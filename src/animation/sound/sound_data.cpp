/*
 * Lets assets share their sound and group lists, and points an audio source at one numbered sound.
 */
#include "animation/sound/sound_data.hpp"

#include "engine/audio/audio_source.hpp"

namespace quillon {

void NVSData::SoundInfo::describe(engine::TypeBuilder<SoundInfo>& type) {
    type.field("name", &SoundInfo::name)
        .field("clip", &SoundInfo::clip)
        .field("volume", &SoundInfo::volume)
        .field("groupId", &SoundInfo::groupId)
        .field("order", &SoundInfo::order)
        .field("loop", &SoundInfo::loop);
}

void NVSData::group::describe(engine::TypeBuilder<group>& type) {
    type.field("name", &group::name).field("soundIds", &group::soundIds);
}

void NVSData::describe(engine::TypeBuilder<NVSData>& type) {
    type.field("soundInfos", &NVSData::soundInfos).field("groups", &NVSData::groups);
}
ENGINE_REGISTER(NVSData);

// Copies the pointers, so both holders then see the same lists, and a clip replaced through one
// shows up in the other.
void NVSData::setLightData(const LightData& data) {
    soundInfos = data.soundInfos;
    groups = data.groups;
}

bool NVSData::setClip(engine::AudioSource& source, int soundId) const {
    const SoundInfo& sound = (*soundInfos)[soundId];
    const Ref<engine::AudioClip>& clip = sound.clipFromFile ? sound.clipFromFile : sound.clip;
    // The comparison uses the chosen clip, so a source still playing the authored clip is switched
    // once a file clip exists. A stopped source is set up again even with the same clip.
    if (source.clip == clip && source.isPlaying()) {
        return false;
    }
    source.clip = clip;
    source.volume = sound.volume;
    source.loop = sound.loop;
    return true;
}

}  // namespace quillon
