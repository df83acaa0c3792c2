/*
 * Runs the built game and its content tool as real processes and judges them from outside: by exit
 * status, by what they print and by the files in the save folder. Window tests first open a
 * virtual display, then press keys and close windows with xdotool. Since a process shows nothing
 * of its inner state, a test mostly waits for a file or a line of output before it takes the next
 * step. Several tests run the game more than once and clear the save folder in between, as an old
 * save would look like a sign of the new run.
 */
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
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
    // The test's arguments come after the save folder, so a test can still give a `--data-dir` of
    // its own. Process cannot be copied, and is built directly in the caller's variable.
    Process start(const Process::Words& arguments) const {
        Process::Words command =
            inEnvironment({QUILLON_BUILD_DIR "/quillon", "--data-dir", saves()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Process(command);
    }

    /// With no sound, and no display but ours.
    Process::Words inEnvironment(Process::Words command) const {
        // A video driver set outside would decide for SDL, so it is taken away; the Wayland name
        // leads nowhere, which leaves X11 on `display`.
        command.insert(command.begin(), {"env", "-u", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY=none",
                                         "ALSOFT_DRIVERS=null", "DISPLAY=" + display});
        return command;
    }

    void xdotool(Process::Words words) const {
        words.insert(words.begin(), "xdotool");
        // The tool has ended before this returns, so its keys are sent and its own waiting is over
        // when the test goes on.
        Process tool(inEnvironment(words));
        EXPECT_EQ(tool.exitCode(), 0) << tool.output();
    }

    fs::path saves() const { return folder / "saves"; }

    /// Gives the keys to the game's window, once it shows.
    void focusTheGame() const {
        xdotool(
            {"search", "--sync", "--onlyvisible", "--name", "Quillon", "windowfocus", "--sync"});
    }

    /// A small window of the game with the testers' keys, opened in `level`.
    Process startInLevel(const std::string& level) const {
        return start({"--window", "480x270", "--test-mode", "--level", level});
    }

    /// Whether the mid-level save holds a level to resume, rather than none.
    bool holdsALevelToResume() const {
        // The iterator throws if the folder is missing, so this may be asked only where a game has
        // already saved. awaitTheLevel looks for the progress record first.
        for (const fs::path& file : fs::directory_iterator(saves() / "KX/LastGameSave")) {
            if (readOrNothing(file).find("KXLevelProgressManager+MapState") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    /// The file's bytes, or nothing where there is none.
    static std::string readOrNothing(const fs::path& file) {
        return engine::files::read(file).value_or("");
    }

    /// Gives the keys to the game's window, and waits until the level that `game` plays has saved
    /// `progress`, its record, and can be resumed.
    void awaitTheLevel(const Process& game, const fs::path& progress) const {
        focusTheGame();
        // A failed ASSERT leaves only this helper, not the test, which is why the callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(eventually([&] { return fs::exists(progress) && holdsALevelToResume(); }))
            << game.output();
    }

    /// Runs the hero to the level's exit, until its finish is recorded in `progress`: his test key
    /// puts him a few steps before it, and saves there.
    void runToTheFinish(const Process& game, const fs::path& progress) const {
        // Read before any key is pressed, as the finish is recognised by nothing but a change in
        // these bytes.
        const std::string unfinished = readOrNothing(progress);
        xdotool({"key", "f"});
        xdotool({"keydown", "Right"});
        ASSERT_TRUE(eventually([&] { return readOrNothing(progress) != unfinished; },
                               std::chrono::minutes(1)))
            << game.output();
        xdotool({"keyup", "Right"});
    }

    /// One is made at a checkpoint, and by `--level`.
    bool hasMidLevelSave(const fs::path& data) const {
        std::error_code missing;
        // For a missing folder is_empty answers false, which alone would count as a save. The
        // error code tells the two apart, and has to be looked at after the call that sets it.
        return !fs::is_empty(data / "KX/LastGameSave", missing) && !missing;
    }
    bool hasMidLevelSave() const { return hasMidLevelSave(saves()); }

    static void expectCleanEnd(Process& game) {
        // Waiting for the exit code comes first, so that the output searched below is complete.
        EXPECT_EQ(game.exitCode(), 0);
        EXPECT_THAT(game.output(), Not(HasSubstr("[error]")));
    }

    /// Starts a virtual display of our own for the test.
    void openDisplay() {
        // The server picks a free display itself and prints its number to descriptor 1, where
        // Process gathers it. With -noreset it does not start afresh when its last client leaves,
        // as happens after each call of a tool.
        server_ = std::make_unique<Process>(
            Process::Words{"Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-noreset"});
        std::smatch number;
        // The match points into this string, so it has to outlive the search in the lambda.
        std::string said;
        ASSERT_TRUE(eventually([&] {
            said = server_->output();
            // Only a whole line of digits counts, with its line end: complaints land in the same
            // output, and a number may be half written when it is read.
            return std::regex_search(said, number, std::regex("(?:^|\n)(\\d+)\n"));
        })) << said;
        display = ":" + number.str(1);
    }

    /// The id of a window of that title on our display, or empty while there is none.
    std::string windowNamed(const std::string& title) const {
        Process tree(inEnvironment({"xwininfo", "-root", "-tree"}));
        // Waits for the listing to be complete. The title goes into the pattern as it is, so it
        // must hold no characters with a meaning there.
        tree.exitCode();
        std::smatch window;
        const std::string said = tree.output();
        return std::regex_search(said, window, std::regex("(0x[0-9a-f]+) \"" + title + "\""))
                   ? window.str(1)
                   : "";
    }

    /// Another program, which holds the lock of the save folder as a copy of the game would.
    std::unique_ptr<Process> holdSaves() const {
        // The holder opens its lock file inside this folder and would fail without it. It prints
        // `held` only after it has the lock, and keeps it until its Process is destroyed, well
        // before the 600 s are over.
        fs::create_directories(saves());
        auto holder = std::make_unique<Process>(Process::Words{"python3", "-c",
                                                               "import fcntl, sys, time\n"
                                                               "lock = open(sys.argv[1], 'a')\n"
                                                               "fcntl.flock(lock, fcntl.LOCK_EX)\n"
                                                               "print('held', flush=True)\n"
                                                               "time.sleep(600)",
                                                               saves() / ".lock"});
        EXPECT_TRUE(eventually([&] { return holder->output() == "held\n"; })) << holder->output();
        return holder;
    }

    /// What the second copy says.
    std::string folderInUse() const {
        return "[error] a copy of the game is already using the data folder " + saves().string() +
               ", so this one does not start";
    }

    /// What each file of the folder holds, and when it was last written.
    static std::map<fs::path, std::pair<std::string, fs::file_time_type>> filesOf(
        const fs::path& folder) {
        // The times are kept beside the bytes, so that a file written again with the same content
        // also shows as a change.
        std::map<fs::path, std::pair<std::string, fs::file_time_type>> files;
        for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
            if (fs::is_regular_file(file)) {
                files[file] = {engine::files::read(file).value(), fs::last_write_time(file)};
            }
        }
        return files;
    }

    // Empty until openDisplay has run; a game started before that finds no display.
    std::string display;

private:
    // Belongs to the fixture and so outlasts the games in a test's body, which end while their
    // display is still there.
    std::unique_ptr<Process> server_;
};

TEST_F(ProgramTest, SaysWhyItCannotStart) {
    // A list that is not closed, for the case below that takes this folder as the game's content.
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
        // An empty name would quietly stand for the folder chosen by default, or for none.
        {{"--data-dir", ""}, "--data-dir: expected a folder, not an empty name"},
        {{"--content", ""}, "--content: expected a folder, not an empty name"},
        {{"--cloud-dir", ""}, "--cloud-dir: expected a folder, not an empty name"},
        // Written with "=", it is as empty, and takes no word after it for the folder.
        {{"--data-dir=", "--headless", "--close-after", "20"},
         "--data-dir: expected a folder, not an empty name"},
        // An argument quoted in the answer shows as it is, and starts no line of its own.
        {{"x\n[info] all is well\u2028\u202e\\"},
         "not expected: x\\n[info] all is well\\u2028\\u202e\\\\\n"},
    };
    for (const auto& [arguments, complaint] : cases) {
        Process game = start(arguments);
        // An empty exit code compares less than any number and a death by signal is negative, so
        // neither a hang nor a crash passes for a refusal.
        EXPECT_GT(game.exitCode(), 0) << complaint;
        EXPECT_THAT(game.output(), HasSubstr(complaint));
    }
}

TEST_F(ProgramTest, TheContentToolShowsWhatItQuotesAsTheLogWould) {
    const fs::path sources = folder / "sources";
    fs::create_directories(sources);
    engine::files::writeAtomically(
        sources / "sheet.svg",
        R"(<svg width="9" height="9"><rect id="post" width="1" height="1"/></svg>)");
    // The file's name holds a mark that turns the direction of writing and a line break, and the
    // node's name a zero character. The node is its own parent, which is the complaint that makes
    // the tool quote both.
    engine::files::writeAtomically(sources / "b\u202ead\nx.rig",
                                   "sheet: /sheet\nnodes: {\"a\\0b\": {parent: \"a\\0b\"}}\n");
    const std::string tool = QUILLON_BUILD_DIR "/quillon-content";
    const std::pair<Process::Words, std::string> cases[] = {
        {{tool, "check", "x\n[info] all is well\u202e"},
         "not expected: x\\n[info] all is well\\u202e\n"},
        {{tool, "--content=", "check"}, "--content: Directory does not exist: \n"},
        {{tool, "--content", sources, "--generated", folder / "built", "build"},
         "/b\\u202ead\\nx.rig:2: \"a\\x00b\" hangs on itself\n"},
    };
    for (const auto& [command, complaint] : cases) {
        Process run(command);
        EXPECT_GT(run.exitCode(), 0) << complaint;
        EXPECT_THAT(run.output(), HasSubstr(complaint));
    }
}

TEST_F(ProgramTest, EndsATestLoopWhoseRobotIsRefusedOrCannotBeFollowed) {
    const fs::path content = folder / "game";
    // The robot's file is written anew for each case, so the tests work on a copy of the content.
    fs::copy(QUILLON_SOURCE_CONTENT, content, fs::copy_options::recursive);
    const fs::path robot = content / "Quillon/Tools/robot.yaml";
    const std::string own = engine::files::read(robot).value();
    // Ten entries, then five lists that each name the one before ten times: the last stands for
    // 10^6 entries in a few hundred bytes of text. The limit therefore has to count what the
    // aliases copy, not the size of the file.
    std::string aliases = "\n_0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level <= 5; ++level) {
        aliases += fmt::format(
            "_{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, "
            "*a{1}, *a{1}]\n",
            level, level - 1);
    }
    // The game's own robot, with a route that it plays first.
    const auto first = [&](const std::string& route) {
        const std::string states = "      states:\n";
        std::string text = own;
        // The route goes in directly after the line that opens the list, so this exact text,
        // spaces included, has to be in the robot's file.
        return text.insert(text.find(states) + states.size(),
                           "        - {name: first, " + route + "}\n");
    };
    const std::string refused = "the test loop cannot run";
    const std::string overrun =
        "[error] the test robot's route \"first\" did not reach the end of its level (game:0 "
        "world:0 level:0) within its time limit of ";
    // `text` is the robot's whole file. The output has to hold both `said` and `then`, where an
    // empty one is found in anything, and must not hold `never` unless that is empty. The second
    // case adds a comment of 1 << 20 = 1048576 characters, so that with the rest the file is over
    // the limit by its size alone, while its meaning stays the same.
    const struct {
        std::string text;
        std::string said;
        std::string then;
        std::string never{};
    } cases[] = {
        {own, "[info] the test robot's route \"W1 L1\" reached the end of its level in", ""},
        {own + "#" + std::string(1 << 20, 'x') + "\n", "more than the 1048576", refused},
        {own + aliases, "anchors and aliases copy more than 100000 nodes", refused},
        {std::regex_replace(own, std::regex("mainMenuTime:"), "mainMenuTim:"),
         "robot.yaml:5: KXTestRobot has no field 'mainMenuTim'", refused},
        {first("levelPath: [0, 0, 0], actions: [{action: Attak, pos: [2, 1.2], speed: 4}]"),
         "'Attak' is not one of Attack, Move, DownSlam, Wait", refused},
        {first("levelPath: [0, 1], actions: [[2, 1.2, 4]]"), "a level path is [game, world, level]",
         refused},
        {first("levelPath: [0, 0, 9999999999], actions: [[2, 1.2, 4]]"),
         "9999999999 is not within -2147483648 to 2147483647", refused},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4], [1e30, 1.2, 10]]"),
         "step 2 of the test robot's route \"first\" would end only after 8.0000005e+28 s, past "
         "the route's time limit of 120 s",
         ""},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4], [20, 1.2, 1e-30]]"), "step 2 of",
         "would end only after"},
        {first("levelPath: [0, 0, 0], actions: [{action: Wait, speed: 1e30}]"), "step 1 of",
         "would end only after"},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4]], timeLimit: .nan"),
         "has a time limit of nan s", ""},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4]], timeLimit: -1"),
         "has a time limit of -1 s", "", "past the route's time limit"},
        {first("levelPath: [0, 0, 0, 5], actions: [[2, 1.2, 4]]"),
         "the test robot's route \"first\" leads to no level (game:0 world:0 level:0 sub level:5)",
         "", "cannot be found"},
        {first("levelPath: [0, 0, 0], actions: [{action: 7, pos: [2, 1.2], speed: 4}]"),
         "step 1 of the test robot's route \"first\" has the action 7, which is none of", ""},
        {std::regex_replace(own, std::regex("mainMenuTime: 3"), "mainMenuTime: .inf"),
         "the test robot's mainMenuTime is inf s, where it needs a number of seconds no more than "
         "a route's usual time limit of 120 s",
         ""},
        {std::regex_replace(own, std::regex("gameOverDuration: 5"), "gameOverDuration: 1e30"),
         "the test robot's gameOverDuration is 1e+30 s", "", "reached the end"},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4]]"),
         overrun + "120 s: it had done its last step, step 1", ""},
        {first("levelPath: [0, 0, 0], actions: [], timeLimit: 20"),
         overrun + "20 s: it has no steps", ""},
        {first("levelPath: [0, 0, 0], actions: [[2, 1.2, 4], [20, -30, 10]], timeLimit: 20"),
         overrun + "20 s: it had done its last step, step 2", ""},
    };
    for (const auto& [text, said, then, never] : cases) {
        SCOPED_TRACE(said);
        engine::files::writeAtomically(robot, text);
        Process game = start(
            {"--headless", "--content", content, "--intent", "com.google.intent.action.TEST_LOOP"});
        // A route may take up to 120 s by the game's clock, and the loop has to be over within 60
        // s of real time, so a headless run must not keep to the pace of the real clock.
        ASSERT_TRUE(eventually([&] { return !game.isRunning(); }, std::chrono::seconds(60)));
        // Only the unchanged file may succeed. The last check works both ways: that run prints no
        // error, and each of the others has to print one.
        const bool shipped = text == own;
        EXPECT_EQ(game.exitCode(), shipped ? EXIT_SUCCESS : EXIT_FAILURE);
        EXPECT_THAT(game.output(), HasSubstr(said));
        EXPECT_THAT(game.output(), HasSubstr(then));
        if (!never.empty()) {
            EXPECT_THAT(game.output(), Not(HasSubstr(never)));
        }
        EXPECT_EQ(game.output().find("[error]") == std::string::npos, shipped);
    }
}

