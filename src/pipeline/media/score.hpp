#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::pipeline {

struct Note {
    int step = 0;  ///< Its place in the line, from 0.
    double hz = 0.0;
    double finalHz = 0.0;  ///< Differs from `hz` when the note glides.

    bool operator==(const Note&) const = default;
};

/// A line of music, one word to a step: "C5" or "440", a chord "C4+G4", a glide "C4>C5" or a rest
/// ".". Bar lines "|" are only for the reader.
struct Score {
    /// Throws on a word that is none of these.
    static Score parse(std::string_view line);

    std::vector<Note> notes;
    int steps = 0;
};

/// Fills in "{hz}", "{glide}" and "{length}", each with an optional factor as in "{hz*2.76}".
std::string fillPlaceholders(std::string_view text, const Note& note, double length);

}  // namespace quillon::pipeline
