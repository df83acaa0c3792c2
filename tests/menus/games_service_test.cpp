/*
 * Plays the games service screen over the level map with keys, gamepad and pointer, and compares
 * its rows with the data held by a local service. Each test calls showMap first, which starts the
 * game and waits until the map is ready for input. Tests then open a page by a map button or
 * through KXSocial, wait with runUntilOpen, and usually give the card time to drop in before they
 * go on. Achievements and scores are written straight into the local service before the page that
 * shows them is opened.
 */
#include "menus/games_service/games_service_screen.hpp"

#include "engine/input/inject.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/social/achievement_handler.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "hud/level_select/world_map.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/social/social_platform.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "support/game/game_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

namespace inject = engine::input::inject;
using engine::input::Key;
using engine::input::PadButton;
using Page = KXGamesServiceScreen::Page;
using Norvak::SocialPlatforms::LocalGamesService;
using Norvak::SocialPlatforms::SocialPlatformAndroid;

// Casts to a reference, so another native class raises std::bad_cast here instead of handing back
// null.
LocalGamesService& service() {
    return dynamic_cast<LocalGamesService&>(SocialPlatformAndroid::Instance()->NativeClass());
}

/// The shipped map, screen and texts, after the first level.
class GamesServiceScreenTest : public GameTest {
protected:
    // The language is set before the map is prepared, so that the menu comes up in it. A failed
    // assertion in here leaves just this helper, and the calling test carries on.
    void showMap(SystemLanguage language = SystemLanguage::English) {
        startGame();
        NVLocalizationStrings::Shared()->trySetActiveLanguage(language);
        const auto record = context().progressData->Item({});
        record->completed = record->opened = true;
        context().progressData->setItem({}, record);
        KXMenuManager& menus = *context().menuManager;
        menus.levelSelectMenu->prepare(LevelPath{}, false);
        menus.showMenu(menus.levelSelectMenu);
        KXLevelSelectMenuUI& map = *menus.levelSelectMenu->ui;
        ASSERT_TRUE(runUntil([&] { return map.detailStone->isOpen() && map.isReadyToInteract(); }));
        run(1.0f);
    }

    static KXLevelSelectMenuUI& world() { return *context().menuManager->levelSelectMenu->ui; }
    // Gives the index of the stone the character stands on, or -1 while it runs, so a comparison
    // with a stone also fails during a walk.
    static int standingAt() {
        const KXLevelSelectCharacterRunner& runner = *world().characterRunner;
        return runner.isRunning() ? -1 : runner.currentLevel->indexInMap;
    }
    static const engine::Component& button(std::string_view name) {
        return engine::findObject(name)->transform();
    }
    static KXGamesServiceScreen* screen() { return KXGamesServiceScreen::shared().get(); }
    /// An element of the screen.
    static engine::SceneObject& part(std::string_view name) {
        // Finds elements that have a ui::Box and takes the first with the name; an unknown name
        // throws, so the test fails with that name in its message.
        for (const Ref<engine::ui::Box>& box : screen()->componentsInChildren<engine::ui::Box>()) {
            if (box->object().name() == name) {
                return box->object();
            }
        }
        throw std::runtime_error(fmt::format("the screen has no {:?}", name));
    }
    // Touches the shade 4 units in from its left edge at half height, worked out in the shade's
    // own coordinates and then turned into pixels. The frame in between lets the press register
    // before the release.
    void tapBesideTheCard() {
        const engine::ui::Box& shade = engine::ui::Box::of(part("shade"));
        pressAt(shade.localToScreen({shade.rect().x + 4.0f, shade.rect().center().y}));
        runFrames();
        releaseMouse();
    }
    [[nodiscard]] bool runUntilOpen(Page page) {
        // Turning a tab leaves the screen open, so the page has to match as well.
        return runUntil([page] { return screen()->isOpen() && screen()->page() == page; }, 1.0f);
    }
    [[nodiscard]] bool runUntilClosed() {
        return runUntil([] { return !screen()->isOpen(); }, 1.0f);
    }

    // The pointers own nothing, so use them before the screen changes its rows. The tests rely on
    // the order for the first and the fourth row.
    template <class Row>
    static std::vector<Row*> shownRows() {
        std::vector<Row*> rows;
        for (const Ref<Row>& row : screen()->componentsInChildren<Row>()) {
            rows.push_back(row.get());
        }
        return rows;
    }
    static const KXServiceAchievementRow& achievementTitled(std::string_view title) {
        for (const KXServiceAchievementRow* row : shownRows<KXServiceAchievementRow>()) {
            if (row->title->text == title) {
                return *row;
            }
        }
        throw std::runtime_error(fmt::format("no achievement is titled {:?}", title));
    }
};