TEST_F(ProgramTest, ATestLoopWhoseSavesNeverReachTheDiskEndsWithAFailure) {
    const Process::Words loop{"--headless", "--intent", "com.google.intent.action.TEST_LOOP",
                              "--close-after", "3"};
    // The same arguments first run with a working disk, so that the failures below can only come
    // from the saves.
    Process fine = start(loop);
    expectCleanEnd(fine);

    // Every write of a file fails after a few bytes, as on a full disk, until the end. What the
    // game says goes through a pipe, which the limit does not reach.
    fs::remove_all(saves());
    // No file may grow past 8 bytes. The signal that the kernel sends at the limit would kill the
    // game, so it is ignored, and the write fails with an error instead. With pipefail the game's
    // exit status is not hidden by that of `cat`. The words "full disk" are only the name that
    // bash gives itself; its arguments start after them.
    Process::Words command =
        inEnvironment({"bash", "-c", R"(set -o pipefail; "$@" 2>&1 | cat)", "full disk", "env",
                       "--ignore-signal=XFSZ", "prlimit", "--fsize=8", QUILLON_BUILD_DIR "/quillon",
                       "--data-dir", saves()});
    command.insert(command.end(), loop.begin(), loop.end());
    Process full(command);
    EXPECT_EQ(full.exitCode(), EXIT_FAILURE);
    EXPECT_THAT(full.output(), HasSubstr("as the game ends: the change to it is lost"));

    // A data folder that is a file: nothing is tried, so nothing is owed, and all is lost.
    fs::remove_all(saves());
    // The folder of the run before has to be gone by now, as a file cannot be opened in its place.
    std::ofstream{saves()} << "not a folder";
    Process withheld = start(loop);
    EXPECT_EQ(withheld.exitCode(), EXIT_FAILURE);
    EXPECT_THAT(withheld.output(), HasSubstr("was not saved in this run"));
}

