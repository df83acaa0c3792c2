/*
 * Runs the local games service through the social facade and checks what gets through: the posts,
 * the screens, and the record kept as a JSON file in the data folder. A post waits for the
 * sign-in, changes the service's maps in memory, and is then written by the storage thread. The
 * tests therefore run frames before they look, flush that thread before they read the file, and
 * restart the game to prove that a value came back from the disk. The later tests damage, lock or
 * withhold the file and check what is loaded, what is logged and which bytes stay on the disk.
 */
#include "engine/data/utf8.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/social/games_service.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/storage/data_list.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/owed_writes.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"
#include "support/random_values.hpp"

namespace quillon {
namespace {

using Norvak::SocialPlatforms::LocalGamesService;
using Norvak::SocialPlatforms::SocialPlatformAndroid;

// Asks the singleton afresh at each call, so no test carries a reference over a restart(). The
// cast is to a reference and throws std::bad_cast if the platform runs another kind of service.
LocalGamesService& service() {
    return dynamic_cast<LocalGamesService&>(SocialPlatformAndroid::Instance()->NativeClass());
}

using SocialTest = ContentTest;

/// Stands in for the game's screen, and goes as soon as it is asked to.
class StandInScreen : public engine::Component, public LocalGamesService::Screen {
public:
    using Page = LocalGamesService::Page;

    // Remembers who asked, because hide() has to answer that same service.
    void show(LocalGamesService& service, Page page, const std::string& leaderboard) override {
        service_ = service;
        shown.emplace_back(page, leaderboard);
    }
    // Answers from within the call itself, and needs an earlier show() to have set the service.
    void hide() override {
        ++hidden;
        service_->screenClosed();
    }

