#include <csignal>
#include <regex>

#include "app/process.hpp"
#include "engine/runtime/files.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing_support::eventually;
using testing_support::Process;

/// Starts the built program, on an empty save folder.
class ProgramTest : public EngineTest {
protected:
    Process start(const Process::Words& arguments) const {
        Process::Words command =
            inEnvironment({QUILLON_BUILD_DIR "/quillon", "--data-dir", saves()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Process(command);
    }

    /// With no sound, and no display but ours.
    Process::Words inEnvironment(Process::Words command) const {
        command.insert(command.begin(), {"env", "-u", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY=none",
                                         "ALSOFT_DRIVERS=null", "DISPLAY=" + display});
        return command;
    }

    void xdotool(Process::Words words) const {
        words.insert(words.begin(), "xdotool");
        Process tool(inEnvironment(words));
        EXPECT_EQ(tool.exitCode(), 0) << tool.output();
    }

    fs::path saves() const { return folder / "saves"; }

    /// One is made at a checkpoint, and by `--level`.
    bool hasMidLevelSave() const {
        std::error_code missing;
        return !fs::is_empty(saves() / "KX/LastGameSave", missing) && !missing;
    }

    static void expectCleanEnd(Process& game) {
        EXPECT_EQ(game.exitCode(), 0);
        EXPECT_THAT(game.output(), Not(HasSubstr("[error]")));
    }

    std::string display;
};

TEST_F(ProgramTest, SaysWhyItCannotStart) {
    writeContent("Scenes/main.yaml", "children: [");
    const std::vector<std::pair<Process::Words, std::string>> cases{
        {{"--colour"}, "--colour"},
        {{"--window", "wide"}, "1280x720"},
        {{"--level", "1-1"}, "--level"},
        {{"--close-after", "-1"}, "--close-after"},
        {{"--headless", "--content", folder / "nowhere"}, "[error] the game's content is not in"},
        {{"--headless", "--content", folder / "content"}, "cannot be read"},
        {{"--close-after", "1"}, "no display"},
        {{"--headless", "--level", "9.9.9", "--close-after", "20"}, "there is no level 9.9.9"},
    };
    for (const auto& [arguments, complaint] : cases) {
        Process game = start(arguments);
        EXPECT_GT(game.exitCode(), 0) << complaint;
        EXPECT_THAT(game.output(), HasSubstr(complaint));
    }
}

TEST_F(ProgramTest, EndsATestLoopWhoseRobotIsRefused) {
    const fs::path content = folder / "game";
    fs::copy(QUILLON_SOURCE_CONTENT, content, fs::copy_options::recursive);
    const fs::path robot = content / "Quillon/Tools/robot.yaml";
    const std::string own = engine::files::read(robot).value();
    std::string aliases = "\n_0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level <= 5; ++level) {
        aliases += fmt::format(
            "_{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, "
            "*a{1}, *a{1}]\n",
            level, level - 1);
    }
    const std::vector<std::pair<std::string, std::string>> cases{
        {own + "#" + std::string(1 << 20, 'x') + "\n", "more than the 1048576"},
        {own + aliases, "anchors and aliases copy more than 100000 nodes"},
    };
    for (const auto& [text, refusal] : cases) {
        engine::files::writeAtomically(robot, text);
        Process game = start(
            {"--headless", "--content", content, "--intent", "com.google.intent.action.TEST_LOOP"});
        ASSERT_TRUE(eventually([&] { return !game.isRunning(); }, std::chrono::seconds(60)))
            << refusal;
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(game.output(), HasSubstr("robot.yaml"));
        EXPECT_THAT(game.output(), HasSubstr(refusal));
        EXPECT_THAT(game.output(), HasSubstr("the test loop cannot run"));
    }
}

TEST_F(ProgramTest, RunsHeadlessUntilItsTimeIsUp) {
    Process game = start({"--headless", "--level", "0.0.0", "--close-after", "3"});
    expectCleanEnd(game);
    EXPECT_TRUE(hasMidLevelSave());
}

TEST_F(ProgramTest, RunsOnceInstalledFromAnyFolder) {
    const fs::path prefix = folder / "installed";
    Process install({"cmake", "--install", QUILLON_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode(), 0) << install.output();

    fs::create_directories(folder / "elsewhere");
    Process game({"env", "-C", folder / "elsewhere", prefix / "bin/quillon", "--data-dir", saves(),
                  "--headless", "--level", "0.0.0", "--close-after", "3"});
    expectCleanEnd(game);
    EXPECT_TRUE(hasMidLevelSave());
}

TEST_F(ProgramTest, EndsInGoodOrderWhenToldTo) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        fs::remove_all(saves());
        Process game = start({"--headless", "--level", "0.0.0"});
        ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); }));
        game.signal(signal);
        expectCleanEnd(game);
    }
}

TEST_F(ProgramTest, IsPlayedByRealKeysInARealWindowFromTheTitleToTheFirstCheckpoint) {
    const Process server({"Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-noreset"});
    std::smatch number;
    std::string said;
    ASSERT_TRUE(eventually([&] {
        said = server.output();
        return std::regex_search(said, number, std::regex("(?:^|\n)(\\d+)\n"));
    })) << said;
    display = ":" + number.str(1);

    Process game = start({"--window", "480x270"});
    xdotool({"search", "--sync", "--onlyvisible", "--name", "Quillon", "windowfocus", "--sync"});

    // Space starts the game, plays the first stone, skips its video and jumps.
    xdotool({"keydown", "Right"});
    const auto pressSpace = [&] {
        xdotool({"keydown", "space", "sleep", "0.1", "keyup", "space", "sleep", "0.3"});
        return hasMidLevelSave() || !game.isRunning();
    };
    ASSERT_TRUE(eventually(pressSpace, std::chrono::minutes(4))) << game.output();
    EXPECT_TRUE(hasMidLevelSave());

    game.signal(SIGTERM);
    expectCleanEnd(game);
}

}  // namespace
}  // namespace quillon
