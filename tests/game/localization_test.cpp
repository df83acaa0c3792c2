/*
 * Writes a two-language string table as content, loads it through the shared instance and checks
 * which text a lookup gives as languages are switched, removed or left without a text.
 */
#include "game/localization/localization_strings.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

class LocalizationTest : public EngineTest {
protected:
    NVLocalizationStrings& table(std::string_view texts) {
        // Doubled braces come out of the formatting as single ones, so the argument becomes the
        // inside of the map: texts: {greeting: [hey, kaixo]}.
        writeContent("Localization/strings.yaml", fmt::format(R"(
            type: NVLocalizationStrings
            defaultLanguage: Basque
            areas: [{{languages: [Faroese, Basque], texts: {{{}}}}}]
        )",
                                                              texts));
        return *NVLocalizationStrings::Shared();
    }
};

TEST_F(LocalizationTest, FallsBackToItsDefaultAndSwitchesOnlyToLanguagesThatItHas) {
    NVLocalizationStrings& strings = table("greeting: [hey, kaixo]");
    EXPECT_EQ(localized("greeting"), "kaixo");
    EXPECT_FALSE(strings.trySetActiveLanguage(SystemLanguage::Thai));
    EXPECT_EQ(strings.activeLanguage(), SystemLanguage::Basque);
    EXPECT_TRUE(strings.trySetActiveLanguage(SystemLanguage::Faroese));
    EXPECT_EQ(localized("greeting"), "hey");

    // Index 0 is Faroese, the active language, so lookups have to return to Basque.
    strings.deleteLanguage(0);
    EXPECT_EQ(localized("greeting"), "kaixo");
}

TEST_F(LocalizationTest, RefusesAKeyThatIsMissingOrLacksALanguage) {
    expectError("one text for each language");
    // One text cannot serve two languages, so farewell is refused as a whole rather than answering
    // in Faroese alone.
    NVLocalizationStrings& strings = table("greeting: [hey, kaixo], farewell: [bei]");
    EXPECT_THROW(localized("farewell"), std::out_of_range);
    EXPECT_EQ(strings.getString("farewell", "bye"), "bye");
}

}  // namespace
}  // namespace quillon
