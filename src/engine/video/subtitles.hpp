#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::video {

/// The timed lines of an .srt file.
class Subtitles {
public:
    Subtitles() = default;
    /// Keeps the cues that it can read, and logs each of the others with `file` and its line.
    Subtitles(std::string_view srt, std::string_view file);

    /// Empty between cues.
    std::string textAt(double seconds) const;
    bool isEmpty() const { return cues_.empty(); }

private:
    struct Cue {
        double start = 0.0;
        double end = 0.0;
        std::string text;
    };

    /// `lines` are those of one cue, the first of them on line `number` of the file. Answers
    /// "line: what is wrong" when it cannot be read.
    std::string read(const std::vector<std::string_view>& lines, int number);

    std::vector<Cue> cues_;
};

}  // namespace engine::video