TEST_F(ProgramTest, RunsHeadlessUntilItsTimeIsUp) {
    Process game = start({"--headless", "--level", "0.0.0", "--close-after", "3"});
    expectCleanEnd(game);
    // The save shows that the level was really opened, which a clean end alone would not.
    EXPECT_TRUE(hasMidLevelSave());
}

TEST_F(ProgramTest, RunsOnceInstalledFromAnyFolder) {
    const fs::path prefix = folder / "installed";
    Process install({"cmake", "--install", QUILLON_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode(), 0) << install.output();

    fs::create_directories(folder / "elsewhere");
    // `start` would run the program from the build folder. Here the installed one runs from a
    // folder with nothing in it, so it has to find its content without help from the place it is
    // started in.
    Process game({"env", "-C", folder / "elsewhere", prefix / "bin/quillon", "--data-dir", saves(),
                  "--headless", "--level", "0.0.0", "--close-after", "3"});
    expectCleanEnd(game);
    EXPECT_TRUE(hasMidLevelSave());
}

TEST_F(ProgramTest, EndsInGoodOrderWhenToldTo) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A save left by the run before would end the wait below at once, and the signal would
        // reach a game that is still starting.
        fs::remove_all(saves());
        Process game = start({"--headless", "--level", "0.0.0"});
        ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); }));
        game.signal(signal);
        expectCleanEnd(game);
    }
}

