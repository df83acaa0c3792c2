/*
 * Opens the debug menu inside a running game, picks pages through its filter field and clicks
 * their rows, then checks the engine's state or the benchmark log. The tests cover rows that work,
 * rows that have nothing to act on, and rows that take the game apart while the menu has to stay
 * usable.
 */
#include "tools/debug/debug_menu.hpp"

#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "menus/loading_curtain.hpp"
#include "tools_test.hpp"

namespace quillon {
namespace {

using engine::input::Key;
using testing::HasSubstr;

class DebugMenuTest : public ToolsTest {
protected:
    // Set in the constructor because that runs before SetUp.
    DebugMenuTest() { options.testMode = true; }

    void openPage(const std::string& filter) {
        // V is tapped just when the filter is not on screen, so a test can change pages without
        // touching an open menu.
        if (!shown("option filter")) {
            tap(Key::V);
            runFrames(3);
        }
        typeAfter("option filter", filter);
    }
};

TEST_F(DebugMenuTest, ItsPagesFreezeTimeSwitchLanguageAndReportTheBackground) {
    openLevel("0.0.0");
    tap(Key::V);
    runFrames(3);
    EXPECT_EQ(engine::gui::shownControls().size(), 2U);

    openPage("1");
    run(0.6f);
    EXPECT_TRUE(shown("fps: 6"));
    click("log background info");
    click("freeze time");
    EXPECT_EQ(engine::time::scale(), 0.0f);
    click("freeze time");
    // Thawing returns to the game's tuned scale, which need not be 1.
    EXPECT_EQ(engine::time::scale(), KXGameValues::Shared()->gamePlayTimeScale);

    openPage("16");
    click("<");
    EXPECT_EQ(NVLocalizationStrings::Shared()->activeLanguage(), SystemLanguage::Spanish);

    openPage("32");
    EXPECT_THAT(DQBenchmark::outputLog(), HasSubstr("SBRoot: 1\n"));
    EXPECT_THAT(DQBenchmark::outputLog(), HasSubstr(R"({"name":"root","active":true)"));
    typeAfter("character per page", "3");
    EXPECT_EQ(shown("active: ")->text.size(), 10U);
}

TEST_F(DebugMenuTest, RowsWithNothingToActOnDoNothing) {
    startGame();
    run(1.0f);
    // Leaves the download rows without a group to work on.
    KXGameValues::Shared()->networkPreDownloadOrder.firstGroup = nullptr;
    openPage("68");
    EXPECT_FALSE(shown("no problem"));
    click("start downloading all");
    openPage("1");
    click("auto reload");
    run(1.0f);
    // A curtain that stays away shows that no reload was begun.
    EXPECT_FALSE(KXMenuLoading::shared()->isOpen());

    playLevel();
    // Takes the background away, if there is one, so that both background rows find nothing.
    engine::destroy(map().backgroundRoot() ? &map().backgroundRoot()->object() : nullptr);
    openPage("1");
    click("has static background");
    click("log background info");
    hold(Key::Up, 0.1f);
    // Still empty, so the click on the background row wrote nothing.
    EXPECT_EQ(DQBenchmark::outputLog(), "");
}

TEST_F(DebugMenuTest, TheGameSurvivesBeingStrippedDownToTheMenu) {
    openLevel("0.0.0");
    openPage("8");
    for (const char* row :
         {"disable physics", "make ropes", "unsimulate", "deactivate all", "map rb active"}) {
        click(row);
    }
    openPage("1");
    for (const char* row :
         {"disable particle", "hide invisible", "deactivate invisible", "hide playing",
          "delete camera", "TBAnimation", "renderers enabled", "unload unusued", "erase all"}) {
        // The order counts: erase all comes last, as the rows before it need something to work on.
        click(row);
    }
    run(0.5f);
    EXPECT_FALSE(KXLevelContext::Shared());
    EXPECT_FALSE(engine::findObject("camera"));
    // The menu must still take a click after the level context and the camera are gone.
    click("open empty scene");
    EXPECT_TRUE(engine::findObject("camera"));
}

}  // namespace
}  // namespace quillon
