#pragma once

#include <map>

#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVSData;

/// The older level node for a plain audio source. Levels may still hold one, but nothing plays it.
class NVMapSound : public KXModifierPos {
public:
    static constexpr float FADE_VELOCITY = 1.0f / 0.3f;

    enum class Mode { Static, Instance };

    struct staticSoundData {
        std::map<int, Ref<engine::AudioSource>> sources;
    };

    Ref<NVSData> soundData;
    Mode mode = Mode::Static;
    bool loop = true;
    Ref<engine::AudioSource> audioSourceRes;  ///< A template, and then the instance of it.
    int soundId = 0;
    bool autoPlay = false;
    bool isPlaying = false;
    float volume = 0.0f;

    Ref<engine::AudioSource> instantiateAudioSource(const NVSData& sounds,
                                                    engine::Transform* parent);
    void play();

    static void describe(engine::TypeBuilder<NVMapSound>& type);

private:
    void eachFrame() override { setEnabled(false); }
};

}  // namespace quillon
