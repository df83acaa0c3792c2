#pragma once

#include <memory>

#include "engine/core.hpp"

namespace engine {

namespace audio {
class Sound;
class Voice;
}  // namespace audio

/// A .wav, .ogg or .flac file, for an AudioSource to play.
class AudioClip : public Asset {
public:
    /// Throws when the bytes hold no sound.
    explicit AudioClip(std::string_view file);

    /// Seconds.
    float length() const;

private:
    friend class AudioSource;
    std::shared_ptr<const audio::Sound> sound_;
};

/// Plays one clip at a time, apart from the events and banks. It stops when it is disabled.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playWhenEnabled = false;
    float spatialBlend = 0.0f;  ///< 0 sounds the same everywhere, 1 comes from its object.

    /// From the start, also when it already plays.
    void play();
    void stop();
    bool isPlaying() const;

    static void describe(TypeBuilder<AudioSource>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;
    void eachFrame() override;
    void updateLevel();

    std::unique_ptr<audio::Voice> voice_;
};

}  // namespace engine
