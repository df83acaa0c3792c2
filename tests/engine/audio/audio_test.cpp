/*
 * Posts sound events by name against a small bank and checks what is heard by measuring the peaks
 * of the mixed output. The fixture writes a package that holds the bank and its tones, takes the
 * mix into memory instead of a device, and loads both before each test. Tests then post events,
 * change switches, states, parameters or places, and call listen, which lets game time pass and
 * also uses up 0.45 seconds of sound. Later tests damage, move, lock or replace package files and
 * check the results and the logged errors.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "engine/audio/audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/files.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"
#include "support/sound_files.hpp"

namespace engine::audio {
namespace {

// Step, Hum, Day and Night share two tones that differ just in loudness, so a measured level tells
// which one plays. Broken names a file that is no sound, and Long and Drone play the same ten
// seconds, once or in a loop.
constexpr const char* bank = R"(
Step: {play: soft, by: Ground, cases: {stone: loud}}
Hum_Start: {play: loud, loop: true, group: hum, positional: true, parameter: {name: Volume}}
Hum_Stop: {stop: hum}
Hush: {duck: hum, volume: 0}
Day: {play: loud, loop: true, solo: music, fade: 0.1}
Night: {play: soft, loop: true, solo: music, fade: 0.1}
Broken: {play: rubbish}
Long: {play: long}
Drone: {play: long, loop: true}
)";

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The peaks 0.1 and 0.8 make the loud tone 8 times the soft one, a ratio that the tests
        // rely on.
        writeContent("Streaming/RawAssets/Sound/test.pack",
                     packFile({{"Test.bank", bank},
                               {"soft.wav", toneFile(0.3f, 0.1f)},
                               {"loud.wav", toneFile(0.3f, 0.8f)},
                               {"long.wav", toneFile(10.0f)},
                               {"rubbish.wav", "no sound at all"}}));
        useOutput(Output::Loopback);
        // The bank is asked for before the package that holds it is loaded, and is available once
        // that has happened.
        loadBank("Test");
        ASSERT_EQ(loadPackage("test.pack"), Result::Success);
        source = createObject();
    }

    /// The peaks of the left and the right channel, once fades have had their time.
    Vec2 listen() {
        run(0.4f);
        // This first piece is thrown away, so that a change still under way is not measured.
        mixLoopback(0.05f);
        Vec2 peaks;
        const std::vector<float> mix = mixLoopback(0.4f);
        for (std::size_t index = 0; index < mix.size(); ++index) {
            // The samples alternate between left and right, so even indices belong to the left
            // channel.
            float& peak = index % 2 == 0 ? peaks.x : peaks.y;
            peak = std::max(peak, std::abs(mix[index]));
        }
        return peaks;
    }

    static constexpr float silence = 0.001f;
    Ref<SceneObject> source;
};

TEST_F(AudioTest, AnEventIsHeardAndASwitchPicksAnotherSound) {
    EXPECT_NE(postEvent("Step", *source), 0U);
    const float soft = listen().x;
    EXPECT_GT(soft, 0.02f);
    // The tone lasts 0.3 seconds and the first call took 0.45, so nothing is left of it.
    EXPECT_LT(listen().x, silence);

    setSwitch("Ground", "stone", *source);
    postEvent("Step", *source);
    EXPECT_NEAR(listen().x / soft, 8.0f, 0.5f);
}

TEST_F(AudioTest, AHushDropsWhatIsPostedWhileItIsHeldAndLetsWhatPlaysGoOn) {
    postEvent("Hum_Start", *source);
    {
        const Hush outer;
        {
            // Hushes nest: the end of the inner one leaves the outer one in force, as the dropped
            // stop below shows.
            const Hush inner;
            EXPECT_EQ(postEvent("Step", *source), 0U);
        }
        // A stop is dropped like any other event, which is why the hum can still be heard inside
        // the scope.
        EXPECT_EQ(postEvent("Hum_Stop", *source), 0U);
        EXPECT_TRUE(isHushed());
        EXPECT_GT(listen().x, 0.2f);
    }
    EXPECT_FALSE(isHushed());
    // Dropped posts are not counted either.
    EXPECT_EQ(postCount("Step"), 0);
    EXPECT_NE(postEvent("Step", *source), 0U);
    EXPECT_EQ(postCount("Step"), 1);
}

TEST_F(AudioTest, AStatePicksTheSoundOfAnEventThatIsPostedByItsHash) {
    // A state is set without an object, unlike the switch above, and picks the case for an event
    // posted on any object.
    setState("Ground", "stone");
    postEvent(Id::hash("Step"), *source);
    EXPECT_GT(listen().x, 0.2f);
}

TEST_F(AudioTest, ALoopOutlivesItsObjectAndThePauseUntilItIsStopped) {
    const PlayingId hum = postEvent("Hum_Start", *source);
    // A stop concerns the object that it is posted on, so one posted on a fresh object leaves this
    // hum alone.
    postEvent("Hum_Stop", *createObject());
    destroy(source);
    time::setScale(0.0f);
    EXPECT_GT(listen().x, 0.2f);

    suspend();
    EXPECT_LT(listen().x, silence);
    wake();
    EXPECT_GT(listen().x, 0.2f);

    stopPlaying(hum);
    EXPECT_LT(listen().x, silence);
}

TEST_F(AudioTest, PlaceParameterAndDuckingSetTheLevel) {
    spawn("components: [Camera]");
    registerObject(*source);
    setPosition(*source, {9.0f, 0.0f, 0.0f});
    postEvent("Hum_Start", *source);
    const Vec2 near = listen();
    // The source is to the right of the camera, so the right channel must be clearly the louder
    // one.
    EXPECT_GT(near.y, near.x * 1.3f);

    setParameter("Volume", 50.0f);
    // The parameter drives the volume, and 50 halves what was heard before any value was set.
    EXPECT_NEAR(listen().y, near.y / 2.0f, 0.02f);
    setPosition(*source, {40.0f, 0.0f, 0.0f});
    EXPECT_LT(listen().y, silence);
    // Brought near again, so that the silence that follows is due to the ducking and not to the
    // distance.
    setPosition(*source, {});
    postEvent("Hush", *source);
    EXPECT_LT(listen().y, silence);
}

TEST_F(AudioTest, ASoloSoundCarriesOnOrTakesOver) {
    postEvent("Day", *source);
    const float once = listen().x;
    postEvent("Day", *source);
    // A second post of what already plays must not add another voice, which would raise the level.
    EXPECT_NEAR(listen().x, once, 0.02f);
    postEvent("Night", *source);
    EXPECT_NEAR(listen().x, once / 8.0f, 0.02f);
}

TEST_F(AudioTest, BankLoadsAreCountedAndBadFilesAreSurvived) {
    // The fixture has loaded the bank once already, so after this pair it is still loaded, and
    // Broken below is found. The next unload takes the last count away.
    loadBank("Test");
    unloadBank("Test");
    expectError("rubbish.wav");
    postEvent("Broken", *source);
    EXPECT_EQ(postEvent("Unheard_Of", *source), 0U);

    unloadBank("Test");
    EXPECT_EQ(postEvent("Step", *source), 0U);
    const std::string good = packFile({{"Cut.bank", bank}});
    // One flipped bit in the middle leaves the size right, so it is the content that must be
    // checked.
    std::string damaged = good;
    damaged[damaged.size() / 2] ^= 1;
    for (const std::string& bad : {good.substr(0, 40), damaged, std::string("QP")}) {
        writeContent("Streaming/RawAssets/Sound/bad.pack", bad);
        EXPECT_EQ(loadPackage("bad.pack"), Result::InvalidFile);
    }
    // A pipe would hold its reader until something writes to it.
    const std::filesystem::path pipe = folder / "content/Streaming/RawAssets/Sound/pipe.pack";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The load runs on another thread so that the test can notice one that hangs.
    auto loading = std::async(std::launch::async, [] { return loadPackage("pipe.pack"); });
    if (loading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Opening the writing end releases a waiting reader; without it the call to get below
        // would wait forever. O_NONBLOCK keeps this open from waiting itself.
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "a pipe held up its reader";
    }
    EXPECT_EQ(loading.get(), Result::InvalidFile);
    EXPECT_EQ(loadPackage("absent.pack"), Result::FileNotFound);
    // It is there, and not missing.
    writeContent("Streaming/RawAssets/Sound/locked.pack", good);
    std::filesystem::permissions(folder / "content/Streaming/RawAssets/Sound/locked.pack",
                                 std::filesystem::perms::none);
    {
        // Mode bits do not hold back a superuser, so the load is made within this scope.
        const PlainUser user;
        EXPECT_EQ(loadPackage("locked.pack"), Result::InvalidFile);
    }
    EXPECT_TRUE(logged("locked.pack: it cannot be opened (Permission denied)"));
}

TEST_F(AudioTest, APackageIsReadAsItsSoundsAreWantedEvenOnceItHasMoved) {
    const std::filesystem::path moved = files::streamingDir() / defaultBasePath / "moved.pack";
    // The old path leads nowhere from here on, so the sounds must come from the file that was
    // opened at loading.
    std::filesystem::rename(files::streamingDir() / defaultBasePath / "test.pack", moved);
    postEvent("Step", *source);
    EXPECT_GT(listen().x, 0.02f);

    // What plays when its bank goes plays on, and the bank is read again when it comes back.
    const PlayingId hum = postEvent("Hum_Start", *source);
    unloadBank("Test");
    EXPECT_GT(listen().x, 0.2f);
    stopPlaying(hum);
    loadBank("Test");
    postEvent("Step", *source);
    EXPECT_GT(listen().x, 0.02f);

    // The bank lies beyond what is left, or is cut by it, so reading it again has to fail with an
    // error and the event stays unknown.
    std::filesystem::resize_file(moved, 100);
    unloadBank("Test");
    expectError("cut short");
    loadBank("Test");
    EXPECT_EQ(postEvent("Step", *source), 0U);
}

TEST_F(AudioTest, APackageAskedForAgainIsCheckedAgainOnlyOnceItsFileHasChanged) {
    const std::string place = "Streaming/RawAssets/Sound/test.pack";
    const std::filesystem::path file = files::streamingDir() / defaultBasePath / "test.pack";
    const auto written = std::filesystem::last_write_time(file);
    std::string damaged = files::read(file).value();
    damaged[damaged.size() / 2] ^= 1;
    writeContent(place, damaged);
    // With the size and the time as before, the file looks unchanged, so the damage goes unnoticed
    // and the load succeeds.
    std::filesystem::last_write_time(file, written);
    EXPECT_EQ(loadPackage("test.pack"), Result::Success);

    writeContent(place, packFile({{"Test.bank", bank},
                                  {"Other.bank", "Chime: {play: soft}"},
                                  {"soft.wav", toneFile(0.3f, 0.1f)}}));
    // Chime exists just in the new content, so hearing of it proves that the package was read
    // again.
    loadBank("Other");
    EXPECT_EQ(loadPackage("test.pack"), Result::Success);
    EXPECT_NE(postEvent("Chime", *source), 0U);
}

TEST_F(AudioTest, ALongSoundIsDecodedAsItPlaysToItsEndOrRoundAgain) {
    const PlayingId once = postEvent("Long", *source);
    float quietest = 1.0f;
    // Twenty calls take 20 * 0.45 = 9 of the 10 seconds. The lowest peak is kept, so a single gap
    // in the decoding would show. Three more calls reach 10.35, past the end.
    for (int stretch = 0; stretch < 20; ++stretch) {
        quietest = std::min(quietest, listen().x);
    }
    EXPECT_GT(quietest, 0.2f);
    EXPECT_TRUE(isPlaying(once));
    listen();
    listen();
    listen();
    EXPECT_FALSE(isPlaying(once));
    EXPECT_LT(listen().x, silence);

    const PlayingId drone = postEvent("Drone", *source);
    // This takes 24 * 0.45 = 10.8 seconds, so the loop has gone round once.
    for (int stretch = 0; stretch < 24; ++stretch) {
        listen();
    }
    // A stall longer than what was decoded ahead.
    mixLoopback(3.0f);
    EXPECT_GT(listen().x, 0.2f);
    stopPlaying(drone);
    EXPECT_LT(listen().x, silence);
}

TEST_F(AudioTest, WithoutADeviceASourceStillTakesItsTime) {
    useOutput(Output::Silent);
    writeContent("beep.wav", toneFile(0.5f));
    const auto player =
        spawn<AudioSource>("components: [{AudioSource: {clip: /beep, playWhenEnabled: true}}]");
    // The sound lasts 0.5 seconds: at 0.4 it still plays and at 0.6 it is over, though nothing is
    // mixed.
    run(0.4f);
    EXPECT_TRUE(player->isPlaying());
    run(0.2f);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace engine::audio
