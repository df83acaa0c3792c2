/*
 * Looks up texts by key in one chosen language. Loading first merges the areas into the key and
 * language lists; after that each lookup goes through selected(), which settles the language on
 * demand, and then through that language's index, built at its first search. The choice is stored
 * as a language and not as a pointer, so it survives growth of the list.
 */
#include "game/localization/localization_strings.hpp"

namespace quillon {

void LocalizedTexts::describe(engine::TypeBuilder<LocalizedTexts>& type) {
    type.field("languages", &LocalizedTexts::languages).field("texts", &LocalizedTexts::texts);
}
ENGINE_REGISTER(LocalizedTexts);

void NVLocalizationStrings::StringPair::describe(engine::TypeBuilder<StringPair>& type) {
    type.field("key", &StringPair::key).field("value", &StringPair::value);
}

// The index is left out because ensure() can rebuild it from the values.
void NVLocalizationStrings::Strings::describe(engine::TypeBuilder<Strings>& type) {
    type.field("key", &Strings::key)
        .field("noWrapPreferred", &Strings::noWrapPreferred)
        .field("values", &Strings::values);
}

void NVLocalizationStrings::describe(engine::TypeBuilder<NVLocalizationStrings>& type) {
    type.field("defaultLanguage", &NVLocalizationStrings::defaultLanguage)
        .field("keys", &NVLocalizationStrings::keys)
        .field("languages", &NVLocalizationStrings::languages)
        .field("areas", &NVLocalizationStrings::areas)
        .field("extraCharacters", &NVLocalizationStrings::extraCharacters);
}
ENGINE_REGISTER(NVLocalizationStrings);

// Builds the index once and keeps it until setDirty() drops it; pairs changed in between stay
// unseen by find().
void NVLocalizationStrings::Strings::ensure() {
    if (indexedValues_) {
        return;
    }
    indexedValues_.emplace();
    for (const StringPair& pair : values) {
        // Overwrites, so with pairs (a, 1) and (a, 2) the key a gives 2.
        indexedValues_->insert_or_assign(pair.key, pair.value);
    }
}

// The pointer leads into the index, so it is good only until setDirty().
const std::string* NVLocalizationStrings::Strings::find(std::string_view textKey) {
    ensure();
    const auto found = indexedValues_->find(textKey);
    return found == indexedValues_->end() ? nullptr : &found->second;
}

Ref<NVLocalizationStrings> NVLocalizationStrings::Shared() {
    auto& table = engine::shared<Ref<NVLocalizationStrings>>();
    // A load that gives nothing is tried again at the next call.
    if (!table) {
        table = engine::load<NVLocalizationStrings>(RESOURCE_PATH);
    }
    return table;
}

void NVLocalizationStrings::whenLoaded() {
    for (const Ref<LocalizedTexts>& area : areas) {
        if (area) {
            addArea(*area);
        }
    }
}

void NVLocalizationStrings::addArea(const LocalizedTexts& area) {
    for (const auto& [key, texts] : area.texts) {
        // Texts match languages by position, so a key with three texts for two languages is logged
        // and skipped whole, before it reaches the key list.
        if (texts.size() != area.languages.size()) {
            engine::log::error("{}: \"{}\" needs one text for each language", area.logName(), key);
            continue;
        }
        keys.push_back(key);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Searched anew for each text, since adding a language may move the entries and leave
            // an earlier pointer dangling.
            Strings* strings = findLanguage(area.languages[i]);
            if (!strings) {
                strings = &newLanguage();
                strings->key = area.languages[i];
            }
            strings->values.push_back({key, texts[i]});
        }
    }
}

// Searches from the back, so the later of two entries for one language is used.
NVLocalizationStrings::Strings* NVLocalizationStrings::findLanguage(SystemLanguage language) {
    const auto found = std::find_if(languages.rbegin(), languages.rend(),
                                    [&](const Strings& entry) { return entry.key == language; });
    return found == languages.rend() ? nullptr : &*found;
}

NVLocalizationStrings::Strings* NVLocalizationStrings::selected() {
    // The device language is asked for only while nothing is chosen. If the table lacks it, the
    // default is tried; if that is missing too, the choice stays empty and the answer is null.
    if (!selected_ && !trySetActiveLanguage(deviceLanguage())) {
        trySetActiveLanguage(defaultLanguage);
    }
    return selected_ ? findLanguage(*selected_) : nullptr;
}

SystemLanguage NVLocalizationStrings::activeLanguage() {
    const Strings* strings = selected();
    return strings ? strings->key : defaultLanguage;
}

bool NVLocalizationStrings::canActiveLanguageWrap() {
    const Strings* strings = selected();
    return !strings || !strings->noWrapPreferred;
}

// A language outside the table leaves the current choice as it was.
bool NVLocalizationStrings::trySetActiveLanguage(SystemLanguage language) {
    if (!findLanguage(language)) {
        return false;
    }
    selected_ = language;
    return true;
}

std::string NVLocalizationStrings::getString(std::string_view key) {
    // With no language at all the answer is an empty text; only a key missing from a selected
    // language throws.
    if (!selected()) {
        return {};
    }
    if (std::optional<std::string> text = tryGetString(key)) {
        return *text;
    }
    throw std::out_of_range(
        fmt::format("The given key was not present in the dictionary. ({})", key));
}

// The fallback serves both for a missing key and for a missing language.
std::string NVLocalizationStrings::getString(std::string_view key, std::string_view fallback) {
    return tryGetString(key).value_or(std::string(fallback));
}

std::optional<std::string> NVLocalizationStrings::tryGetString(std::string_view key) {
    Strings* strings = selected();
    const std::string* text = strings ? strings->find(key) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

NVLocalizationStrings::Strings& NVLocalizationStrings::LanguageAt(int index) {
    // A negative index turns into a huge unsigned one, so at() throws for it as well.
    return languages.at(static_cast<std::size_t>(index));
}

std::vector<SystemLanguage> NVLocalizationStrings::LanguageEnums() const {
    std::vector<SystemLanguage> result;
    for (const Strings& entry : languages) {
        result.push_back(entry.key);
    }
    return result;
}

void NVLocalizationStrings::deleteLanguage(int index) {
    // Going through LanguageAt makes a bad index throw before anything is erased.
    const std::ptrdiff_t checkedIndex = &LanguageAt(index) - languages.data();
    languages.erase(languages.begin() + checkedIndex);
    handleLanguageListChange();
}

void NVLocalizationStrings::handleLanguageListChange() {
    if (selected_ && !findLanguage(*selected_)) {
        // The next call of selected() starts again from the device language.
        selected_.reset();
    }
}

std::string localized(std::string_view key) {
    return NVLocalizationStrings::Shared()->getString(key);
}

}  // namespace quillon
