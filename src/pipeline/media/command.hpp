#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::pipeline {

/// A program and its arguments. No shell ever sees them.
class Command {
public:
    /// Takes the program and its first arguments, separated by blanks.
    explicit Command(std::string_view words) { addWords(words); }

    Command& addWords(std::string_view words);
    /// Adds one argument, which may hold blanks.
    Command& add(std::string argument);

    /// Answers what the program printed. When it fails, throws what it complained of.
    std::string run(std::string_view input = {}) const;
    /// The same for input that comes piece by piece, until an empty one.
    std::string feed(const std::function<std::string_view()>& nextPiece) const;

private:
    int start(int input, int output, int complaints) const;

    std::vector<std::string> arguments_;
};

}  // namespace quillon::pipeline
