/*
 * Plays the level select map as a player would, with mouse, touch, keys and pad, and checks where
 * the hero stands, what the panel shows and which world is selected. The fixture writes completed
 * levels into the progress data first and opens the map afterwards, because the map is built from
 * that data. Tests then act, let time run or wait for a condition, and only then look, since
 * walks, fades and zooms take time. Stones are numbered through all worlds from 0: 0 to 3 belong
 * to the first world, and 4 begins the second.
 */
#include "hud/level_select/world_map.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui.hpp"
#include "engine/video/video.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/download_notifier.hpp"
#include "hud/level_select/hint_bubble.hpp"
#include "hud/level_select/level_select_menu.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/story_book/book_page.hpp"
#include "hud/story_book/story_book.hpp"
#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "menus/components/scaling_button.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "menus/navigation/custom_selectable.hpp"
#include "menus/navigation/selection_cursor.hpp"
#include "menus/popup.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/game/game_test.hpp"
#include "support/pointer_input.hpp"

namespace quillon {
namespace {

namespace inject = engine::input::inject;
using engine::input::Key;
using engine::ui::Selectable;
using State = KXLevelSelectMenuUI::State;

/// Tall and narrow to wide, with usual shapes between.
constexpr engine::Vec2i windowShapes[] = {{600, 720},   {480, 800},  {720, 1280},
                                          {1024, 1024}, {1920, 600}, {1280, 720}};

// The accessors go through context() on each call and keep nothing, so they still lead to the
// current map after a test has started the game a second time.
class WorldMapTest : public GameTest {
protected:
    /// Shows the map as on the way back from the last of so many completed levels.
    void showMapAfter(int completedLevels, bool newlyCompleted = false,
                      SystemLanguage language = SystemLanguage::English) {
        startGame();
        // The language is chosen between the start and the opening of the map, so that the map's
        // texts are looked up in it.
        NVLocalizationStrings::Shared()->trySetActiveLanguage(language);
        openMapAfter(completedLevels, newlyCompleted);
    }
    /// The same in a game already started.
    static void openMapAfter(int completedLevels, bool newlyCompleted = false) {
        std::optional<LevelPath> last;
        // The first round takes the default path, which is the first level, and later rounds take
        // its successors. After 3 rounds stones 0 to 2 are completed and last is the path of stone
        // 2. With 0 rounds last stays empty, and the map opens with no level to come back from.
        for (int i = 0; i < completedLevels; ++i) {
            last = last ? KXMapData::Shared()->getNextPath(*last) : LevelPath{};
            complete(*last, 10);
        }
        KXMenuManager& menus = *context().menuManager;
        menus.levelSelectMenu->prepare(last, newlyCompleted);
        menus.showMenu(menus.levelSelectMenu);
    }
    void showReadyMapAfter(int completedLevels, SystemLanguage language = SystemLanguage::English) {
        showMapAfter(completedLevels, false, language);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run and may fail as a consequence.
        ASSERT_TRUE(runUntil([] { return panel().isOpen() && world().isReadyToInteract(); }));
        run(2.0f);
    }
    static void complete(const LevelPath& path, int coins) {
        const auto record = context().progressData->Item(path);
        record->completed = record->opened = true;
        record->collectedCoinCount = coins;
        context().progressData->setItem(path, record);
    }

    static KXLevelSelectMenuUI& world() { return *context().menuManager->levelSelectMenu->ui; }
    static KXLevelDetailStone& panel() { return *world().detailStone; }
    static KXLevelSelectCharacterRunner& runner() { return *world().characterRunner; }
    // While he is on the move the answer is -1, which no stone has. A wait for standingAt() == 1
    // therefore ends on his arrival and not when he sets out.
    static int standingAt() {
        return runner().isRunning() ? -1 : runner().currentLevel->indexInMap;
    }
    static float heroAlpha() { return runner().Holdrin->animController().Color().a; }

    /// What the panel shows in one of its rows: centred on it, and no wider.
    template <class Shown>
    static std::vector<Ref<Shown>> shownWithin(const engine::Component& row) {
        const engine::Bounds area = row.component<engine::Collider>()->bounds();
        std::vector<Ref<Shown>> found;
        for (const Ref<Shown>& shown : panel().template componentsInChildren<Shown>()) {
            const engine::Bounds drawn = shown->bounds();
            // The row's own depth stands in for that of the drawing, so one that lies in front of
            // the row still counts. The centre must be inside both ways, but the full extent is
            // compared only across: a drawing taller than the row is accepted, one that sticks out
            // sideways is not.
            if (area.contains({drawn.center.x, drawn.center.y, area.center.z}) &&
                drawn.min().x >= area.min().x && drawn.max().x <= area.max().x) {
                found.push_back(shown);
            }
        }
        return found;
    }