    // The pages in the order they were asked for. The text is a leaderboard's id, and is empty for
    // the achievements and for the leaderboards as a whole.
    std::vector<std::pair<Page, std::string>> shown;
    int hidden = 0;

private:
    Ref<LocalGamesService> service_;
};
ENGINE_REGISTER(StandInScreen);

TEST_F(SocialTest, PostsWaitForSignInGoUnderTheServicesIdsAndAreKept) {
    writeContent(
        "norvak social data.yaml",
        "{type: Norvak.SocialPlatforms.SocialData, googleLeaderboardIds: {TimeW3L1: board9}}");
    // The path counts from 0 and the name from 1: {0, 2, 0} becomes TimeW3L1, which the content
    // above maps to board9.
    KXSocial::Shared()->postScore({0, 2, 0}, 12);
    KXSocial::Shared()->postAchievement("sprout", 0.25f);
    // Nothing has arrived yet, as the sign-in has had no frame in which to answer.
    EXPECT_TRUE(service().scores.empty());
    runFrames(4);
    restart();
    EXPECT_EQ(service().scores["board9"], 12);
    // Progress is posted as a fraction and kept as a percentage: 0.25 becomes 25.
    EXPECT_EQ(service().achievements["sprout"], 25.0);
}

TEST_F(SocialTest, AnAchievementKeepsItsFurthestProgressAndABoardItsLowestScore) {
    // The furthest value is neither first nor last, so keeping the first or the latest report
    // would fail here. The scores below are laid out the same way around 4100.
    for (const double percent : {60.0, 40.0, 100.0, 0.0}) {
        service().reportProgress("sprout", percent);
    }
    for (const std::int64_t score : {5000, 6000, 4100, 4200}) {
        service().reportScore(score, "TimeW1L1");
    }
    runFrames(2);
    DataListThread::Flush();
    restart();
    EXPECT_EQ(service().achievements["sprout"], 100.0);
    EXPECT_EQ(service().scores["TimeW1L1"], 4100);
}

TEST_F(SocialTest, TheServicesScreensAreTheGamesAndTheServiceHearsWhenOneGoes) {
    using Page = LocalGamesService::Page;
    writeContent(
        "norvak social data.yaml",
        "{type: Norvak.SocialPlatforms.SocialData, googleLeaderboardIds: {TimeW3L1: board9}}");
    restart();
    std::vector<bool> told;
    SocialPlatformAndroid::Instance()->UIOpenStateChanged.add(
        [&told](bool open) { told.push_back(open); });

    // With no maker there is nothing to show, yet the listener must still hear an opening and a
    // closing, or it would wait for a screen that never goes.
    LocalGamesService::screenMaker() = {};
    KXSocial::Shared()->showMenu();
    runFrames(3);
    EXPECT_THAT(told, testing::ElementsAre(true, false)) << "without a screen it closes at once";

    const Ref<StandInScreen> screen = spawn<StandInScreen>("components: [StandInScreen]");
    LocalGamesService::screenMaker() = [screen] {
        return Ref<LocalGamesService::Screen>(screen.get());
    };
    told.clear();
    KXSocial::Shared()->showMenu();
    runFrames(2);
    KXSocial::Shared()->showLeaderboard(LevelPath{0, 2, 0});
    KXSocial::Shared()->showLeaderboard(std::nullopt);
    runFrames(2);
    EXPECT_THAT(screen->shown, testing::ElementsAre(testing::Pair(Page::achievements, ""),
                                                    testing::Pair(Page::leaderboards, "board9"),
                                                    testing::Pair(Page::leaderboards, "")));
    EXPECT_THAT(told, testing::ElementsAre(true)) << "turning a page opens nothing more";
    KXSocial::Shared()->social()->HideUI();
    runFrames(2);
    EXPECT_EQ(screen->hidden, 1);
    EXPECT_THAT(told, testing::ElementsAre(true, false));

    // A screen that the scene takes along has gone too.
    KXSocial::Shared()->showMenu();
    runFrames(2);
    // The screen goes without calling screenClosed(), so the service has to notice by itself. The
    // list gains a single false, although HideUI() is called as well.
    engine::destroy(screen->object());
    runFrames(1);
    KXSocial::Shared()->social()->HideUI();
    runFrames(2);
    EXPECT_THAT(told, testing::ElementsAre(true, false, true, false));
}

TEST_F(SocialTest, ASilentServiceTimesOutAndTheNextPostTriesAgain) {
    engine::preferences::setString(LocalGamesService::signInSetting, "silent");
    std::optional<bool> answer;
    KXSocial::Shared()->postAchievement("dropped", 1.0f, [&answer](bool sent) { answer = sent; });
    run(4.9f);
    // Checks that the optional is still empty. An answer of false would pass as well as an answer
    // of true would fail only if it were unwrapped, which it is not here.
    EXPECT_FALSE(answer);
    run(0.3f);
    // An empty optional does not equal false, so this holds only once the callback has run. The
    // limit thus lies between 4.9 and 5.2 seconds.
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(logged("social auth callback is called by timeout"));

    engine::preferences::remove(LocalGamesService::signInSetting);
    KXSocial::Shared()->postAchievement("sent", 1.0f);
    run(6.0f);
    // The post that timed out is given up, not queued: the later sign-in brings only the new one.
    EXPECT_THAT(service().achievements, testing::ElementsAre(testing::Key("sent")));
}

TEST_F(SocialTest, ARecordOfWhichOnlyHalfReadsIsNoneOfItAndIsKeptAside) {
    const std::filesystem::path file = options.dataDir / LocalGamesService::fileName;
    // The achievements would read well by themselves, but the scores are a list where an object is
    // needed. Loading must not keep the good half.
    const std::string damaged = R"({"achievements": {"sprout": 25}, "scores": [1, 2]})";
    engine::files::writeAtomically(file, damaged);
    restart();
    EXPECT_TRUE(service().achievements.empty());
    EXPECT_TRUE(logged(file.string() + ": [json.exception.type_error"));

    // A new post makes the service write its file again, and the damaged bytes must outlast that.
    KXSocial::Shared()->postAchievement("sent", 1.0f);
    runFrames(4);
    EXPECT_EQ(engine::files::read(options.dataDir / ".games_service.json.damaged"), damaged);
}

TEST_F(SocialTest, ARecordThatCannotBeOpenedIsLeftAsItIsAndEveryDamagedOneIsKept) {
    namespace fs = std::filesystem;
    const fs::path file = options.dataDir / LocalGamesService::fileName;
    const std::string sound = R"({"achievements": {"sprout": 25.0}, "scores": {"board": 3}})";
    const std::string withheld =
        "a change to the achievements and scores is not saved: " + file.string() +
        " is left as it is";
    enum class Kind { folder, locked, damaged };
    const struct {
        Kind kind;
        std::string bytes;
        std::string words;
    } cases[] = {
        {Kind::folder, "", file.string() + " cannot be read (Is a directory)"},
        {Kind::locked, sound, file.string() + " cannot be read (Permission denied)"},
        {Kind::damaged, "{\"achievements\": ", "is kept aside as .games_service.json.damaged"},
        // A later damaged file takes a name of its own, and the first copy stays.
        {Kind::damaged, "[1, 2]", "is kept aside as .games_service.json.damaged-2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.words);
        // The case before may have left a folder or a locked file under this name.
        fs::remove_all(file);
        if (each.kind == Kind::folder) {
            fs::create_directory(file);
        } else {
            engine::files::writeAtomically(file, each.bytes);
        }
        if (each.kind == Kind::locked) {
            fs::permissions(file, fs::perms::none);
        }
        // The log runs on through the cases, so only the growth of the count tells about this one.
        const int withheldBefore = countLogged(withheld);
        restart();
        {
            // Root reads a file whatever its permissions, so the record is asked for as a plain
            // user. The scope ends before the test reads the locked file itself.
            const engine::PlainUser user;
            EXPECT_TRUE(service().achievements.empty());
        }
        EXPECT_TRUE(logged(each.words));
        // Two posts, so that a service which logs the refusal at each change would show 2 lines
        // where 1 is expected.
        for (const char* achievement : {"sent", "again"}) {
            KXSocial::Shared()->postAchievement(achievement, 1.0f);
            runFrames(4);
        }
        DataListThread::Flush();
        // What cannot be saved still counts for as long as the game runs.
        EXPECT_EQ(service().achievements.size(), 2U);

        const bool damaged = each.kind == Kind::damaged;
        EXPECT_EQ(countLogged(withheld) - withheldBefore, damaged ? 0 : 1);
        EXPECT_EQ(fs::is_directory(file), each.kind == Kind::folder);
        if (each.kind == Kind::locked) {
            EXPECT_EQ(fs::status(file).permissions(), fs::perms::none);
            EXPECT_EQ(engine::files::read(file), sound);
        }
        if (damaged) {
            // The copy's name is the last word of the expected message, for example
            // .games_service.json.damaged-2.
            const std::string copy = each.words.substr(each.words.rfind(' ') + 1);
            EXPECT_EQ(engine::files::read(options.dataDir / copy), each.bytes);
            EXPECT_THAT(engine::files::read(file).value_or(""), testing::HasSubstr("again"));
        }
    }
    EXPECT_EQ(engine::files::read(options.dataDir / ".games_service.json.damaged"), cases[2].bytes);
}

TEST_F(SocialTest, ARecordHoldingWhatTheServiceNeverWritesIsRefusedAndKeptAside) {
    const std::filesystem::path file = options.dataDir / LocalGamesService::fileName;
    const std::string sound = R"({"achievements": {"sprout": 25.0}, "scores": {"board": 3}})";
    // In the first case the sound text is 58 bytes long, so the zero after it is byte 58 counted
    // from 0, and 20 more bytes make 78. The length is passed because a string made from the bare
    // literal would end at the zero. The largest score used, 18446744073709551615, is 2^64 - 1 and
    // does not fit a signed 64-bit number.
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {sound + std::string("\0{\"achievements\": {}}", 20),
         "byte 58 of 78 is a zero byte, which JSON does not hold"},
        {sound + "{}", "syntax error while parsing value"},
        // A byte damaged in a key may make another one: the later value would win.
        {R"({"achievements": {"sprout": 25.0, "sprout": 50.0}, "scores": {}})",
         "the key \"sprout\" is repeated in one object"},
        {R"({"achievements": {"sprout": 1e999}, "scores": {}})", "number overflow parsing '1e999'"},
        {R"({"achievements": {}, "scores": {"board": 2.5}})",
         "the score of \"board\" is 2.5, which is no whole number of 64 bits"},
        {R"({"achievements": {}, "scores": {"board": 18446744073709551615}})",
         "the score of \"board\" is 18446744073709551615, which is no whole number of 64 bits"},
        // A 0 in the id would end the message there.
        {R"({"achievements": {}, "scores": {"bo\u0000ard\n": 2.5}})",
         "the score of \"bo\\x00ard\\n\" is 2.5, which is no whole number of 64 bits"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.error);
        // With the last copy still there, this one would get a numbered name and the read below
        // would find the wrong bytes.
        std::filesystem::remove(options.dataDir / ".games_service.json.damaged");
        engine::files::writeAtomically(file, each.bytes);
        restart();
        EXPECT_TRUE(service().achievements.empty() && service().scores.empty());
        EXPECT_TRUE(logged(file.string() + ": "));
        EXPECT_TRUE(logged(each.error));
        EXPECT_EQ(engine::files::read(options.dataDir / ".games_service.json.damaged"), each.bytes);
    }
}

TEST_F(SocialTest, WhatIsReportedReadsBackOrIsRefusedWithALine) {
    const std::filesystem::path file = options.dataDir / LocalGamesService::fileName;
    testing_support::RandomValues draw(38);
    // These maps repeat the service's rules in plain form, the highest percentage and the lowest
    // score for each id, and are compared with what it reads back.
    std::map<std::string, double> achievements;
    std::map<std::string, std::int64_t> scores;
    int refused = 0;
    for (int report = 0; report < 200; ++report) {
        const std::string id = draw.text();
        const bool utf8 = engine::firstNonUtf8(id) == std::string::npos;
        if (draw.flag()) {
            const double percent = draw.real();
            service().reportProgress(id, percent);
            // A report with both a bad id and a percentage that is not finite counts once, so the
            // service must log one line for it, not two.
            if (utf8 && std::isfinite(percent)) {
                // For a new id the value is inserted and the max changes nothing. For a known id
                // try_emplace leaves the old value, and the larger of the two stays.
                const auto [kept, added] = achievements.try_emplace(id, percent);
                kept->second = std::max(kept->second, percent);
            } else {
                ++refused;
            }
        } else {
            const std::int64_t score = draw.longInteger();
            service().reportScore(score, id);
            if (utf8) {
                const auto [kept, added] = scores.try_emplace(id, score);
                kept->second = std::min(kept->second, score);
            } else {
                ++refused;
            }
        }
        runFrames(1);
    }
    runFrames(2);
    DataListThread::Flush();
    EXPECT_EQ(countLogged("which is no percentage: it stays as it was") +
                  countLogged("which is not UTF-8"),
              refused);
    // Guards the count above, which would also match if the draw held nothing to refuse.
    EXPECT_GT(refused, 0);
    restart();
    // Compared exactly, so each number must come through its text form without losing a digit.
    EXPECT_EQ(service().achievements, achievements);
    EXPECT_EQ(service().scores, scores);

    const std::optional<std::string> saved = engine::files::read(file);
    // The id alone is as long as the file may be, so the record around it cannot fit.
    service().reportScore(1, std::string(LocalGamesService::fileCeiling, 'b'));
    runFrames(2);
    DataListThread::Flush();
    EXPECT_TRUE(logged("a change to the achievements and scores is not saved: " + file.string() +
                       " would hold"));
    EXPECT_EQ(engine::files::read(file), saved);
}

TEST_F(SocialTest, ProgressTheFolderRefusedIsWrittenOnceItTakesItAgainAsASaveIs) {
    using Norvak::Storage::DataList;
    using namespace std::chrono_literals;
    const std::filesystem::path file = options.dataDir / LocalGamesService::fileName;
    // Lasts for the whole test, since root could write in the folder in spite of its permissions.
    const engine::PlainUser user;
    restart();  // Its storage thread meets the folder's permissions.
    std::vector<DataList::WriteFailure> failures;
    int allWritten = 0;
    DataList::setWriteFailureHandler(
        [&failures](const DataList::WriteFailure& failure) { failures.push_back(failure); });
    DataList::setAllWrittenHandler([&allWritten] { ++allWritten; });
    const auto refuse = [this](bool refused) {
        std::filesystem::permissions(
            options.dataDir, std::filesystem::perms::owner_write,
            refused ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
    };
    // The first frames let the service hand its change over, the flush waits for the attempt to
    // write it, and the last frames bring the outcome to the handlers on the main thread.
    const auto report = [this](std::int64_t score) {
        service().reportScore(score, "TimeW1L1");
        runFrames(2);
        DataListThread::Flush();
        runFrames(2);
    };
    // Restarting ends the running game, with its last attempt at owed writes, and then reads the
    // score from the disk. A board that is not in the file reads as 0.
    const auto scoreSaved = [this] {
        restart();
        return service().scores["TimeW1L1"];
    };
    expectError("cannot write " + file.string());

    // Refused twice, and then free: the newer score lands, with nothing else saved, within a few
    // seconds, and the player hears that all is saved again.
    refuse(true);
    report(5000);
    report(4100);
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0].file, file);
    EXPECT_TRUE(failures[0].owed);
    EXPECT_FALSE(std::filesystem::exists(file));
    refuse(false);
    const auto freed = std::chrono::steady_clock::now();
    // Nothing is reported in this loop, so only the storage thread's own retry can make the file
    // appear. Two intervals bound the wait.
    while (!std::filesystem::exists(file) &&
           std::chrono::steady_clock::now() < freed + 2 * OwedWrites::retryInterval) {
        runFrames(1);
        std::this_thread::sleep_for(10ms);
    }
    // The file is there once renamed; its answer reaches the main thread just after.
    DataListThread::Flush();
    runFrames(2);
    // Two writes failed, but the newer record covers both, and the news comes once.
    EXPECT_EQ(allWritten, 1);
    EXPECT_EQ(scoreSaved(), 4100);

    // Freed just before the end: the last attempt writes it. Still refused: it is named as lost.
    refuse(true);
    // This write fails, and the folder is freed with no frame in between, which leaves the attempt
    // at the game's end to save 3000.
    report(3000);
    refuse(false);
    EXPECT_EQ(scoreSaved(), 3000);
    refuse(true);
    report(2000);
    expectError("cannot write " + file.string() + " as the game ends: the change to it is lost");
    endRuntime();
    refuse(false);
    // The 2000 was lost with the game that held it, and the file still has the last score that
    // landed.
    EXPECT_EQ(scoreSaved(), 3000);
}

}  // namespace
}  // namespace quillon
