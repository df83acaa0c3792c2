#pragma once

#include "animation/sound/sound_data.hpp"

namespace quillon {

/// Lets a sound designer try clips out: ".wav" files in the folder "sounds" beside the content
/// take the place of those in the sound lists.
class NVSLoader : public engine::Component {
public:
    std::vector<Ref<NVSData>> soundDatas;
    std::string levelName;  ///< The scene to open afterwards.
    bool openLevelOnFinish = false;

    /// The lists that were handed on to the next scene.
    static const std::vector<Ref<NVSData>>& staticInstance();

    /// The "file://" address of a path in the sounds folder.
    std::string globalizeLocalPath(const std::string& localPath, const std::string& description);
    static std::string escaped(const std::string& address);

    static void describe(engine::TypeBuilder<NVSLoader>& type);

private:
    struct clipElement {
        std::string address;
        Ref<NVSData> list;
        int soundId = 0;
    };

    void whenStarted() override;
    void eachFrame() override;

    void readClipFromFile(NVSData& list, int soundId, const std::string& description);
    void addDescription(const std::string& path, const std::string& description);

    std::vector<clipElement> wwws_;
    std::string soundPaths_;
};

}  // namespace quillon
