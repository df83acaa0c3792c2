#pragma once

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace engine {

/// Reads the command line into `app` as `app.parse` does, except that "--name=" gives an option
/// that takes a value an empty one, as "--name ''" does, where the parser alone would take the
/// next word for its value.
void parseCommandLine(CLI::App& app, int argc, const char* const* argv);

/// Prints the help, the version or the complaint of a command line that was not run, as the log
/// would show its lines, so that an argument quoted in a complaint shows as it is, within the
/// complaint's own line. Answers the status to end with.
int answerCommandLine(const CLI::App& app, const CLI::ParseError& error);

}  // namespace engine
