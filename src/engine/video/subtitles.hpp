#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::video {

/// The timed lines of an .srt file.
class Subtitles {
public:
    Subtitles() = default;
    /// Takes what it understands and skips the rest.
    explicit Subtitles(std::string_view srt);

    /// Empty between cues.
    std::string textAt(double seconds) const;
    bool isEmpty() const { return cues_.empty(); }

private:
    struct Cue {
        double start = 0.0;
        double end = 0.0;
        std::string text;
    };

    std::vector<Cue> cues_;
};

}  // namespace engine::video
