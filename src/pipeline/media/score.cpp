/*
 * Turns a line of music into notes with step numbers and frequencies, and writes such a note into
 * a text with placeholders. Score::parse splits the line into steps and chords and leaves each
 * note to parseNote, which asks frequencyOf for one pitch or for the two of a glide.
 * fillPlaceholders works apart from that, on one note at a time. A word that is no note and an
 * unknown placeholder both throw.
 */
#include "pipeline/media/score.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace quillon::pipeline {

namespace {

double frequencyOf(const std::string& word) {
    // A letter's place is its semitone above C, and the blanks hold the places of the sharps. "C5"
    // is 5 * 12 + 0 = 60, three semitones above the A4 at 57, so 440 * 2^(3/12) = 523.25 Hz.
    constexpr std::string_view semitones = "C D EF G A B";
    constexpr int tuningNote = 4 * 12 + 9;
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front()))) {
        return std::stod(word);
    }
    const bool sharp = word.size() == 3 && word[1] == '#';
    const std::size_t semitone = word.size() == 2 || sharp ? semitones.find(word[0]) : word.npos;
    if (semitone == word.npos || !std::isdigit(static_cast<unsigned char>(word.back()))) {
        throw std::runtime_error(fmt::format("\"{}\" is no note", word));
    }
    const int number = (word.back() - '0') * 12 + static_cast<int>(semitone) + (sharp ? 1 : 0);
    return 440.0 * std::exp2((number - tuningNote) / 12.0);
}

Note parseNote(const std::string& word, int step) {
    const std::size_t arrow = word.find('>');
    const double hz = frequencyOf(word.substr(0, arrow));
    return {step, hz, arrow == word.npos ? hz : frequencyOf(word.substr(arrow + 1))};
}

std::string valueOf(const std::string& placeholder, const Note& note, double length) {
    const std::size_t star = placeholder.find('*');
    const std::string name = placeholder.substr(0, star);
    const double factor = star == placeholder.npos ? 1.0 : std::stod(placeholder.substr(star + 1));
    if (name == "length") {
        return fmt::format("{:.4f}", length * factor);
    }
    // A glide that stays on its pitch falls through to the single number. From C4 to C5,
    // "{glide*2}" gives "523.25/1046.50".
    if (name == "glide" && note.finalHz != note.hz) {
        return fmt::format("{:.2f}/{:.2f}", note.hz * factor, note.finalHz * factor);
    }
    if (name == "hz" || name == "glide") {
        return fmt::format("{:.2f}", note.hz * factor);
    }
    throw std::runtime_error("unknown placeholder " + name);
}

}  // namespace

Score Score::parse(std::string_view line) {
    Score score;
    std::istringstream words{std::string(line)};
    for (std::string word; words >> word;) {
        if (word == "|") {
            continue;
        }
        // A rest makes an empty chord, which adds no note but still takes its step: "C4 . E4+G4"
        // has notes at 0, 2 and 2, and 3 steps.
        std::istringstream chord(word == "." ? "" : word);
        for (std::string note; std::getline(chord, note, '+');) {
            score.notes.push_back(parseNote(note, score.steps));
        }
        ++score.steps;
    }
    return score;
}

std::string fillPlaceholders(std::string_view text, const Note& note, double length) {
    std::string filled;
    std::istringstream stream{std::string(text)};
    for (std::string piece; std::getline(stream, piece, '{');) {
        filled += piece;
        if (std::getline(stream, piece, '}')) {
            filled += valueOf(piece, note, length);
        }
    }
    return filled;
}

}  // namespace quillon::pipeline
