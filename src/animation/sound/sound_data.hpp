#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Numbered clips for plain audio sources, in numbered groups.
class NVSData : public engine::Asset {
public:
    struct SoundInfo {
        std::string name = "new sound";
        Ref<engine::AudioClip> clip;
        float volume = 1.0f;
        int groupId = 0;
        int order = 0;  ///< For editors.
        bool loop = false;
        Ref<engine::AudioClip> clipFromFile;  ///< When set, takes the place of `clip`.

        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<SoundInfo>& type);
    };

    struct group {
        std::string name = "new group";
        std::vector<int> soundIds;

        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<group>& type);
    };

    using SoundInfoList = Norvak::ConstantIndexedList<SoundInfo>;
    using GroupList = Norvak::ConstantIndexedList<group>;

    /// The two lists themselves, not copies.
    struct LightData {
        std::shared_ptr<SoundInfoList> soundInfos;
        std::shared_ptr<GroupList> groups;
    };

    std::shared_ptr<SoundInfoList> soundInfos = std::make_shared<SoundInfoList>();
    std::shared_ptr<GroupList> groups = std::make_shared<GroupList>();

    LightData lightData() const { return {soundInfos, groups}; }
    void setLightData(const LightData& data);

    /// Readies the source for a sound, without playing it. False, and no change, when it is
    /// playing that clip already.
    bool setClip(engine::AudioSource& source, int soundId) const;

    static void describe(engine::TypeBuilder<NVSData>& type);
};

}  // namespace quillon
