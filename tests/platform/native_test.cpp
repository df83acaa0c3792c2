/*
 * Drives the platform layer inside a test engine: a story video found by name is played with
 * Spanish subtitles and then stopped, queued native messages are handed to scene objects, and
 * locale codes are turned into languages. The video and message tests advance frames by hand,
 * because some effects appear only as frames pass, and they gather what callbacks report in local
 * variables.
 */
#include "engine/ui/ui.hpp"
#include "engine/video/video.hpp"
#include "game/localization/localization_strings.hpp"
#include "platform/assets/subtitle_manager.hpp"
#include "platform/native/full_screen_video.hpp"
#include "platform/native/native_message_listener.hpp"
#include "platform/native/system_language.hpp"
#include "support/engine_test.hpp"

namespace quillon::Norvak {
namespace {

using NativeTest = ContentTest;

TEST_F(NativeTest, AStoryVideoHasSubtitlesInThePlayersLanguageAndFinishesAfterAStop) {
    NVLocalizationStrings::Shared()->trySetActiveLanguage(SystemLanguage::Spanish);
    const auto store = engine::load<KXSubtitleManager>("Shared/subtitles");
    std::string video;
    std::string subtitles;
    std::string bank;
    store->videoAssets->Current()->load("fernlight",
                                        [&](const std::string& path) { video = path; });
    store->load(
        "fernlight.mp4", NVLocalizationStrings::Shared()->activeLanguage(),
        [&](const std::string& path) { subtitles = path; }, bank);

    // Both callbacks append here, so one string shows their order and number: a second start or an
    // early finish would change it.
    std::string calls;
    const auto stop = FullScreenVideo::playFullScreenVideo(
        video, Color::black(), FullScreenMovieControlMode::CancelOnInput,
        FullScreenMovieScalingMode::AspectFit, subtitles, "HoldrinQuillon/skip.png",
        [&calls] { calls += FullScreenVideo::IsVideoPlaying() ? " too early" : " finish"; },
        [&calls] { calls += "start"; });
    EXPECT_EQ(calls, "start");
    run(1.2f);
    EXPECT_THAT(engine::video::currentSubtitle(), testing::HasSubstr("semillita"));

    // Stopping is not immediate: the video still counts as playing after the next runFrames, and
    // has finished after the one that follows.
    stop();
    runFrames();
    EXPECT_TRUE(FullScreenVideo::IsVideoPlaying());
    runFrames();
    EXPECT_EQ(calls, "start finish");
}

TEST_F(NativeTest, MessagesReachAnObjectsChildrenByName) {
    using Native::NativeMessageListener;
    const auto tree = spawn(R"(
        name: Sign
        components: [Norvak.Native.NativeMessageListener]
        children: [{components: [ui.Text]}])");
    // Messages are taken from the back, so the one for the missing Nobody comes first and must not
    // keep "hello" from Sign.
    std::vector<NativeMessageListener::MessageInfo> inbox{{"Sign", "setText", "hello"},
                                                          {"Nobody", "x", ""}};
    // This must answer false once the inbox is empty, since back() and pop_back() need an element.
    NativeMessageListener::RegisterMethodCheckMessage([&inbox] { return !inbox.empty(); });
    NativeMessageListener::RegisterMethodGetMessages([&inbox] {
        const auto message = inbox.back();
        inbox.pop_back();
        return message;
    });
    expectError("Can't consume message: Nobody object cannot be found");
    runFrames(2);
    EXPECT_EQ(tree->componentInChildren<engine::ui::Text>()->text, "hello");
}

TEST(SystemLanguageTest, KnowsLocaleCodes) {
    EXPECT_EQ(languageOfCode("en"), SystemLanguage::English);
    EXPECT_EQ(languageOfCode("es"), SystemLanguage::Spanish);
    EXPECT_EQ(languageOfCode("vi"), SystemLanguage::Vietnamese);
    EXPECT_EQ(languageOfCode("xx"), SystemLanguage::Unknown);
}

}  // namespace
}  // namespace quillon::Norvak
