/*
 * Swaps the clips of sound lists for wave files read from disk. Starting queues one file address
 * for each sound and logs the paths. The next frame handler reads the queue, sets the clips that
 * were found, and disables the component. If asked to, it first leaves the lists in a shared
 * holder and opens the next scene, which can fetch them from there.
 */
#include "animation/sound/sound_loader.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/net/web_request.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {

namespace {

constexpr std::string_view fileScheme = "file://";
constexpr std::size_t descriptionColumn = 30;

struct HandedOn {
    std::vector<Ref<NVSData>> lists;
};

/// None for a file that is missing or holds no sound.
Ref<engine::AudioClip> readClip(const std::string& address) {
    // Undoes the address: the scheme's seven characters are cut off and "%20" becomes a space
    // again, because the file reader wants a plain path.
    const auto bytes = engine::files::read(engine::unescapeUrl(address.substr(fileScheme.size())));
    try {
        return bytes ? engine::createAsset<engine::AudioClip>(*bytes) : nullptr;
    } catch (const engine::ReadError& error) {
        // Content that cannot be read as a clip costs only this one sound; the rest of the queue
        // still loads.
        engine::log::warning("{}: {}", address, error.what());
        return nullptr;
    }
}

}  // namespace

void NVSLoader::describe(engine::TypeBuilder<NVSLoader>& type) {
    type.field("soundDatas", &NVSLoader::soundDatas)
        .field("levelName", &NVSLoader::levelName)
        .field("openLevelOnFinish", &NVSLoader::openLevelOnFinish);
}
ENGINE_REGISTER(NVSLoader);

const std::vector<Ref<NVSData>>& NVSLoader::staticInstance() {
    return engine::shared<HandedOn>().lists;
}

void NVSLoader::whenStarted() {
    for (const Ref<NVSData>& list : soundDatas) {
        for (const auto [id, sound] : *list->soundInfos) {
            readClipFromFile(*list, id, "");
        }
    }
    engine::log::info("{}", soundPaths_);
}

void NVSLoader::readClipFromFile(NVSData& list, int soundId, const std::string& description) {
    const NVSData::SoundInfo& sound = (*list.soundInfos)[soundId];
    std::string path = sound.name + ".wav";
    // A sound "step" in group "feet" of the list "Hero" is sought at "Hero/feet/step.wav". If its
    // group id is not in the list, the path is just "step.wav".
    if (const NVSData::group* group = list.groups->find(sound.groupId)) {
        path = list.assetName() + "/" + group->name + "/" + path;
    }
    // Building the address also appends the path to soundPaths_, so the line break below ends up
    // as a blank line between entries.
    wwws_.push_back({globalizeLocalPath(path, description), list, soundId});
    soundPaths_ += "\r\n";
}

std::string NVSLoader::globalizeLocalPath(const std::string& localPath,
                                          const std::string& description) {
    addDescription(localPath, description);
    return escaped(fmt::format("{}{}/../sounds/{}", fileScheme,
                               engine::launchOptions().contentDirs.at(0).string(), localPath));
}

void NVSLoader::addDescription(const std::string& path, const std::string& description) {
    // Pads the description with dashes to 30 columns so that the paths line up. An empty
    // description gives thirty dashes; a longer one is not cut.
    soundPaths_ += fmt::format("{:-<{}}{}\r\n", description, descriptionColumn, path);
}

std::string NVSLoader::escaped(const std::string& address) {
    std::string result;
    for (const char letter : address) {
        result += letter == ' ' ? std::string("%20") : std::string(1, letter);
    }
    return result;
}

void NVSLoader::eachFrame() {
    // The exchange empties the queue while the loop owns the old entries.
    for (const clipElement& wanted : std::exchange(wwws_, {})) {
        const Ref<engine::AudioClip> clip = readClip(wanted.address);
        // A missing, unreadable or zero-length file leaves clipFromFile as it was, so the authored
        // clip stays in use.
        if (clip && clip->length() > 0.0f) {
            (*wanted.list->soundInfos)[wanted.soundId].clipFromFile = clip;
        }
    }
    if (openLevelOnFinish) {
        // Stored before the scene is requested, so that the lists are in place when its objects
        // look for them.
        engine::shared<HandedOn>().lists = soundDatas;
        engine::loadScene(levelName);
    }
    // The work is done once; left enabled, this would request the scene again on every frame.
    setEnabled(false);
}

}  // namespace quillon
