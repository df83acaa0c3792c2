#pragma once

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace engine {

/// Prints the help, the version or the complaint of a command line that was not run, as the log
/// would show its lines, so that an argument quoted in a complaint shows as it is, within the
/// complaint's own line. Answers the status to end with.
int answerCommandLine(const CLI::App& app, const CLI::ParseError& error);

}  // namespace engine
