/*
 * Decodes sound files into clips and plays them on objects, one voice for each source. play()
 * makes the voice, eachFrame() keeps its level in step with where the object is heard from and
 * lets go of it when it has ended, and stop() or disabling drops it.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/sound_system.hpp"
#include "engine/data/asset_sources.hpp"

namespace engine {

namespace {

Ref<Asset> loadClip(const std::string&, const std::string& bytes) {
    return createAsset<AudioClip>(bytes);
}

}  // namespace

ENGINE_ASSET_LOADER(".wav", loadClip);
ENGINE_ASSET_LOADER(".ogg", loadClip);
ENGINE_ASSET_LOADER(".flac", loadClip);

AudioClip::AudioClip(std::string_view file)
    : sound_(std::make_shared<audio::Sound>(audio::SoundSystem::current().mixer,
                                            audio::Pcm::decode(bytesOf(file)))) {}

float AudioClip::length() const {
    return sound_->seconds();
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playWhenEnabled", &AudioSource::playWhenEnabled)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}
ENGINE_REGISTER(AudioSource);

// Defined here, where audio::Voice is a complete type for the unique_ptr.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::play() {
    stop();
    if (clip && enabled() && object().isActive()) {
        // Loop and pitch are read only here, so a change to them counts from the next play().
        // Volume and spatialBlend are followed each frame.
        voice_ = std::make_unique<audio::Voice>(clip->sound_, loop, pitch);
        // Set before the start, so that the first moment is not heard at another level.
        updateLevel();
        voice_->start();
    }
}

void AudioSource::stop() {
    voice_.reset();
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->isPlaying();
}

void AudioSource::whenEnabled() {
    if (playWhenEnabled) {
        play();
    }
}

void AudioSource::whenDisabled() {
    stop();
}

void AudioSource::eachFrame() {
    if (isPlaying()) {
        updateLevel();
    } else {
        stop();
    }
}

void AudioSource::updateLevel() {
    // Needs a voice. With volume 0.8, a gain of 0.5 and a blend of 0.5, the level is 0.8 * 0.75 =
    // 0.6 and the pan is halved.
    const auto hearing = audio::Hearing::of(transform().position());
    voice_->setLevel(volume * lerp(1.0f, hearing.gain, spatialBlend),
                     hearing.pan * clamp01(spatialBlend));
}

}  // namespace engine