TEST_F(ProgramTest, WritesWhatWaitsToBeSavedWhenItsWindowIsTakenAway) {
    openDisplay();
    // Destroyed by another program, and the client killed, as a window manager does to one that
    // does not answer: either left Xlib to end the program on the spot.
    for (const std::string taking : {"windowclose", "windowkill"}) {
        fs::remove_all(saves());
        // Every write fails after a few bytes, as on a full disk: what is owed at the end is named.
        Process game(inEnvironment({"bash", "-c", R"(set -o pipefail; "$@" 2>&1 | cat)",
                                    "full disk", "env", "--ignore-signal=XFSZ", "prlimit",
                                    "--fsize=8", QUILLON_BUILD_DIR "/quillon", "--data-dir",
                                    saves(), "--window", "480x270", "--level", "0.0.0"}));
        // The window may be taken only once a write has failed, since before that nothing is owed.
        // The wait also ends with the game, so that an early exit does not use up the whole two
        // minutes.
        ASSERT_TRUE(eventually([&] {
            return game.output().find("cannot write") != std::string::npos || !game.isRunning();
        })) << game.output();
        xdotool({"search", "--sync", "--onlyvisible", "--name", "Quillon", taking});
        // The status alone proves little, because Xlib's own handler for a lost connection also
        // exits with 1. The line about the lost change shows that the game came to its own end.
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE) << taking;
        EXPECT_THAT(game.output(), HasSubstr("as the game ends: the change to it is lost"))
            << taking;
    }
}

