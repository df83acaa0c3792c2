/*
 * Plays a short run that is recorded and sent to a loopback server, then watches it again through
 * the menu or by loading it directly. The recording is decoded from the bytes that the server
 * received, so the tests cover the way out as well as the way back. Playback takes the place of
 * the game's camera, and several checks are about handing that camera back, whichever way the
 * playback ends. The last test covers the comment panel and needs no recording.
 */
#include "characters/mushrooms/mushroom.hpp"
#include "engine/runtime/preferences.hpp"
#include "engine/ui/ui.hpp"
#include "level_objects/camera/camera.hpp"
#include "logic/blocks/items.hpp"
#include "menus/components/rating_bar.hpp"
#include "menus/menu_manager.hpp"
#include "recording_server.hpp"
#include "tools/recording/comment_menu.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/recorded_games_menu.hpp"
#include "tools_test.hpp"

namespace quillon {
namespace {

using engine::input::Key;
using testing::ElementsAre;

class RecordingTest : public ToolsTest {
protected:
    /// A jump, a click and a walk to the flag.
    GamePlayInfo recordRun() {
        // Tuned before the level is opened, so that recording is on and knows its port when play
        // starts.
        tune(fmt::format("recordEnabled: true\nrecordAdress: 127.0.0.1\nrecordPort: {}",
                         server.port()));
        playLevel({}, "exitPoint: [12, 0]");
        play(0.5f);
        tap(Key::Space);
        clickAt({320.0f, 360.0f});
        // Four seconds are meant to carry the hero past the flag at 12; the recording is sent
        // there, and the wait below depends on it.
        hold(Key::Right, 4.0f);
        EXPECT_TRUE(runUntil(patiently([this] { return !server.recordings().empty(); })));
        GamePlayInfo info;
        // Just the game data is filled in; the other fields keep their defaults.
        info.gameData = GPConnectionBase::ByteArrayToObject(server.recordings().at(0));
        return info;
    }

    bool waitFor(std::string_view control) {
        return runUntil(patiently([control] { return shown(control); }));
    }

    RecordingServer server;
};

TEST_F(RecordingTest, ARunIsSentToTheServerAtTheFlag) {
    const Recording recording = *recordRun().gameData;
    // The 1 comes from the connection itself and the 2 is the recording, so the run was sent once.
    EXPECT_THAT(server.commands(), ElementsAre(1, 2));
    EXPECT_TRUE(logged("start recording") && logged(" valid: "));

    std::vector<std::string> keys;
    for (int index = 0; index < recording.eventCount(); ++index) {
        keys.push_back(recording[index].key());
    }
    // The order matters to a playback, which needs the level before it can place anything in it.
    EXPECT_THAT(std::span(keys).first(5),
                ElementsAre("load_map", "screen_res", "fps", "chr_rb", "camera_pos"));
    EXPECT_EQ(std::ranges::count(keys, "new_kx"), 1);
    // Pins the names under which a recording is stored, since older ones could not be read if they
    // changed.
    EXPECT_THAT(recording.data.Keys(), ElementsAre("events", "totalTime"));
    EXPECT_THAT(recording[0].data().Keys(), ElementsAre("data", "key", "time"));
}

TEST_F(RecordingTest, ATesterPicksARecordingWatchesItAndGetsTheCameraBack) {
    recordRun();
    context().menuManager->showLoadSavedGameMenu();
    ASSERT_TRUE(waitFor("Fern slate"));
    click("Fern slate");
    ASSERT_TRUE(waitFor("20"));
    // The chosen device's row now carries its number of games and can't be chosen again.
    EXPECT_FALSE(shown("1 Fern slate")->enabled);
    // The server dates its games 2020-01-01, so this finds the one game listed.
    click("20");
    ASSERT_TRUE(waitFor("select game"));
    // The game itself is asked for once, after it has been picked; the lists before it do not
    // carry it.
    EXPECT_EQ(std::ranges::count(server.commands(), 5), 1);
    EXPECT_FALSE(shown("<")->enabled);

    const auto playback = engine::findComponent<KXGamePlayPlayback>();
    ASSERT_TRUE(runUntil([&] { return playback->componentInChildren<KXParticleItem>(); }));
    EXPECT_TRUE(engine::findComponent<KXMushroom2>());
    ASSERT_TRUE(runUntil([] { return heroPosition().x > 6.0f; }));
    EXPECT_FALSE(KXCamera::Shared()->enabled());
    // The hero has already passed 6, so finding him below 1 shows that seeking back really moves
    // him.
    playback->setTime(0.0f);
    run(0.2f);
    EXPECT_LT(heroPosition().x, 1.0f);

    // Nothing stops the playback here: it has to run to its end and remove itself.
    ASSERT_TRUE(runUntil([&] { return !playback; }));
    runFrames();
    EXPECT_TRUE(KXCamera::Shared()->enabled());
    EXPECT_NE(shown("fps: ")->text, "fps: 0");
}

TEST_F(RecordingTest, APlaybackEndsWhenItsLevelIsRefusedOrTakenAway) {
    const GamePlayInfo info = recordRun();
    const auto first = context().loadGameRecord(info, {});
    // Asked for while the first is still opening, so this playback has to give way and the first
    // has to live on.
    const auto refused = context().loadGameRecord(info, {});
    runFrames(10);
    EXPECT_FALSE(refused);
    ASSERT_TRUE(first);

    // Opening no level takes away the one that the playback runs in.
    context().loadMap(std::nullopt, OpeningReason::PlayBack);
    run(1.5f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(KXCamera::Shared()->enabled());
}

TEST_F(RecordingTest, TheCommentPanelThanksForAChangedRatingAndCloses) {
    playLevel();
    const auto panel = spawn<KXCommentMenu>("include: /Quillon/Hud/comment_panel");
    engine::ui::InputField& field = *panel->componentInChildren<engine::ui::InputField>(true);
    panel->switchState();
    // Neither a rating nor a text has been entered, so there is nothing to thank for.
    panel->submitComment(field);
    EXPECT_EQ(field.text, "");

    panel->ratingBar->setCurrentValue(4);
    panel->submitComment(field);
    // While the thanks are showing, a second submit and a cancel must change neither the text nor
    // the panel.
    panel->submitComment(field);
    panel->cancelSubmit();
    EXPECT_EQ(field.text, "Thank you for your vote!");
    EXPECT_EQ(engine::preferences::getInt("rating"), 4);
    EXPECT_TRUE(panel->isOpen());
    // The panel closes by itself once the thanks have been up for a while.
    run(2.5f);
    EXPECT_FALSE(panel->object().isActive());
}

}  // namespace
}  // namespace quillon
