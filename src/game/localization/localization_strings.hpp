#pragma once

#include <map>

#include "foundation/core.hpp"
#include "platform/native/system_language.hpp"

namespace quillon {

/// The texts of one area of the game, with the languages side by side.
class LocalizedTexts : public engine::Asset {
public:
    std::vector<SystemLanguage> languages;
    /// For each key, one text for each of `languages`.
    std::map<std::string, std::vector<std::string>> texts;

    static void describe(engine::TypeBuilder<LocalizedTexts>& type);
};

/// Every text of the game by key, in the language of the device.
class NVLocalizationStrings : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Localization/strings";

    struct StringPair {
        std::string key;
        std::string value;

        static void describe(engine::TypeBuilder<StringPair>& type);
    };

    /// The texts of one language.
    struct Strings {
        SystemLanguage key{};
        bool noWrapPreferred = false;
        std::vector<StringPair> values;  ///< Call `setDirty` after changing them.

        /// Null when there is none. Of two pairs with one key, the later counts.
        const std::string* find(std::string_view textKey);
        void ensure();
        void setDirty() { indexedValues_.reset(); }
        std::string ToString() const { return engine::enumName(key); }

        static void describe(engine::TypeBuilder<Strings>& type);

    private:
        std::optional<std::map<std::string, std::string, std::less<>>> indexedValues_;
    };

    SystemLanguage defaultLanguage = SystemLanguage::English;
    std::vector<std::string> keys;
    std::vector<Strings> languages;
    /// Added to `keys` and `languages` when the table is loaded.
    std::vector<Ref<LocalizedTexts>> areas;
    std::string extraCharacters;  ///< What fonts must carry beyond the texts.

    static Ref<NVLocalizationStrings> Shared();

    /// Null only when the table lacks its default language.
    Strings* selected();
    SystemLanguage activeLanguage();
    bool canActiveLanguageWrap();
    bool trySetActiveLanguage(SystemLanguage language);

    /// Throws when the selected language lacks the key.
    std::string getString(std::string_view key);
    std::string getString(std::string_view key, std::string_view fallback);
    std::optional<std::string> tryGetString(std::string_view key);
    std::string operator[](std::string_view key) { return getString(key); }

    Strings& LanguageAt(int index);
    std::vector<SystemLanguage> LanguageEnums() const;

    /// The answer is good until the list changes again.
    Strings& newLanguage() { return languages.emplace_back(); }
    void deleteLanguage(int index);
    /// Chooses afresh when the selected language has left the list.
    void handleLanguageListChange();

    static void describe(engine::TypeBuilder<NVLocalizationStrings>& type);

private:
    void whenLoaded() override;

    void addArea(const LocalizedTexts& area);
    Strings* findLanguage(SystemLanguage language);

    std::optional<SystemLanguage> selected_;
};

/// Short for `NVLocalizationStrings::Shared()->getString(key)`.
std::string localized(std::string_view key);

}  // namespace quillon