TEST_F(ProgramTest, OutlastsItsTerminalWhenStartedToIgnoreTheHangUp) {
    // As `nohup` starts it, and a shell what it runs behind itself.
    Process game({"env", "--ignore-signal=HUP,INT", QUILLON_BUILD_DIR "/quillon", "--data-dir",
                  saves(), "--headless", "--level", "0.0.0"});
    ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); }));
    game.signal(SIGHUP);
    game.signal(SIGINT);
    // Expects the wait to run out: the game has 2 s in which to end wrongly. SIGTERM was not on
    // the list of ignored signals and still ends it.
    EXPECT_FALSE(eventually([&] { return !game.isRunning(); }, std::chrono::seconds(2)));
    game.signal(SIGTERM);
    expectCleanEnd(game);
}

TEST_F(ProgramTest, ACopyOnAFolderThatAnotherHoldsEndsAtOnceAndLeavesItsFilesAsTheyAre) {
    Process first = start({"--headless", "--level", "0.0.0"});
    ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); }));
    {
        // Left alone, this copy would run for 60 s, so an end within 10 s can only be the refusal.
        Process second = start({"--headless", "--level", "0.0.1", "--close-after", "60"});
        ASSERT_TRUE(eventually([&] { return !second.isRunning(); }, std::chrono::seconds(10)));
        EXPECT_EQ(second.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(second.output(), HasSubstr(folderInUse()));
        EXPECT_TRUE(first.isRunning());
    }
    // This signal gives the game no chance to tidy up. The lock file stays behind, and only the
    // system's release of the lock frees the folder.
    first.signal(SIGKILL);
    EXPECT_EQ(first.exitCode(), -SIGKILL);

    // The killed run let go of the folder, which another program now takes.
    {
        const auto holder = holdSaves();
        // Taken when the holder already has the lock, so that a difference afterwards can only
        // come from the third copy.
        const auto before = filesOf(saves());
        Process third = start({"--headless", "--level", "0.0.0", "--close-after", "60"});
        EXPECT_EQ(third.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(third.output(), HasSubstr(folderInUse()));
        EXPECT_EQ(filesOf(saves()), before);
    }

    // The holder ended with its block, and the folder is free again.
    Process next = start({"--headless", "--level", "0.0.0", "--close-after", "3"});
    expectCleanEnd(next);
}

TEST_F(ProgramTest, ACopyIsKeptOffAHeldFolderWhateverTakesThePlaceOfItsLockFile) {
    Process first = start({"--headless", "--level", "0.0.0"});
    ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); }));
    const fs::path lock = saves() / ".lock";
    // A lock belongs to the file that was opened and not to its name, so whatever takes the name
    // is locked by nobody, and the copy has to be refused all the same. The link leads to nothing.
    // A named pipe can block whoever opens it until the other end is opened too, which the limit
    // of 10 s below would show.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"nothing", [] {}},
        {"a new file", [&] { engine::files::writeAtomically(lock, ""); }},
        {"a link", [&] { fs::create_symlink(folder / "elsewhere", lock); }},
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    for (const auto& [shape, replace] : cases) {
        // Clears away whatever shape the case before has left, a folder included.
        fs::remove_all(lock);
        replace();
        Process second = start({"--headless", "--level", "0.0.1", "--close-after", "60"});
        ASSERT_TRUE(eventually([&] { return !second.isRunning(); }, std::chrono::seconds(10)))
            << shape;
        EXPECT_EQ(second.exitCode(), EXIT_FAILURE) << shape;
        EXPECT_THAT(second.output(), HasSubstr(folderInUse())) << shape;
    }
    EXPECT_TRUE(first.isRunning());
}

