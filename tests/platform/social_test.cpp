#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/social/games_service.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/level_path.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using Norvak::SocialPlatforms::LocalGamesService;
using Norvak::SocialPlatforms::SocialPlatformAndroid;

LocalGamesService& service() {
    return dynamic_cast<LocalGamesService&>(SocialPlatformAndroid::Instance()->NativeClass());
}

using SocialTest = ContentTest;

TEST_F(SocialTest, PostsWaitForSignInGoUnderTheServicesIdsAndAreKept) {
    writeContent(
        "norvak social data.yaml",
        "{type: Norvak.SocialPlatforms.SocialData, googleLeaderboardIds: {TimeW3L1: board9}}");
    KXSocial::Shared()->postScore({0, 2, 0}, 12);
    KXSocial::Shared()->postAchievement("sprout", 0.25f);
    EXPECT_TRUE(service().scores.empty());
    runFrames(4);
    restart();
    EXPECT_EQ(service().scores["board9"], 12);
    EXPECT_EQ(service().achievements["sprout"], 25.0);
}

TEST_F(SocialTest, ASilentServiceTimesOutAndTheNextPostTriesAgain) {
    engine::preferences::setString(LocalGamesService::signInSetting, "silent");
    std::optional<bool> answer;
    KXSocial::Shared()->postAchievement("dropped", 1.0f, [&answer](bool sent) { answer = sent; });
    run(4.9f);
    EXPECT_FALSE(answer);
    run(0.3f);
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(logged("social auth callback is called by timeout"));

    engine::preferences::remove(LocalGamesService::signInSetting);
    KXSocial::Shared()->postAchievement("sent", 1.0f);
    run(6.0f);
    EXPECT_THAT(service().achievements, testing::ElementsAre(testing::Key("sent")));
}

TEST_F(SocialTest, ARecordOfWhichOnlyHalfReadsIsNoneOfItAndIsKeptAside) {
    const std::filesystem::path file = options.dataDir / LocalGamesService::fileName;
    const std::string damaged = R"({"achievements": {"sprout": 25}, "scores": [1, 2]})";
    engine::files::writeAtomically(file, damaged);
    restart();
    EXPECT_TRUE(service().achievements.empty());
    EXPECT_TRUE(logged(file.string() + ": [json.exception.type_error"));

    KXSocial::Shared()->postAchievement("sent", 1.0f);
    runFrames(4);
    EXPECT_EQ(engine::files::read(options.dataDir / ".games_service.json.damaged"), damaged);
}

}  // namespace
}  // namespace quillon
