/*
 * Turns the arguments into the word list that CLI11 parses, and prints the outcome when that parse
 * throws. The rewriting looks options up in the app, so they and the commands must be registered
 * before parseCommandLine runs.
 */
#include "engine/runtime/command_line_answer.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/runtime/log.hpp"

namespace engine {

namespace {

/// Whether `name` is an option of `app`, or of any of its commands, that takes a value.
bool takesAValue(const CLI::App& app, const std::string& name) {
    if (const CLI::Option* option = app.get_option_no_throw(name)) {
        // A flag, or an option whose value may be left out, has a minimum of 0, so its "--name="
        // reaches the parser unchanged.
        return option->get_items_expected_min() > 0;
    }
    // Given a filter, CLI11 looks through all commands; without one it lists only those already
    // parsed.
    const auto all = [](const CLI::App*) { return true; };
    return std::ranges::any_of(app.get_subcommands(all), [&](const CLI::App* command) {
        return takesAValue(*command, name);
    });
}

}  // namespace

void parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    if (app.get_name().empty() && argc > 0) {
        app.name(argv[0]);
    }
    // Past a "--", every word is a value as it stands.
    int optionsEnd = 1;
    while (optionsEnd < argc && std::string_view(argv[optionsEnd]) != "--") {
        ++optionsEnd;
    }
    // The parser takes the words last first.
    std::vector<std::string> words;
    for (int at = argc - 1; at > 0; --at) {
        const std::string_view word = argv[at];
        const std::string name(word.substr(0, word.size() - 1));
        if (at < optionsEnd && word.starts_with("--") && word.find('=') == word.size() - 1 &&
            takesAValue(app, name)) {
            // The list is reversed, so the empty value goes in before its name: "--out= x" becomes
            // "x", "", "--out".
            words.emplace_back();
            words.emplace_back(name);
        } else {
            words.emplace_back(word);
        }
    }
    app.parse(words);
}

int answerCommandLine(const CLI::App& app, const CLI::ParseError& error) {
    const int exitCode = error.get_exit_code();
    if (exitCode != 0) {
        fmt::print(stderr, "{}\nRun with --help for more information.\n",
                   log::escaped(error.what()));
        return exitCode;
    }
    std::ostringstream text;
    app.exit(error, text, text);
    std::istringstream lines(text.str());
    // Split before escaping, so that the help keeps its line breaks.
    for (std::string line; std::getline(lines, line);) {
        fmt::print("{}\n", log::escaped(line));
    }
    return exitCode;
}

}  // namespace engine