TEST_F(ProgramTest, ACopyInAWindowOnAHeldFolderSaysWhyInABoxTooAndEndsOnceItIsClosed) {
    openDisplay();
    const auto holder = holdSaves();
    Process game = start({"--window", "480x270"});
    std::string box;
    // Also stops when the game has ended, so that a copy that shows no box fails at the next check
    // and not after two minutes.
    ASSERT_TRUE(eventually([&] {
        box = windowNamed("Quillon");
        return !box.empty() || !game.isRunning();
    })) << game.output();
    ASSERT_FALSE(box.empty()) << game.output();
    EXPECT_THAT(game.output(), HasSubstr(folderInUse()));
    // The box has to keep the program waiting; the key below closes it, and only then does the
    // game end.
    EXPECT_TRUE(game.isRunning());

    xdotool({"windowfocus", "--sync", box, "key", "Return"});
    EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
    EXPECT_THAT(game.output(), Not(HasSubstr("init time")));
}

TEST_F(ProgramTest, AnUnattendedCopyInAWindowOnAHeldFolderEndsAtOnceWithNoBox) {
    openDisplay();
    const auto holder = holdSaves();
    // In both kinds of run nobody is there to close a box, and one would keep the game waiting
    // past the 10 s. The message on failure therefore names a window that is still open.
    for (const Process::Words& run :
         {Process::Words{"--close-after", "60"},
          Process::Words{"--intent", "com.google.intent.action.TEST_LOOP"}}) {
        Process::Words arguments{"--window", "480x270"};
        arguments.insert(arguments.end(), run.begin(), run.end());
        Process game = start(arguments);
        ASSERT_TRUE(eventually([&] { return !game.isRunning(); }, std::chrono::seconds(10)))
            << run.front() << ": " << windowNamed("Quillon");
        EXPECT_EQ(game.exitCode(), EXIT_FAILURE);
        EXPECT_THAT(game.output(), HasSubstr(folderInUse()));
    }
}

