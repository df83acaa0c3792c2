/*
 * Turns the program's arguments into launch options, or into an exit code when parsing ends early.
 * Options that need no more work are written straight into the launch options by the parser. The
 * content folder, the window size and the headless switch go through locals, since each is worked
 * out after parsing. The checks run during parsing, so the code after it converts the text without
 * testing it again.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <regex>

#include "engine/runtime/command_line_answer.hpp"

namespace quillon {

namespace {

namespace fs = std::filesystem;

constexpr double headlessFrameTime = 1.0 / 60.0;

/// An empty name would quietly stand for the folder chosen by default, or for none.
const CLI::Validator namesAFolder(
    [](const std::string& value) {
        return value.empty() ? "expected a folder, not an empty name" : "";
    },
    "");

CLI::Validator looksLike(const std::string& pattern, const std::string& example) {
    // Captures copies, because the validator runs during parsing, when the strings passed in may
    // be gone. An empty answer means accepted, and the pattern has to match the whole value.
    const auto complaint = [=](const std::string& value) {
        return std::regex_match(value, std::regex(pattern)) ? ""
                                                            : "expected something like " + example;
    };
    return {complaint, ""};
}

/// An installed game has all of its content in one folder. In a build tree, what people edit stays
/// with the sources and what was made from it lies beside the program.
std::vector<fs::path> contentFolders(const fs::path& chosen) {
    // The link leads to the running program itself, so the content is found whatever the working
    // directory is.
    const fs::path home = fs::canonical("/proc/self/exe").parent_path();
    const fs::path built = home / "content";
    if (fs::is_directory(built)) {
        // A chosen folder replaces the sources but not the built content. It has to come first, as
        // the game looks for its scenes in the front folder.
        return {chosen.empty() ? QUILLON_SOURCE_CONTENT : chosen, built};
    }
    return {chosen.empty() ? (home / QUILLON_INSTALLED_CONTENT).lexically_normal() : chosen};
}

}  // namespace

std::variant<engine::LaunchOptions, int> readCommandLine(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string content;
    std::string window;
    bool headless = false;

    CLI::App app("Quillon: grow mushrooms, and bounce off them.", "quillon");
    app.set_version_flag("--version", "Quillon " QUILLON_VERSION);
    app.add_option("--data-dir", options.dataDir, "Where saves go")
        ->type_name("DIR")
        ->check(namesAFolder);
    app.add_option("--content", content, "Where the content is")
        ->type_name("DIR")
        ->check(namesAFolder);
    app.add_option("--cloud-dir", options.cloudDir, "A folder that serves as the cloud")
        ->type_name("DIR")
        ->check(namesAFolder);
    app.add_option("--window", window, "The window's size")
        ->type_name("WxH")
        ->check(looksLike("[1-9][0-9]{0,3}x[1-9][0-9]{0,3}", "1280x720"));
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--headless", headless, "No display or sound, on a fixed clock, at full speed");
    app.add_option("--intent", options.intent, "The action that the game is started for")
        ->type_name("ACTION");
    app.add_option(
           "--level", options.level,
           "Open a level at once: game, world and level, from 0; in test mode, also workshop")
        ->type_name("G.W.L")
        ->check(looksLike(R"(\d{1,2}\.\d{1,2}\.\d{1,2}|workshop)", "0.0.1"));
    app.add_option("--close-after", options.closeAfter, "Quit after this long")
        ->type_name("SECONDS")
        ->check(looksLike(R"(0*[1-9][0-9]*(\.[0-9]*)?|0*\.0*[1-9][0-9]*)", "2.5"));
    app.add_flag("--test-mode", options.testMode, "Switch the testers' tools on");

    try {
        engine::parseCommandLine(app, argc, argv);
    } catch (const CLI::ParseError& error) {
        return engine::answerCommandLine(app, error);
    }

    options.contentDirs = contentFolders(content);
    options.display = headless ? engine::Display::None : engine::Display::Window;
    if (headless) {
        options.fixedFrameTime = headlessFrameTime;
    }
    if (!window.empty()) {
        // For 1280x720 the first conversion stops at the x and gives 1280, and the second starts
        // just past it and gives 720.
        options.windowSize = {std::stoi(window), std::stoi(window.substr(window.find('x') + 1))};
    }
    return options;
}

}  // namespace quillon
