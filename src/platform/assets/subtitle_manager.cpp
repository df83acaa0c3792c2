/*
 * Finds a video's subtitle file and sound bank. Loading turns the authored lists into two maps,
 * one from language to catalogue and one from video name to bank. A request then passes the
 * subtitle's file name on to the catalogue of its language and looks the bank up separately.
 */
#include "platform/assets/subtitle_manager.hpp"

#include "platform/native/system_language.hpp"

namespace quillon {

void KXSubtitleManager::SubtitleRawAssetsPair::describe(
    engine::TypeBuilder<SubtitleRawAssetsPair>& type) {
    type.field("language", &SubtitleRawAssetsPair::language)
        .field("rawAssets", &SubtitleRawAssetsPair::rawAssets)
        .field("subtitleSuffix", &SubtitleRawAssetsPair::subtitleSuffix);
}

void KXSubtitleManager::VideoSoundBank::describe(engine::TypeBuilder<VideoSoundBank>& type) {
    type.field("name", &VideoSoundBank::name).field("bank", &VideoSoundBank::bank);
}

void KXSubtitleManager::describe(engine::TypeBuilder<KXSubtitleManager>& type) {
    type.field("subtitleAssets", &KXSubtitleManager::SubtitleAssets)
        .field("soundBanks", &KXSubtitleManager::soundBanks)
        .field("ignoreBanks", &KXSubtitleManager::ignoreBanks)
        .field("subtitleFileExtension", &KXSubtitleManager::subtitleFileExtension)
        .field("videoAssets", &KXSubtitleManager::videoAssets);
}
ENGINE_REGISTER(KXSubtitleManager);
ENGINE_REGISTER(SubtitleDisplayer);

void KXSubtitleManager::whenLoaded() {
    for (const SubtitleRawAssetsPair& pair : SubtitleAssets) {
        // A language listed twice keeps its last catalogue.
        pairs_[pair.language] = pair.rawAssets;
    }
    if (ignoreBanks) {
        return;
    }
    for (const VideoSoundBank& entry : soundBanks) {
        // Entries without a bank are skipped before the duplicate check, so only a second entry
        // that names a bank throws.
        if (entry.hasBank() && !soundbanksFast_.emplace(entry.name, entry.bank).second) {
            throw std::invalid_argument("the video " + entry.name + " has two sound banks");
        }
    }
}

void KXSubtitleManager::load(const std::string& assetName, SystemLanguage language,
                             const Callback<void(const std::string&)>& result, std::string& bank) {
    const auto catalogue = pairs_.find(language);
    if (catalogue == pairs_.end()) {
        result("");
    } else {
        // Swaps the video's extension for the subtitles': "intro.mp4" becomes "intro.srt". Without
        // a dot `rfind` gives `npos`, and the whole name is kept.
        const std::string baseName = assetName.substr(0, assetName.rfind('.'));
        catalogue->second->load(baseName + "." + subtitleFileExtension, result);
    }
    // Looked up by the name as given, extension included, and even when the language has no
    // subtitles.
    const auto entry = soundbanksFast_.find(assetName);
    bank = ignoreBanks || entry == soundbanksFast_.end() ? "" : entry->second;
}

}  // namespace quillon