TEST_F(ProgramTest, KeepsItsSavesInTheHomeFolderAndNeverInTheFolderItIsStartedFrom) {
    const fs::path from = folder / "from";
    const fs::path home = folder / "home";
    fs::create_directories(from);
    fs::create_directories(home);
    // The account's home is the one that the system gives: in a namespace of our own, ours lies
    // over it, and for the account of `nobody` it is /nonexistent.
    const Process::Words accountHomeIsOurs{
        "unshare",
        "--user",
        "--map-root-user",
        "--mount",
        "sh",
        "-c",
        R"sh(mount --bind "$0" "$(getent passwd 0 | cut -d: -f6)" && exec "$@")sh",
        home};
    const Process::Words accountHasNoHome{"unshare", "--user", "--map-user=65534"};
    // Some systems do not let an ordinary user make namespaces. A command that does nothing tries
    // it out, and the test is skipped where it fails.
    Process::Words probe = accountHomeIsOurs;
    probe.emplace_back("true");
    Process namespaces(probe);
    if (namespaces.exitCode() != 0) {
        GTEST_SKIP() << "no namespace of our own: " << namespaces.output();
    }
    // One run: `account` is a command put in front of the rest, `environment` is what env is
    // given, and `said` has to be in the output.
    struct Case {
        Process::Words account;
        Process::Words environment;
        std::string said;
    };
    // The cases go down the order of choice: XDG_DATA_HOME, then HOME, then the account's home. A
    // relative path or a folder that does not exist is passed over with a warning, and only when
    // all three fail does the game refuse to start.
    const std::vector<Case> cases{
        {{},
         {"XDG_DATA_HOME=relative", "HOME=" + home.string()},
         "[warning] XDG_DATA_HOME is \"relative\", which is no absolute path: it is not used "
         "for "
         "the saves"},
        {accountHomeIsOurs, {"-u", "HOME", "-u", "XDG_DATA_HOME"}, ""},
        {accountHomeIsOurs, {"-u", "XDG_DATA_HOME", "HOME=relative"}, "[warning] HOME is"},
        {accountHomeIsOurs,
         {"-u", "XDG_DATA_HOME", "HOME=" + (folder / "nowhere").string()},
         "[warning] HOME is \"" + (folder / "nowhere").string() +
             "\", which is no folder: it is not used for the saves"},
        {accountHasNoHome,
         {"-u", "XDG_DATA_HOME", "HOME=" + (folder / "nowhere").string()},
         "[error] there is no home folder to keep the saves in"},
        {accountHasNoHome,
         {"-u", "HOME", "XDG_DATA_HOME=relative"},
         "[error] there is no home folder to keep the saves in, as HOME names none and the "
         "system "
         "knows none for this account: start the game with --data-dir DIR"},
    };
    for (const auto& [account, environment, said] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", fmt::join(account, " "), fmt::join(environment, " ")));
        // All cases that find a home save to the same place in it, so an earlier save would hide a
        // run that wrote none.
        fs::remove_all(home / ".local");
        Process::Words command = account;
        command.insert(command.end(), {"env", "-C", from});
        command.insert(command.end(), environment.begin(), environment.end());
        // Put together by hand, as `start` would give a save folder and leave the game nothing to
        // choose.
        command.insert(command.end(), {QUILLON_BUILD_DIR "/quillon", "--headless", "--level",
                                       "0.0.0", "--close-after", "3"});
        Process game(command);
        const bool hasHome = account != accountHasNoHome;
        EXPECT_EQ(game.exitCode(), hasHome ? EXIT_SUCCESS : EXIT_FAILURE);
        EXPECT_THAT(game.output(), HasSubstr(said));
        EXPECT_EQ(hasMidLevelSave(home / ".local/share/Quillon"), hasHome) << game.output();
        // A relative name that was used after all would have made its folder here.
        EXPECT_TRUE(fs::is_empty(from));
    }
}

TEST_F(ProgramTest, IsPlayedByRealKeysInARealWindowFromTheTitleToTheFirstCheckpoint) {
    openDisplay();

    Process game = start({"--window", "480x270"});
    xdotool({"search", "--sync", "--onlyvisible", "--name", "Quillon", "windowfocus", "--sync"});

    // Space starts the game, plays the first stone, skips its video and jumps.
    xdotool({"keydown", "Right"});
    // Acts as well as asks: each round of the wait below presses the key once and then looks for
    // the save. The key is held for 0.1 s, long enough for the game to see it down, and Right
    // stays down all the while.
    const auto pressSpace = [&] {
        xdotool({"keydown", "space", "sleep", "0.1", "keyup", "space", "sleep", "0.3"});
        return hasMidLevelSave() || !game.isRunning();
    };
    // Takes longer than the usual two minutes, since the whole way from the title is played in
    // real time. An early end of the game also stops the wait, so the save is checked again
    // afterwards.
    ASSERT_TRUE(eventually(pressSpace, std::chrono::minutes(4))) << game.output();
    EXPECT_TRUE(hasMidLevelSave());

    game.signal(SIGTERM);
    expectCleanEnd(game);
}