TEST_F(GamesServiceScreenTest, TheMapsTrophyAndStopwatchOpenItAndEachWayBackClosesIt) {
    showMap();
    inject::attachGamepad();
    const int stone = standingAt();
    struct Way {
        const char* button;
        bool byKeys;
        Page page;
        std::function<void()> close;
    };
    // Both buttons are tried with keys and with the pointer, and each row closes the screen in a
    // different way.
    const Way ways[] = {
        {"achievements", false, Page::achievements, [this] { tap(Key::Escape); }},
        {"leaderboards", true, Page::leaderboards, [this] { pressPadButton(PadButton::Action2); }},
        {"achievements", true, Page::achievements, [this] { pressPadButton(PadButton::Command); }},
        {"leaderboards", false, Page::leaderboards, [this] { tapBesideTheCard(); }},
        {"achievements", false, Page::achievements,
         [] { clickOn(*part("close").component<engine::ui::Button>()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(fmt::format("{} by {}", way.button, way.byKeys ? "keys" : "pointer"));
        if (way.byKeys) {
            chooseByKeys(button(way.button));
        } else {
            clickOn(*button(way.button).component<engine::ui::Button>());
        }
        ASSERT_TRUE(runUntilOpen(way.page));
        run(0.6f);

        // The map waits under it: it hears neither a walk nor a press.
        hold(Key::Left, 0.4f);
        hold(Key::Right, 0.4f);
        tap(Key::Space);
        run(0.5f);
        EXPECT_EQ(standingAt(), stone);
        // An open curtain would mean that Space had started a level.
        EXPECT_FALSE(KXMenuLoading::shared()->isOpen());
        // A freshly made KXInput reports it too, so the block is shared between instances and not
        // kept in one.
        EXPECT_TRUE(KXInput().isDisabled());

        way.close();
        ASSERT_TRUE(runUntilClosed());
        EXPECT_FALSE(screen()->object().activeSelf());
        EXPECT_TRUE(runUntil([] { return KXInput().Enabled(); }, 0.5f));
        // Waits long enough for a popup to appear if the same key had also reached the map as a
        // back.
        run(0.5f);
        EXPECT_FALSE(KXPopup::isVisible()) << "the back that closed it asks nothing of the map";
    }
}

TEST_F(GamesServiceScreenTest, ADoubleClickOnTheTrophyLeavesItOpen) {
    showMap();
    const engine::Component& trophy = *button("achievements").component<engine::ui::Button>();
    clickOn(trophy);
    ASSERT_TRUE(runUntilOpen(Page::achievements));
    run(0.15f);
    // By now the shade covers the trophy. Without this check the second click might land on the
    // map button again, and the test would prove nothing about the shade.
    ASSERT_EQ(engine::ui::Canvas::topmostAt(pixelOf(trophy))->object().name(), "shade");
    // This click falls on the shade so soon after opening that it must not close the screen, as a
    // later one does.
    clickOn(trophy);
    run(1.0f);
    EXPECT_TRUE(screen()->isOpen());

    tapBesideTheCard();
    EXPECT_TRUE(runUntilClosed()) << "a tap beside the card closes it once it has dropped in";
}

TEST_F(GamesServiceScreenTest, ItsTabsTurnByKeysPadAndPointerAndItsListScrolls) {
    showMap();
    KXSocial::Shared()->showMenu();
    ASSERT_TRUE(runUntilOpen(Page::achievements));
    run(0.6f);
    engine::ui::ScrollView& list = *screen()->list;
    // Scroll is 1 at the top and shrinks on the way down, so Down has to make it smaller.
    EXPECT_EQ(list.scroll(), 1.0f);
    hold(Key::Down, 0.5f);
    const float scrolled = list.scroll();
    EXPECT_LT(scrolled, 0.9f);
    hold(Key::Up, 0.2f);
    EXPECT_GT(list.scroll(), scrolled);

    hold(Key::Right, 0.2f);
    run(0.3f);
    tap(Key::Enter);
    ASSERT_TRUE(runUntilOpen(Page::leaderboards));
    run(0.5f);
    EXPECT_EQ(list.scroll(), 1.0f) << "a new page starts at its top";

    inject::attachGamepad();
    inject::padStick(engine::input::Stick::Left, {-1.0f, 0.0f});
    run(0.2f);
    // The injected stick stays where it was put, so it is centred by hand before the button is
    // pressed.
    inject::padStick(engine::input::Stick::Left, {});
    run(0.3f);
    pressPadButton(PadButton::Action1);
    ASSERT_TRUE(runUntilOpen(Page::achievements));
    inject::padStick(engine::input::Stick::Left, {0.0f, -1.0f});
    run(0.4f);
    inject::padStick(engine::input::Stick::Left, {});
    EXPECT_LT(list.scroll(), 0.95f);

    clickOn(*screen()->timesTab);
    ASSERT_TRUE(runUntilOpen(Page::leaderboards));
}

TEST_F(GamesServiceScreenTest, ItShowsWhatTheServiceHoldsInBothLanguages) {
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish}) {
        SCOPED_TRACE(language == SystemLanguage::English ? "in English" : "in Spanish");
        showMap(language);
        // The percentages cover different cases: 100 is won, 60.000001 is three of five steps, 40
        // is two of five, and 37.5 belongs to an achievement without steps and is shown cut down
        // to 37%.
        service().achievements = {{"first_coin_badge", 100.0},
                                  {"sure_footed_2", 60.000001},
                                  {"gone_with_the_gust", 40.0},
                                  {"hundred_percent_completition", 37.5}};
        // Scores are in hundredths of a second: 5234 is 52.34 seconds, shown as 0'52" and under
        // the goal of 1'00"; 7744 is 77.44 seconds, shown as 1'17", and misses the goal of 1'15".
        service().scores = {{"TimeW1L1", 5234}, {"TimeW2L2", 7744}};
        const std::vector<KXAchievementHandler::ListedAchievement> listed =
            KXAchievementHandler::everyAchievement();
        KXSocial::Shared()->showMenu();
        ASSERT_TRUE(runUntilOpen(Page::achievements));
        const auto rows = shownRows<KXServiceAchievementRow>();
        ASSERT_EQ(rows.size(), listed.size());
        for (const KXServiceAchievementRow* row : rows) {
            EXPECT_FALSE(row->title->text.empty());
            EXPECT_FALSE(row->about->text.empty()) << row->title->text;
            // A brace left in the text would be a placeholder that was never filled in.
            EXPECT_THAT(row->title->text + row->about->text, testing::Not(testing::HasSubstr("{")));
        }
        const std::string first = rows.front()->title->text;
        EXPECT_EQ(first, language == SystemLanguage::English ? "A full purse" : "Bolsa llena");
        EXPECT_TRUE(rows.front()->isWon());
        EXPECT_TRUE(rows.front()->won->isActive());
        EXPECT_EQ(std::ranges::count_if(rows, &KXServiceAchievementRow::isWon), 1);
        EXPECT_EQ(
            screen()->summary->text,
            fmt::format(fmt::runtime(language == SystemLanguage::English ? "1 of {} won"
                                                                         : "1 de {} conseguidos"),
                        listed.size()));
        if (language == SystemLanguage::English) {
            const KXServiceAchievementRow& steps = achievementTitled("Sure-footed II");
            EXPECT_EQ(steps.progress->text, "3/5");
            EXPECT_FLOAT_EQ(steps.bar->fillAmount, 0.6f);
            EXPECT_EQ(achievementTitled("Gone with the gust").progress->text, "2/5");
            EXPECT_EQ(achievementTitled("Master gardener").progress->text, "37%");
            // The service holds no entry for this one, so its progress is hidden instead of
            // showing a zero.
            EXPECT_FALSE(achievementTitled("Sweet dreams").progress->object().isActive());
        }

        // The level-end screen's trophy asks for one board.
        KXSocial::Shared()->showLeaderboard(LevelPath{0, 1, 1});
        // The path {0, 1, 1} counts from 0 and so means level 2-2, the row marked with < below.
        ASSERT_TRUE(runUntilOpen(Page::leaderboards));
        run(0.6f);
        std::vector<std::string> shown;
        for (const KXServiceTimeRow* row : shownRows<KXServiceTimeRow>()) {
            shown.push_back(fmt::format("{} {} {} {}{}", row->level->text, row->goal->text,
                                        row->best->text, row->beaten() ? "beaten" : "not",
                                        row->pointedOut->isActive() ? " <" : ""));
        }
        const std::string level = language == SystemLanguage::English ? "Level" : "Nivel";
        EXPECT_THAT(shown, testing::ElementsAre(level + " 1-1 1'00\" 0'52\" beaten",
                                                level + " 1-2 1'20\" -'--\" not",
                                                level + " 2-1 1'20\" -'--\" not",
                                                level + " 2-2 1'15\" 1'17\" not <"));
        // The fourth row must have been scrolled into view. Its centre goes through screen
        // coordinates into the view's own, and has to lie at least half a row from the edge at
        // rect().y, give or take 1 unit.
        const engine::ui::Box& view = *screen()->list->content->parentBox();
        const engine::ui::Box& last =
            engine::ui::Box::of(shownRows<KXServiceTimeRow>()[3]->object());
        const float middle = view.screenToLocal(last.localToScreen(last.rect().center())).y;
        EXPECT_GE(middle, view.rect().y + last.rect().height / 2 - 1.0f);
        KXSocial::Shared()->social()->HideUI();
        ASSERT_TRUE(runUntilClosed());
    }
}

}  // namespace
}  // namespace quillon
