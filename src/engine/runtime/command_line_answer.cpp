#include "engine/runtime/command_line_answer.hpp"

#include <CLI/CLI.hpp>
#include <sstream>

#include "engine/runtime/log.hpp"

namespace engine {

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
    for (std::string line; std::getline(lines, line);) {
        fmt::print("{}\n", log::escaped(line));
    }
    return exitCode;
}

}  // namespace engine
