/*
 * Checks how levels, nodes and components turn what happens in the game into sound, by asking the
 * audio engine afterwards which events were posted, which banks are loaded and what switches and
 * parameters hold. The level tests play a small level written as YAML and move the hero through
 * it; the others spawn components or load content that they write themselves. Post counts add up
 * over a test, so several checks compare with an earlier count or depend on the order of their
 * cases. Most checks let frames run first, since loading, unloading and collisions take effect as
 * the engine runs.
 */
#include "animation/sound/ground_switch.hpp"
#include "animation/sound/multiple_sound_handler.hpp"
#include "animation/sound/package_manager.hpp"
#include "animation/sound/sound_events.hpp"
#include "animation/sound/sound_loader.hpp"
#include "animation/sound/sound_nodes.hpp"
#include "animation/sound/sound_regions.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/inject.hpp"
#include "engine/runtime/files.hpp"
#include "game/tuning/game_values.hpp"
#include "support/game/game_test.hpp"
#include "support/sound_files.hpp"

namespace quillon {
namespace {

namespace audio = engine::audio;
using audio::postCount;
using engine::input::Key;

using LevelSoundTest = GameTest;

TEST_F(LevelSoundTest, AmbienceStartsOnceFollowsTheCameraAndOutlastsALostLife) {
    playLevel(R"(
- components:
    - NVAkMapSoundRegions:
        layerList: [Open, Cave]
        regions: {rectangleLayer: 21, trackerLayer: 22, areas: [{min: [20, -20], max: [40, 20], layer: 1}]})");
    const std::string prefix = NVAkMapSoundRegions::initLevelPrefix(map().name());
    EXPECT_TRUE(audio::isBankLoaded("World1"));
    // At 30 the hero stands within the area that reaches from x = 20 to 40, at 60 he is past it.
    // The count has to be 1 both times: going in posts the event once, and coming out does not
    // post it again.
    for (const float x : {30.0f, 60.0f}) {
        placeHero({x, 0.1f});
        play(4.0f);
        EXPECT_EQ(postCount(prefix + "_Cave"), 1);
    }
    // The fall reloads the level, yet the start event keeps its count of 1, so the ambience is not
    // begun a second time.
    map().chrFallFromScreen();
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(postCount(prefix + "_Start"), 1);

    // Once the last start event is forgotten, a restart of the very same level posts it again,
    // which makes the count 2.
    NVAkMapSoundRegions::resetLastStartEvent();
    context().restartLevel(OpeningReason::RestartFromDeath, false);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(postCount(prefix + "_Start"), 2);

    context().loadMap(std::nullopt, OpeningReason::RestartFromDeath);
    runFrames(6);
    EXPECT_FALSE(audio::isBankLoaded("World1"));
    // The marks in brackets at both ends are dropped and the hyphen becomes an underscore:
    // "(l)Forest-Run(CLONE)" leaves Forest_Run behind the fixed beginning.
    EXPECT_EQ(NVAkMapSoundRegions::initLevelPrefix("(l)Forest-Run(CLONE)"), "ENV_Level_Forest_Run");
}

TEST_F(LevelSoundTest, TheHeroIsHeardToStepOnWhatHeStandsOnAndToLandAfterAJump) {
    playLevel(R"(
- position: [20, 0.2]
  components: [{BoxCollider: {size: [4, 0.4]}}, {TM2Ground: {type: /Quillon/Terrain/Ground/grass}}])");
    const auto ground = [] { return hero().componentInChildren<AKTM2GroundSwitch>(); };
    play(0.5f);
    // The hero may already have landed as the level began, so later checks compare with this
    // count: it stays the same while he runs and is one higher after the drop from y = 3.
    const int landings = postCount("Hero_Land");
    hold(Key::Right, 1.0f);
    EXPECT_GE(postCount("Hero_Step"), 2);
    EXPECT_EQ(audio::switchValue("Ground", ground()->object()), audio::Id("unknown"));
    EXPECT_EQ(postCount("Hero_Land"), landings);

    placeHero({20.0f, 3.0f});
    play(1.5f);
    EXPECT_EQ(audio::switchValue("Ground", ground()->object()), audio::Id("grass"));
    EXPECT_EQ(postCount("Hero_Land"), landings + 1);
}

TEST_F(LevelSoundTest, StepsOnTheMachinesAndTheBeetlesStonesSoundOfWoodAndStone) {
    // The stone's block hangs 30 above its place, with its top 2 above the block.
    playLevel(R"(
- {include: /Quillon/Machines/deck, position: [10, 0.6]}
- {include: /Quillon/Bosses/Beetle/stone, position: [20, -29]})");
    const auto& ground = *hero().componentInChildren<AKTM2GroundSwitch>();
    // The stone's top lies at -29 + 30 + 2 = 3, so the hero is put at 3.5 and drops onto it; the
    // deck's place is at 0.6 and he starts at 1.2.
    for (const auto& [spot, kind] :
         {std::pair(engine::Vec2{10, 1.2f}, "wood"), {{20, 3.5f}, "stone"}}) {
        placeHero(spot);
        play(1.0f);
        EXPECT_EQ(audio::switchValue("Ground", ground.object()), audio::Id(kind)) << kind;
    }
}

TEST_F(LevelSoundTest, NodesPostStopAndSetParametersByTheirPorts) {
    playLevel(R"(
- components:
    - NVAkMapSoundEvent: {eventList: [Lift_Start], ignoredFrameCount: 20}
    - NVAkMapSoundParameter: {parameterId: Depth}
    - NVAkDamageImpact: {events: [{side: 7, akEvent: Hit_Wood}, {side: 2, akEvent: Hit_Soft}]}
    - AKSimpleEventList: {events: [UI_Move, UI_Tab, UI_Page]})");
    auto& node = find<NVAkMapSoundEvent>();
    // The node ignores its input for the first 20 frames, and answers none instead of a playing
    // id.
    EXPECT_TRUE(node.handleInput(0, {}).isNone());
    runFrames(20);
    const auto first = node.handleInput(0, {}).to<audio::PlayingId>();
    const auto second = node.handleInput(0, {}).to<audio::PlayingId>();
    // This port stops the sound posted last and no other: `first` has to play on, which the end of
    // the test relies on.
    node.handleInput(32768, {});
    EXPECT_TRUE(audio::isPlaying(first));
    EXPECT_FALSE(audio::isPlaying(second));

    // The node hands the parameter on a hundred times as large: 1.5 becomes 150.
    find<NVAkMapSoundParameter>().handleInput(1, 1.5f);
    EXPECT_EQ(audio::parameterValue("Depth"), 150.0f);
    // Both payloads have to choose 2, so halves are rounded to the even number. Cutting off would
    // turn 1.5 into 1, and rounding halves up would turn 2.5 into 3; either would leave one of the
    // counts below at 1.
    for (const float payload : {1.5f, 2.5f}) {
        find<NVAkDamageImpact>().handleInput(0, payload);
        find<AKSimpleEventList>().handleInput(0, payload);
    }
    EXPECT_EQ(postCount("Hit_Soft"), 2);
    EXPECT_EQ(postCount("UI_Page"), 2);

    // `first` is still playing here, and has to stop along with the object of the node that posted
    // it.
    engine::destroy(map().object());
    runFrames();
    EXPECT_FALSE(audio::isPlaying(first));
}

using SoundTest = ContentTest;

TEST_F(SoundTest, EachSpanOfLevelsHasItsBanksAndOneWithoutAPackageIsReady) {
    writeContent("manager.yaml", R"(
type: KXAkPackageManager
rawAssetGroup: /Sound/packages
banks:
  - {bank: World1, packageName: World1.pack, requiredRanges: [{startInclusive: [0, 0, 0], endExclusive: [0, 1, 1]}]}
  - {bank: Loose, requiredRanges: [{startInclusive: [0, 1, 0], endExclusive: [0, 2, 0]}]}
  - {bank: Lost, packageName: lost, requiredRanges: [{startInclusive: [0, 5, 0], endExclusive: [0, 6, 0]}]})");
    KXAkPackageManager& manager = *engine::load<KXAkPackageManager>("manager");
    for (const auto& [path, count] : {std::pair(LevelPath{-1, 0, 0}, 0U),
                                      {{0, 0, 5, 2}, 1U},
                                      {{0, 1, 0}, 2U},
                                      {{0, 2, 0}, 0U}}) {
        EXPECT_EQ(manager.findBanks(path).size(), count) << path.ToString();
    }
    // Level 0.1.0 also needs Loose, which names no package and so must not hold the level back.
    // Level 0.5.0 needs the package `lost`, which is not there.
    EXPECT_TRUE(manager.isAssetsReadyForMap({0, 1, 0}));
    EXPECT_FALSE(manager.isAssetsReadyForMap({0, 5, 0}));

    const LevelPath level{0, 0, 0};
    // The order is that of a restart: the level is opened again before its first opening is
    // closed. The bank has to stay loaded through that, and goes only when the level closes with
    // no other to follow.
    manager.openingMap(level, std::nullopt);
    manager.openingMap(level, level);
    manager.closingMap(level, level);
    EXPECT_TRUE(audio::isBankLoaded("World1"));
    manager.closingMap(level, std::nullopt);
    EXPECT_FALSE(audio::isBankLoaded("World1"));
}

TEST_F(SoundTest, TheReloadKeyUnloadsTheBanksForFourFrames) {
    SoundbankPaths& paths = KXGameValues::Shared()->testModeSoundbanksReloadPaths;
    paths.allowReload = true;
    paths.sourcePath = folder / "content";
    paths.targetPath = folder / "copy";
    writeContent("something", "");
    spawn("include: /Shared/Services");
    runFrames();
    std::string loaded;
    for (int frame = 1; frame <= 6; ++frame) {
        // The second tap comes while the banks are still out. It must not lengthen the wait: they
        // are missing in frames 1 to 4 and back in frame 5, counted from the first tap.
        if (frame == 1 || frame == 3) {
            engine::input::inject::tap(Key::U);
        }
        runFrames();
        loaded += audio::isBankLoaded("Common") ? 'x' : '.';
    }
    EXPECT_EQ(loaded, "....xx");
}

TEST_F(SoundTest, AnEventThatIsSwitchedOffEndsAsItsModeSays) {
    const auto services = spawn("include: /Shared/Services");
    for (const auto& [mode, playsOn, stopEvents] : {std::tuple("StopPlayingEvent", false, 0),
                                                    {"DoNothing", true, 0},
                                                    {"UseStopEvent", true, 1}}) {
        // Playing ids count up.
        const audio::PlayingId sound = audio::postEvent("UI_Move", *services) + 1;
        // This has to be the very next post, because `sound` is worked out as the id after that of
        // the probe. The doubled braces are how fmt writes single ones.
        const auto event = spawn<AKBasicEvent>(fmt::format(
            "components: [AKBasicEvent: {{playEvent: UI_Page, stopEvent: Hush, stopMode: {}}}]",
            mode));
        ASSERT_TRUE(audio::isPlaying(sound)) << mode;
        event->setEnabled(false);
        EXPECT_EQ(audio::isPlaying(sound), playsOn) << mode;
        // The count runs on through the loop, so the mode that posts Hush has to come last; before
        // the others, it would leave them a count of 1.
        EXPECT_EQ(postCount("Hush"), stopEvents) << mode;
    }
}

TEST_F(SoundTest, OnlyAHardEnoughHitIsHeard) {
    spawn("components: [{BoxCollider: {size: [20, 1]}}]");
    spawn(
        "{position: [-3, 1.1], components: [Body, BoxCollider, {AKCollisionSound: {soundId: Soft, "
        "minRelativeVelocity: 4}}]}");
    spawn(
        "{position: [3, 5], components: [Body, BoxCollider, {AKCollisionSound: {soundId: Hard, "
        "minRelativeVelocity: 4}}]}");
    // Both boxes ask for a speed of at least 4. The one that starts at 1.1 has hardly any way to
    // fall and touches the floor too slowly, while the one from 5 gathers enough.
    run(2.0f);
    EXPECT_EQ(postCount("Soft"), 0);
    EXPECT_EQ(postCount("Hard"), 1);
}

// Gives each test a short clip and a list, `sfx`, with one sound and one group.
class SoundListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tone is shorter than each wait between two plays, so a source that is playing can
        // only have been started by the latest call.
        writeContent("tap.wav", toneFile(0.1f));
        writeContent(
            "sfx.yaml",
            "{type: NVSData, soundInfos: [{name: drum roll, clip: /tap}], groups: [{name: hits}]}");
    }
};