    /// In pixels from the lower left corner.
    static Rect onScreen(const engine::Bounds& bounds) {
        // The bounds start inside out, so the first corner replaces both of them.
        Vec2 low{engine::infinity};
        Vec2 high{-engine::infinity};
        for (int corner = 0; corner < 8; ++corner) {
            // Each of the three bits of the number picks a side on one axis: 5, binary 101, gives
            // the corner at +x, -y, +z. All eight are projected because, depending on how the
            // camera looks, any of them can be the outermost on screen.
            const Vec3 flips{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
            const Vec2 pixel =
                engine::Camera::main()->worldToScreen(bounds.center + bounds.extents() * flips);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
        return Rect::fromCorners(low, high);
    }
    /// What the panel's drawings cover.
    static Rect panelOnScreen() {
        // Empty until the first drawing is found; joining with a default rectangle instead would
        // stretch the result to that rectangle. If the panel draws nothing, value() throws and the
        // test fails.
        std::optional<Rect> covered;
        for (const Ref<engine::Renderer>& drawn :
             panel().componentsInChildren<engine::Renderer>()) {
            if (drawn->object().isActive()) {
                const Rect part = onScreen(drawn->bounds());
                covered = covered ? Rect::fromCorners(glm::min(covered->min(), part.min()),
                                                      glm::max(covered->max(), part.max()))
                                  : part;
            }
        }
        return covered.value();
    }
    static bool panelShowsAtRest(const MapLevel& level) {
        // All four are needed: he can have arrived while the panel is still moving, and an open
        // panel can still belong to the level shown before.
        return standingAt() == level.indexInMap && panel().isOpen() && !panel().isTransitioning() &&
               panel().LastPath() == level.path;
    }

    void click(const engine::Component& target) {
        // This is a real press at a pixel and not a call to the target, so whatever lies on top
        // there takes it. The button is held for two frames and two more pass after the release,
        // which lets the map see both changes before the caller looks.
        pressAt(engine::Camera::main()->worldToScreen(target.transform().position()));
        runFrames(2);
        releaseMouse();
        runFrames(2);
    }
    void clickStone(int index) { click(*world().map.at(index)->node); }
    void drag(Vec2 from, Vec2 by) {
        constexpr int frames = 10;
        pressAt(from);
        // Eleven moves, from 0/10 to 10/10 of the way, so the pointer ends exactly at from + by.
        // The button stays down on return: a caller can look at the state in mid-drag and has to
        // release the mouse itself.
        for (int frame = 0; frame <= frames; ++frame) {
            inject::mouseMove(from + by * (static_cast<float>(frame) / frames));
            runFrames();
        }
    }
};

TEST_F(WorldMapTest, AFinishedLevelUnlocksTheNextAndPlayOpensIt) {
    showMapAfter(1);
    // Early on he still stands on the level he came back from; the walk to the new one starts by
    // itself afterwards.
    run(0.6f);
    EXPECT_EQ(standingAt(), 0);
    ASSERT_TRUE(runUntil([] { return standingAt() == 1; }));
    EXPECT_EQ(engine::audio::postCount("Map_LevelComplete"), 1);
    EXPECT_EQ(engine::audio::postCount("Map_LevelNew"), 1);
    // One completed level opens just one more.
    EXPECT_FALSE(world().map[2]->node->Unlocked());

    run(1.0f);
    click(*panel().playButton);
    ASSERT_TRUE(runUntilReloaded());
    // The numbers count from 0, so this is the second level of the first world.
    EXPECT_EQ(context().currentPath(), (LevelPath{0, 0, 1}));
}

TEST_F(WorldMapTest, HeWalksToANeighbourAndFadesOverToAnyOther) {
    showReadyMapAfter(2);
    clickStone(1);
    play(0.2f);
    // Read in the middle of the walk: between neighbours he stays solid all the way, unlike in the
    // fade from 0 to 2 below.
    EXPECT_EQ(heroAlpha(), 1.0f);
    ASSERT_TRUE(runUntil([] { return standingAt() == 1; }, 1.0f));
    EXPECT_THAT(runner().Holdrin->tr().position(),
                IsNear(Vec2(runner().getPos(*world().map[1])), 1.0f));

    clickStone(0);
    ASSERT_TRUE(runUntil([] { return standingAt() == 0; }, 1.0f));
    run(2.0f);
    // The 10 is the coin count that complete() wrote. The two seconds before it leave the panel
    // time to count up.
    EXPECT_THAT(panel().coinText->text, testing::StartsWith("10/"));
    clickStone(2);
    EXPECT_LT(heroAlpha(), 1.0f);
    // This tap lands while he is still fading over to stone 2. The wait accepts any stone, so that
    // the check after it can tell where he really ended.
    clickStone(3);
    ASSERT_TRUE(runUntil([] { return standingAt() >= 0; }, 1.0f));
    EXPECT_EQ(standingAt(), 2) << "a locked stone takes no tap";
}

TEST_F(WorldMapTest, AWalkThatCutsAFadeShortLeavesHimSolid) {
    showReadyMapAfter(4);
    // These two stones have neighbouring numbers but lie in different worlds, so he fades. The
    // ASSERT below makes sure that the fade is really under way before the next run interrupts it.
    runner().runCharacter(*world().map[3], false, nullptr);
    play(0.14f);
    ASSERT_LT(heroAlpha(), 1.0f);
    runner().runCharacter(*world().map[4], false, nullptr);
    play(0.1f);
    EXPECT_EQ(heroAlpha(), 1.0f);
}

TEST_F(WorldMapTest, TheLastLevelOfAWorldLingersAndThenGlidesToTheNext) {
    // Four completed levels bring him back from stone 3, the last of the first world. For a while
    // the panel shows that level without a play button, and then he moves on to stone 4, where the
    // button is back.
    showMapAfter(4);
    ASSERT_TRUE(runUntil([] { return panel().isOpen(); }));
    run(1.5f);
    EXPECT_FALSE(panel().playButton->object().isActive());
    EXPECT_EQ(world().SelectedWorld(), 0);

    ASSERT_TRUE(runUntil([] { return standingAt() == 4; }));
    run(1.0f);
    EXPECT_EQ(world().SelectedWorld(), 1);
    EXPECT_EQ(panel().LastPath(), (LevelPath{0, 1, 0}));
    EXPECT_TRUE(panel().playButton->object().isActive());
}

TEST_F(WorldMapTest, AsksForARatingOnlyWhenAListedLevelIsNewlyCompleted) {
    showMapAfter(3, true);
    run(1.0f);
    EXPECT_FALSE(KXPopup::isVisible());
    // The same way back, one level further on. The game is started anew, so nothing of the first
    // visit remains on screen.
    showMapAfter(4, true);
    run(1.0f);
    EXPECT_TRUE(KXPopup::isVisible());
}

TEST_F(WorldMapTest, NotNowToTheRatingMeansItIsAskedAgainAfterALaterLevel) {
    showMapAfter(4, true);
    ASSERT_TRUE(runUntil([] { return KXPopup::isVisible(); }));
    // Button 1 is the one that puts the question off. The preference must still be NotChoosen
    // afterwards, since a recorded answer would end the asking for good.
    EXPECT_TRUE(KXPopup::popup()->simulateClick(1));
    run(1.5f);
    EXPECT_EQ(context().userPreferences->globalPrefereces()->rateAppPreference,
              KXUserPreferences::RateAppPreference::NotChoosen);

    showMapAfter(6, true);
    EXPECT_TRUE(runUntil([] { return KXPopup::isVisible(); }));
}

TEST_F(WorldMapTest, ACoinCountDoesNotRunOnIntoABossPanel) {
    showReadyMapAfter(3);
    panel().showLevel(world().map[0]->path, *world().map[0]->node, true);
    // Long enough for the first panel to begin counting its ten coins, but meant to be too short
    // for it to finish. The two seconds after the switch give a count that was left running time
    // to show itself.
    play(0.6f);
    panel().showLevel(world().map[3]->path, *world().map[3]->node, true);
    play(2.0f);
    EXPECT_EQ(panel().LastPath(), (LevelPath{0, 0, 3}));
}

TEST_F(WorldMapTest, ABadgeExplainsItselfAndIsRememberedAsExplained) {
    showReadyMapAfter(0);
    click(*panel().badgeButtons[1]);
    run(0.5f);
    EXPECT_TRUE(panel().tutorial->displaying());
    // Exactly one entry: the badge that was clicked is remembered and the others are not.
    EXPECT_THAT(context().userPreferences->globalPrefereces()->explainedObjectives,
                testing::ElementsAre(panel().timeChallengeId));

    // A second click on the same badge closes the explanation again.
    click(*panel().badgeButtons[1]);
    run(0.5f);
    EXPECT_FALSE(panel().tutorial->displaying());
}

TEST_F(WorldMapTest, EveryLevelsPanelShowsTheBadgeAndTheNameOfItsMiddleObjective) {
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish}) {
        showReadyMapAfter(8, language);
        for (const auto& stop : world().map) {
            const Ref<KXLevelStoneUI> stone = stop->node.as<KXLevelStoneUI>();
            // Stops on the map that are not level stones have no such panel and are passed over.
            if (!stone) {
                continue;
            }
            // The panel is told directly which level to show, so he need not walk to each stone.
            panel().showLevel(stop->path, *stone, true);
            run(1.0f);
            SCOPED_TRACE(stop->path.ToString() + " in " + std::string(engine::enumName(language)));
            // Badge 1 stands for the objective at index 2, as objective 0 has no badge of its own.
            // A level with too few objectives makes at() throw.
            const NVLOObjective& middle = stone->objectives->objectives.at(2);
            const Button4& row = *panel().badgeButtons[1];

            // The badges still to be won show faintly, as on the pause menu.
            const auto& descriptions = KXLevelContext::objectiveDescriptions()->descriptions;
            for (const auto& [button, kind] :
                 {std::pair(1, middle.descriptionId()), {2, KXMap::COLLECT_COIN_OBJECTIVE_INDEX}}) {
                std::vector<Ref<engine::Sprite>> pictures;
                for (const auto& sprite :
                     shownWithin<engine::SpriteRenderer>(*panel().badgeButtons[button])) {
                    pictures.push_back(sprite->sprite);
                }
                // A row may hold other pictures as well, so it is enough that the right one is
                // among them.
                EXPECT_THAT(pictures, testing::Contains(descriptions[kind].sprite)) << button;
            }

            std::string words;
            for (const auto& text : shownWithin<engine::TextMesh>(row)) {
                words += text->text;
            }
            // A text fitted to the row has line breaks where its spaces were. Without this step a
            // name of several words would not be found whenever it wraps, which differs between
            // languages.
            std::ranges::replace(words, '\n', ' ');
            // The dream world objective has no time to beat and is known by its name; the others
            // are known by their time as the panel writes it.
            EXPECT_THAT(words, middle.descriptionId() == KXMap::DREAM_WORLD_OBJECTIVE_INDEX
                                   ? testing::HasSubstr(localized("hud/pause/dream"))
                                   : testing::HasSubstr(
                                         KXLevelDetailStone::formatTime(middle.floatValue())));
        }
    }
}

TEST_F(WorldMapTest, DraggingAndZoomingMoveBetweenTheUnlockedWorlds) {
    showReadyMapAfter(4);
    // He stands on stone 4 in the second world. The drag brings the first into view, and the panel
    // closes because he is not there.
    drag({640, 150}, {0, 250});
    releaseMouse();
    run(1.0f);
    EXPECT_EQ(world().SelectedWorld(), 0);
    EXPECT_FALSE(panel().isOpen());

    inject::touchDown(1, {300, 600});
    inject::touchDown(2, {900, 600});
    // The second finger goes from 900 to 700 in steps of 20, so the gap between the two shrinks
    // from 600 to 400 pixels. The map stays in Zooming while both fingers are down and settles in
    // Far once they are lifted.
    for (float closer = 0.0f; closer <= 200.0f; closer += 20.0f) {
        inject::touchMove(2, {900.0f - closer, 600.0f});
        runFrames();
    }
    EXPECT_EQ(world().state(), State::Zooming);
    inject::touchUp(2);
    inject::touchUp(1);
    run(1.0f);
    EXPECT_EQ(world().state(), State::Far);

    // From afar a click on a world zooms into it. The panel opens again without a further click
    // because he stands in this one.
    click(*world().worldList[1].worldUI);
    run(1.0f);
    EXPECT_EQ(world().state(), State::Zoomed);
    EXPECT_EQ(world().SelectedWorld(), 1);
    EXPECT_TRUE(panel().isOpen());
}

TEST_F(WorldMapTest, AtEveryWindowShapeEachOpenStoneIsInSightAndTakesAClick) {
    showReadyMapAfter(6);
    for (const engine::Vec2i& shape : windowShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        // The world shown close up when the window changes is framed anew.
        engine::screen::setSize(shape);
        run(0.5f);
        // The drawn panel may begin a little to the left of the place it is given, by its shadow,
        // but by less than 4% of the window's height: 28.8 pixels at 720.
        const float shadow = panel().openScreenRect().x - panelOnScreen().x;
        EXPECT_TRUE(shadow >= 0.0f && shadow < 0.04f * static_cast<float>(shape.y))
            << "the panel's left edge is put at " << panel().openScreenRect().x << " and drawn at "
            << panelOnScreen().x;
        // The map opens in world 1, so at the first shape that world is not zoomed to, and its
        // framing comes from the change of window alone. The inner loop ends in world 0, so from
        // the second shape on both worlds are reached by a zoom.
        for (const int shown : {1, 0}) {
            if (shown != world().SelectedWorld()) {
                world().zoomToWorld(shown);
            }
            run(1.5f);
            for (const Ref<MapLevel>& level : world().map) {
                if (level->world->index != shown) {
                    continue;
                }
                SCOPED_TRACE(fmt::format("stone {}", level->indexInMap));
                // Measured before the click and used again after it: the stone must be clear of
                // the window's edge and the overlay now, and of the panel once that is open.
                const Rect touch = onScreen(level->node->col2D->bounds());
                EXPECT_TRUE(Rect::fromCorners({}, Vec2(shape)).contains(touch.min()) &&
                            Rect::fromCorners({}, Vec2(shape)).contains(touch.max()))
                    << "cut off by the window's edge";
                EXPECT_FALSE(engine::ui::Canvas::topmostAt(touch.center())) << "under the overlay";
                clickStone(level->indexInMap);
                // Up to three seconds, since he may have to cross the world before the panel comes
                // to rest.
                ASSERT_TRUE(runUntil([&] { return panelShowsAtRest(*level); }, 3.0f))
                    << "not chosen by a click";
                EXPECT_FALSE(touch.overlaps(panel().openScreenRect())) << "under the panel";
            }
        }
    }
}

TEST_F(WorldMapTest, InANarrowWindowKeysAndAPadStepFromStoneToStoneBesideThePanel) {
    showReadyMapAfter(3);
    engine::screen::setSize({600, 720});
    run(1.5f);
    const auto stone = [](int index) -> Selectable& {
        return *world().map.at(index)->selectable();
    };
    // Both directions must lead from stone 2 to stone 3, although in a window this narrow the
    // panel is close by and could be found first.
    const Selectable* beside = &stone(3);
    for (const auto direction : {KXInput::Direction::Right, KXInput::Direction::Up}) {
        EXPECT_EQ(KXMenuControlWithoutCursor::find(stone(2), direction), beside)
            << "from 1-3 the way leads into the panel";
    }

    // He begins on stone 3, so choosing 2 first makes each round a real move.
    for (const int index : {2, 3}) {
        chooseByKeys(*world().map[index]->node);
        EXPECT_TRUE(runUntil([&] { return panelShowsAtRest(*world().map[index]); }, 3.0f));
    }

    inject::attachGamepad();
    for (const int index : {2, 3}) {
        // Each round starts again from stone 2. The first chooses it as it is, and the second
        // takes one step to the right before choosing.
        world().menuControl.Select(&stone(2));
        if (index == 3) {
            pressPadButton(engine::input::PadButton::Right);
            EXPECT_EQ(world().menuControl.selected().get(), beside);
        }
        pressPadButton(engine::input::PadButton::Action1);
        EXPECT_TRUE(runUntil([&] { return panelShowsAtRest(*world().map[index]); }, 3.0f));
    }
}

TEST_F(WorldMapTest, ThePeriodicSyncShowsProgressMadeElsewhere) {
    showReadyMapAfter(0);
    // The progress changes while the map is open and nobody tells the map, so only its own
    // periodic sync can bring the stones up to date. He stays on stone 0, for a sync does not send
    // him on.
    complete({}, 1000);
    run(world().serverSyncPeriod + 4.0f);
    EXPECT_TRUE(world().map[0]->node->Completed());
    EXPECT_TRUE(world().map[1]->node->Unlocked());
    EXPECT_EQ(standingAt(), 0);
}

TEST_F(WorldMapTest, TheNotifierStaysHiddenWithNothingToDownload) {
    showMapAfter(0);
    KXGameValues::Shared()->networkPreDownloadOrder.firstGroup = nullptr;
    // A new overlay is made after the group has been taken away, because the one on the map was
    // set up before that.
    const auto overlay = engine::instantiate(world().hudRes);
    EXPECT_FALSE(overlay->predownloadHud->object().isActive());
}

TEST_F(WorldMapTest, TheBookShowsOnlyWhatWasReachedAndItsLeafFollowsADrag) {
    showReadyMapAfter(1);
    auto& worlds = KXMapData::Shared()->DefaultGame().worlds;
    // The videos are put in before the book is opened, as its faces are filled from this data.
    worlds[0].levels[0].PreVideo.Path = "fernlight.mp4";
    worlds[1].levels[0].PreVideo.Path = "lantern.mp4";
    KXStoryBook& book = *world().hud->storyBook;
    clickOn(engine::findObject("open_book")->transform());
    ASSERT_TRUE(runUntil([&] { return book.readyToClose(); }));
    EXPECT_TRUE(book.faceVisuals[0].showsThumbnail(0));
    // With one completed level the second world is still locked, so its video is there but shows
    // no picture.
    EXPECT_FALSE(book.faceVisuals[1].showsThumbnail(0));

    // A tenth of the window's width turns the leaf by a quarter. The mouse is still held, so the
    // leaf can be measured where it is.
    drag({1000, 150}, {-0.1f * 1280, 0});
    EXPECT_NEAR(book.middlePage->pageProgress(), 0.25f, 0.01f);
    // Now 400 of 1280 pixels from the start, which at the same rate is about 0.78 of a turn. Let
    // go there, the leaf falls to the next page and not back.
    inject::mouseMove({600, 150});
    runFrames();
    releaseMouse();
    run(1.0f);
    EXPECT_EQ(book.currentPage(), 1);
    // Page 1 is the last, so a further turn must be refused.
    EXPECT_FALSE(book.startTurnPage(true));

    tap(Key::Escape);
    run(1.0f);
    EXPECT_EQ(book.state(), KXStoryBook::State::closed);
}

TEST_F(WorldMapTest, TheBookOpensWholeWhenTheTextsLackTheTitleOfAVideo) {
    writeContent("Localization/story.yaml", R"(type: LocalizedTexts
languages: [English, Spanish]
texts:
  story/w2_1/start: ["Following the lanterns", "Tras los faroles"]
  story/credits: ["The way home", "La vuelta a casa"]
)");
    // The error has to be announced before the map and the book come up, since it is logged while
    // they do.
    expectError(
        R"(Localization/strings (NVLocalizationStrings): there is no text "story/w1_1/start")");
    showReadyMapAfter(1);
    KXStoryBook& book = *world().hud->storyBook;
    clickOn(engine::findObject("open_book")->transform());
    ASSERT_TRUE(runUntil([&] { return book.readyToClose(); }));
    EXPECT_TRUE(book.faceVisuals[0].showsThumbnail(0));
    // The missing text leaves its own title empty. The name on the second face shows that filling
    // the book went on past it.
    EXPECT_EQ(book.faceVisuals[0].videoVisuals[0].title->text, "");
    EXPECT_EQ(book.faceVisuals[1].worldTextUi->text,
              KXMapData::Shared()->DefaultGame().getWorld(1).Name());
}

TEST_F(WorldMapTest, TheBookPlaysAVideoByKeysAndKeepsTheCursorOffTheMapBeneath) {
    showReadyMapAfter(1);
    KXStoryBook& book = *world().hud->storyBook;
    tap(Key::Down);
    run(0.5f);
    chooseByKeys(engine::findObject("open_book")->transform());
    ASSERT_TRUE(book.readyToClose());
    // chooseByKeys throws when the keys cannot reach their target. The play button lies on the map
    // under the open book, so the throw is the proof that the cursor stays inside the book.
    EXPECT_THROW(chooseByKeys(*panel().playButton), std::runtime_error);

    // The picture of the locked world can be reached by keys but starts nothing. It comes first
    // because a video already playing would hide a wrong start.
    chooseByKeys(*book.faceVisuals[1].videoVisuals[0].image);
    EXPECT_FALSE(engine::video::isPlaying()) << "the second world has not been reached";
    chooseByKeys(*book.faceVisuals[0].videoVisuals[0].image);
    EXPECT_TRUE(engine::video::isPlaying());
}

TEST_F(WorldMapTest, KeysReachTheStonesTheOverlayAndTheWayBackToPlay) {
    showReadyMapAfter(4);
    // Q steps back one world, from the second, where he stands, to the first.
    hold(Key::Q, 0.3f);
    run(2.0f);
    ASSERT_EQ(world().SelectedWorld(), 0);
    chooseByKeys(*world().map[1]->node);
    EXPECT_EQ(standingAt(), 1);
    run(1.0f);

    chooseByKeys(*world().hud->worldButton);
    // After the world button the arrow keys move between worlds instead of stones, and Enter goes
    // into the one selected.
    hold(Key::Right, 0.1f);
    EXPECT_EQ(world().SelectedWorld(), 1);
    tap(Key::Enter);
    run(2.0f);
    chooseByKeys(*world().map[4]->node);
    run(1.0f);
    // No key has moved the cursor since the stone was chosen, so this Enter works only if the
    // cursor went to the play button by itself.
    tap(Key::Enter);
    ASSERT_TRUE(runUntil([] { return KXMenuLoading::shared()->isOpen(); }, 0.5f));
}

TEST_F(WorldMapTest, AWorldKeyOrBumperHeldIntoTheMapStepsNoWorldAndATapSteps) {
    using engine::input::PadButton;
    const std::vector<std::pair<const char*, std::function<void(bool down)>>> holds{
        {"Q", [](bool down) { inject::key(Key::Q, down); }},
        {"Page Up", [](bool down) { inject::key(Key::PageUp, down); }},
        {"the left bumper",
         [](bool down) {
             inject::attachGamepad();
             inject::padButton(PadButton::LeftBumper, down);
         }},
    };
    for (const auto& [name, holdBack] : holds) {
        startGame();
        // Pressed before the map exists and held while it opens. Five completed levels put him in
        // the second world, so a step taken by mistake would show as world 0.
        holdBack(true);
        run(0.5f);
        openMapAfter(5);
        ASSERT_TRUE(runUntil([] { return panel().isOpen() && world().isReadyToInteract(); }));
        run(1.0f);
        EXPECT_EQ(world().SelectedWorld(), 1) << name << " was already held";
        // Only letting go and pressing again counts as a step.
        holdBack(false);
        run(0.5f);
        holdBack(true);
        run(0.2f);
        EXPECT_EQ(world().SelectedWorld(), 0) << name << " pushed anew";
        holdBack(false);
        run(0.5f);
    }
    // The last round ended in world 0, and E must go forward from there even though the key is
    // down only briefly.
    tap(Key::E);
    run(0.5f);
    EXPECT_EQ(world().SelectedWorld(), 1) << "a tap within one frame";
}

TEST_F(WorldMapTest, ThePadsCommandButtonAsksToQuitAndOpensNoLevel) {
    showReadyMapAfter(1);
    inject::attachGamepad();
    inject::padStick(engine::input::Stick::Left, {});
    run(0.5f);
    // The cursor has to be on the play button first; otherwise the test could not show that the
    // command button does not press it.
    ASSERT_EQ(world().menuControl.selected().get(),
              static_cast<Selectable*>(panel().playButtonSelectable.get()));
    pressPadButton(engine::input::PadButton::Command, 2);
    run(0.6f);
    ASSERT_TRUE(KXPopup::isVisible());
    EXPECT_EQ(KXPopup::popup()->CurrentSession()->message,
              NVLocalizationStrings::Shared()->getString("menu/exit_game_text"));
    // Button 1 declines. The three seconds after it would be enough for a level that was started
    // by mistake to show its curtain or its map.
    ASSERT_TRUE(KXPopup::popup()->simulateClick(1));
    run(3.0f);
    EXPECT_FALSE(KXMenuLoading::shared()->isOpen());
    EXPECT_FALSE(context().CurrentMap());
}

TEST_F(WorldMapTest, OnAWorldWhereHeIsNotTheCursorWaitsOnItsFurthestOpenStone) {
    showReadyMapAfter(4);
    hold(Key::Q, 0.3f);
    run(2.0f);
    ASSERT_EQ(world().SelectedWorld(), 0);
    // He stands on stone 4 in the other world, so the cursor cannot wait at his place. It takes
    // stone 3, the last open one here, and Enter then brings him over.
    EXPECT_EQ(world().menuControl.selected(), world().map[3]->node->component<Selectable>());
    EXPECT_TRUE(KXMenuSelectionCursor::shared()->isVisible());
    tap(Key::Enter);
    EXPECT_TRUE(runUntil([] { return standingAt() == 3; }, 2.0f));
}

TEST_F(WorldMapTest, TheNotifierTellsWhyADownloadStandsStillAndLeavesOnceItIsDone) {
    using Norvak::AssetBundleGroup;
    using Norvak::Loading::ErrorType;
    showReadyMapAfter(0);
    const auto download = engine::createAsset<AssetBundleGroup>();
    download->maxUpdatePeriod = -1.0f;
    // One of the two bundles counts as done and the other cannot be found, so the bar stands at
    // one half.
    download->bundleInfos.resize(2);
    download->bundleInfos[0].type = AssetBundleGroup::Type::Raw;  // With no catalogue, it is done.
    download->bundleInfos[1].name = "missing";
    KXGameValues::Shared()->networkPreDownloadOrder.firstGroup = download;
    const auto errors = std::make_shared<Norvak::Loading::errorHandlerHelper>(1000.0f);
    Norvak::AssetBundleManager::Shared()->setErrorCallback(errors);

    KXPredownloadHud& notifier = *world().hud->predownloadHud;
    std::string text;
    notifier.percentageText.add([&](const std::string& shown) { text = shown; });
    // The error is there before the notifier appears, so its very first text must already name the
    // cause.
    errors->addError({.errorType = ErrorType::InternetError});
    notifier.gettingVisible();
    EXPECT_EQ(notifier.bar->fillAmount, 0.5f);
    EXPECT_EQ(text, localized(notifier.noInternetKey));

    errors->addError({.errorType = ErrorType::LowSpace});
    // The notifier looks again only once per period, so the new cause shows after a full period
    // and a little more.
    run(notifier.maxUpdatePeriod + 0.1f);
    EXPECT_EQ(text, localized(notifier.notEoughSpace));

    // With the missing bundle gone, what is left is complete, and the download turns from stuck to
    // finished.
    download->bundleInfos.pop_back();
    run(notifier.completedDisplayTime - 0.1f);
    EXPECT_EQ(text, localized(notifier.downloadCompletedKey));
    EXPECT_TRUE(notifier.object().isActive());
    // Counted from the removal, this is the display time, the fade time and another 0.1 seconds,
    // just past the moment when the notifier should switch itself off.
    run(notifier.completedFadeTime + 0.2f);
    EXPECT_FALSE(notifier.object().isActive());
}

TEST_F(WorldMapTest, InTestModeAKeyCollectsAllCoinsOfTheShownLevel) {
    showReadyMapAfter(0);
    // Without test mode comes first: coins once collected stay in the record and would spoil the
    // check for 0.
    for (const bool testMode : {false, true}) {
        KXGameValues::Shared()->testModeEnabled = testMode;
        tap(Key::G);
        EXPECT_EQ(context().progressData->Item({})->collectedCoinCount,
                  testMode ? world().map[0]->node->totalCoin : 0);
    }
}

TEST_F(WorldMapTest, TheBookTurnsByItsArrowAndOpensTheCreditsAsALevel) {
    showReadyMapAfter(8);
    KXStoryBook& book = *world().hud->storyBook;
    tap(Key::Down);
    world().hud->storyButtonAction();
    run(1.0f);
    // The assertion on the page number also keeps the loop from running forever if the arrow stops
    // turning pages.
    while (book.hasRight()) {
        const int page = book.currentPage();
        chooseByKeys(*book.rightButton);
        ASSERT_EQ(book.currentPage(), page + 1);
    }
    // Two faces take turns at showing the pages, so after an unknown number of turns the current
    // one has to be asked for.
    const auto& last = book.faceVisuals[book.faceVisuals[1].currentFace ? 1 : 0];
    chooseByKeys(*last.videoVisuals[0].image);
    ASSERT_TRUE(runUntil([] { return context().currentPath() == LevelPath(0, 1, 3); }));
}

TEST_F(WorldMapTest, AStoneShowsTheHardCoinsThatAFinishedRunFound) {
    // The hard coins are put into the statistics by hand, and he only has to walk to the exit
    // close by. What is tested is their way from the finished run into the record and on to the
    // stone.
    playLevel({}, "exitPoint: [3, 0]").statistics->collectedHardCoins = {0, 2};
    hold(Key::Right, 1.5f);
    ASSERT_TRUE(runUntil([] { return context().progressData->isFinished({}); }));
    context().menuManager->goFromGameToMap(KXMenuManager::LevelCompletition::NewlyCompleted);
    ASSERT_TRUE(runUntil([] { return context().menuManager->isLevelSelectMenuOpen(); }));

    const auto& stone = *world().map[0]->node.as<KXLevelStoneUI>();
    for (int slot = 0; slot < std::ssize(stone.hardCoinBadges); ++slot) {
        // A broken badge marks a coin that was found, so slots 0 and 2 are broken and the others
        // stay whole.
        EXPECT_EQ(stone.hardCoinBadgeBroken(slot), slot == 0 || slot == 2) << slot;
    }
}

TEST_F(WorldMapTest, AStoneWhoseLevelLacksABadgesObjectiveShowsNoneAndNamesTheLevelOnce) {
    startGame();
    // Content that agrees with its level passes the check with any number of objectives.
    KXMapData::Shared()->getLevelInfo(0, 1).objectives->objectives.resize(2);
    // Announced before the map opens, because building the stones is what logs it. With two
    // objectives only indexes 0 and 1 exist, and the second badge needs index 2.
    expectError(": the level 0.0.1.-1 has 2 objectives, but its stone shows objectives 1 and 2");
    openMapAfter(1);
    run(2.0f);
    // Once for each time that the map is built, however often it looks at its stones.
    EXPECT_EQ(countLogged("the level 0.0.1.-1 has 2 objectives"), 1);
    // Now the level with the gap is itself completed, so its stone has to show a result and open
    // the next one.
    openMapAfter(2);
    ASSERT_TRUE(runUntil([] { return panel().isOpen() && world().isReadyToInteract(); }));
    KXLevelStoneUI& stone = *world().map[1]->node.as<KXLevelStoneUI>();
    panel().showLevel(world().map[1]->path, stone, true);
    run(1.0f);

    // -1 stands for no objective, and with it none of the badge's pictures may be switched on.
    EXPECT_EQ(stone.badgeInfos[1].descriptionId, -1);
    for (int kind = 0; kind < stone.badgeInfos[1].nodes.count(); ++kind) {
        EXPECT_FALSE(stone.badgeInfos[1].nodes[kind]->Enabled()) << kind;
    }
    // The stones after it are brought up to date too.
    EXPECT_TRUE(stone.Completed());
    EXPECT_TRUE(world().map[2]->node->Unlocked());
    // Its panel has no time to show, and its badge nothing to explain.
    EXPECT_FALSE(panel().timeText->object().activeSelf());
    click(*panel().badgeButtons[1]);
    run(0.5f);
    EXPECT_FALSE(panel().tutorial->displaying());
    // The first badge still has its objective at index 1 and explains itself as usual, so only the
    // one without an objective stays silent.
    click(*panel().badgeButtons[0]);
    run(0.5f);
    EXPECT_TRUE(panel().tutorial->displaying());
}

}  // namespace
}  // namespace quillon
