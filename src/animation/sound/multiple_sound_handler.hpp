#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVSData;

/// Plays a random sound of a group, but not too often. All users of a template share one instance.
class MultipleSoundHandler : public engine::Component {
public:
    struct SoundGroup {
        Ref<NVSData> sounds;
        std::vector<int> indexes;  ///< Sound ids.
        float minDelay = 0.0f;     ///< Seconds of game time between two plays.
        Ref<engine::AudioSource> audioSource;
        std::string name;
        float lastPlayTime = 0.0f;

        void play();
        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<SoundGroup>& type);
    };

    std::vector<SoundGroup> groups;

    /// To be called on the template. Its instance is made on first use.
    void playSoundMethodForTemplate(int groupId);
    void playSound(int groupId);
    static void deleteAllInstances();

    static void describe(engine::TypeBuilder<MultipleSoundHandler>& type);
};

}  // namespace quillon