TEST_F(SoundListTest, ATemplateSharesOneInstanceThatKeepsItsDelay) {
    writeContent("taps.yaml", R"(
components:
  - AudioSource
  - MultipleSoundHandler: {groups: [{sounds: /sfx, indexes: [0], minDelay: 0.5, audioSource: self}]})");
    const auto handler = engine::load<MultipleSoundHandler>("taps");
    // A refused call does not begin the delay of 0.5 s anew: the second comes 0.3 s after a play
    // and is refused, the third comes 0.6 s after that same play and is heard.
    for (const auto& [wait, plays] : {std::pair(0.6f, true), {0.3f, false}, {0.3f, true}}) {
        run(wait);
        handler->playSoundMethodForTemplate(0);
        EXPECT_EQ(engine::findComponent<engine::AudioSource>()->isPlaying(), plays);
    }
    // With its instance destroyed, the template does not make another by itself. Only after
    // deleteAllInstances does the next call build one.
    engine::destroy(engine::findComponent<MultipleSoundHandler>()->object());
    runFrames();
    handler->playSoundMethodForTemplate(0);
    EXPECT_FALSE(engine::findComponent<MultipleSoundHandler>());
    MultipleSoundHandler::deleteAllInstances();
    handler->playSoundMethodForTemplate(0);
    EXPECT_TRUE(engine::findComponent<MultipleSoundHandler>());
}

TEST_F(SoundListTest, AFileBesideTheContentTakesThePlaceOfAClip) {
    // The path is put together from the list's name, its group and the sound's name. The file
    // lasts 2 s and the clip in the content 0.1 s, so the length tells which was taken.
    engine::files::writeAtomically(folder / "sounds/sfx/hits/drum roll.wav", toneFile(2.0f));
    const auto source =
        spawn<engine::AudioSource>("components: [AudioSource, {NVSLoader: {soundDatas: [/sfx]}}]");
    runFrames(2);
    const auto sounds = engine::load<NVSData>("sfx");
    EXPECT_TRUE(sounds->setClip(*source, 0));
    EXPECT_FLOAT_EQ(source->clip->length(), 2.0f);
    source->play();
    // A source that is playing keeps its clip, and the call answers false.
    EXPECT_FALSE(sounds->setClip(*source, 0));
}

}  // namespace
}  // namespace quillon