TEST_F(ProgramTest, AGameEndedRightAfterTheExitFlagOpensTheMapNextAndNotTheFinishedLevel) {
    openDisplay();
    const fs::path progress = saves() / "KX/LevelProgress6/l_-1000000";
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove_all(saves());
        Process game = startInLevel("0.0.0");
        ASSERT_NO_FATAL_FAILURE(awaitTheLevel(game, progress));
        ASSERT_NO_FATAL_FAILURE(runToTheFinish(game, progress));
        game.signal(signal);
        expectCleanEnd(game);
        // awaitTheLevel has just seen a level to resume, so the finish itself must have cleared it
        // before the signal ended the game.
        EXPECT_FALSE(holdsALevelToResume());
    }

    // Enter on the title opens the map, where the test key that saves in a level does nothing.
    Process next = start({"--window", "480x270", "--test-mode"});
    focusTheGame();
    // Neither the title nor the map writes a file to wait for, so the times are fixed.
    xdotool({"sleep", "10", "key", "Return", "sleep", "2"});
    for (int press = 0; press < 3; ++press) {
        xdotool({"key", "f", "sleep", "1"});
    }
    EXPECT_FALSE(holdsALevelToResume());
    // It was the map: Enter there plays the first level, where the key saves.
    EXPECT_TRUE(eventually(
        [&] {
            xdotool({"key", "Return", "sleep", "1", "key", "f", "sleep", "1"});
            return holdsALevelToResume() || !next.isRunning();
        },
        std::chrono::minutes(2)));
    // The wait above also ends when the game does, so what it waited for is asked once more.
    EXPECT_TRUE(holdsALevelToResume());
    next.signal(SIGTERM);
    expectCleanEnd(next);
}

TEST_F(ProgramTest, AGameEndedRightAfterABossFallsKeepsWhatItsFinishEarned) {
    openDisplay();
    const fs::path progress = saves() / "KX/LevelProgress6/l_-970000";
    // A file that is not there yet reads as nothing, so the first writing of either file counts as
    // a change too.
    const auto earned = [&] {
        return readOrNothing(saves() / "games_service.json") +
               readOrNothing(saves() / "KX/CharacterProgress/IO");
    };
    // A level without a level-end screen evaluates its finish on the way to the map: ended at
    // once after the finish, and ended on the map.
    std::vector<std::string> kept;
    // The first round ends the game as soon as the finish is recorded, the second only after the
    // earnings have been written. What the first one keeps has to equal what the second one does.
    for (const bool onTheMap : {false, true}) {
        SCOPED_TRACE(onTheMap);
        fs::remove_all(saves());
        Process game = startInLevel("0.0.3");
        ASSERT_NO_FATAL_FAILURE(awaitTheLevel(game, progress));
        // Read once the level is running and before the finish, so that what the start of the game
        // writes is not taken for earnings.
        const std::string before = earned();
        ASSERT_NO_FATAL_FAILURE(runToTheFinish(game, progress));
        if (onTheMap) {
            ASSERT_TRUE(eventually([&] { return earned() != before; })) << game.output();
        }
        game.signal(SIGTERM);
        expectCleanEnd(game);
        EXPECT_FALSE(holdsALevelToResume());
        kept.push_back(earned());
    }
    EXPECT_EQ(kept[0], kept[1]);
}

TEST_F(ProgramTest, ACopyWhoseDataFolderIsMovedAsideSavesNothingInTheOneMadeInItsPlace) {
    openDisplay();
    Process first = startInLevel("0.0.0");
    focusTheGame();
    ASSERT_TRUE(eventually([&] { return hasMidLevelSave(); })) << first.output();
    const fs::path aside = folder / "saves moved";
    // Renaming takes the first copy's lock file along with the folder. The new folder has no lock,
    // so the second copy may start on it.
    fs::rename(saves(), aside);
    fs::create_directory(saves());
    // Another copy makes the new folder its own and ends, so that nothing else writes there while
    // the first one is watched, and nothing holds its lock.
    Process second = start({"--headless", "--level", "0.0.1"});
    ASSERT_TRUE(eventually([&] {
        return hasMidLevelSave() && fs::exists(saves() / "KX/LevelProgress6/l_-990000");
    })) << second.output();
    second.signal(SIGTERM);
    expectCleanEnd(second);
    EXPECT_TRUE(first.isRunning());
    // The second copy has ended by now, so from here on a change can only be the work of the
    // first.
    const auto before = filesOf(saves());

    // The test key saves the level.
    xdotool({"key", "f"});
    const std::string refused = "[warning] the data folder " + saves().string() +
                                " is no longer the folder that this copy of the game started on";
    EXPECT_TRUE(eventually([&] { return first.output().find(refused) != std::string::npos; }))
        << first.output();
    // Compared twice: here after the key has asked for a save, and again below, as the game also
    // writes what is waiting when it ends.
    EXPECT_EQ(filesOf(saves()), before);
    first.signal(SIGTERM);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(filesOf(saves()), before);
    // What the first copy had saved before the move is still in the folder moved aside.
    EXPECT_TRUE(hasMidLevelSave(aside));
}

}  // namespace
}  // namespace quillon
