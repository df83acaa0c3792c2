#pragma once

#include <map>

#include "platform/assets/raw_assets_manager.hpp"

namespace quillon {

enum class SystemLanguage : int;

/// Knows the story videos, their subtitles in each language, and the sound bank that each needs.
class KXSubtitleManager : public engine::Asset {
public:
    struct SubtitleRawAssetsPair {
        SystemLanguage language{};
        Ref<Norvak::RawAssetsManager> rawAssets;
        std::string subtitleSuffix;  ///< For authoring tools.

        static void describe(engine::TypeBuilder<SubtitleRawAssetsPair>& type);
    };

    struct VideoSoundBank {
        std::string name;  ///< The video's, exactly as callers spell it.
        std::string bank;

        bool hasBank() const { return !bank.empty(); }
        static void describe(engine::TypeBuilder<VideoSoundBank>& type);
    };

    std::vector<SubtitleRawAssetsPair> SubtitleAssets;
    std::vector<VideoSoundBank> soundBanks;
    bool ignoreBanks = false;
    std::string subtitleFileExtension = "srt";
    Ref<Norvak::RawAssetsManagerGroup> videoAssets;

    /// Answers the path of a video's subtitles in that language, or an empty one. That may happen
    /// inside the call, before `bank` is set.
    void load(const std::string& assetName, SystemLanguage language,
              const Callback<void(const std::string&)>& result, std::string& bank);

    static void describe(engine::TypeBuilder<KXSubtitleManager>& type);

private:
    void whenLoaded() override;

    std::map<SystemLanguage, Ref<Norvak::RawAssetsManager>> pairs_;
    std::map<std::string, std::string> soundbanksFast_;
};

/// Marks the template for subtitles. The video player parses and draws them by itself.
class SubtitleDisplayer : public engine::Component {};

}  // namespace quillon
