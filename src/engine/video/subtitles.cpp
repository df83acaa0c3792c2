#include "engine/video/subtitles.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

namespace engine::video {

namespace {

/// Reads "hours:minutes:seconds,milliseconds".
std::optional<double> parseTime(std::string text) {
    std::ranges::replace(text, ':', ' ');
    std::ranges::replace(text, ',', '.');
    double hours = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (!(std::istringstream(text) >> hours >> minutes >> seconds)) {
        return std::nullopt;
    }
    return (hours * 60.0 + minutes) * 60.0 + seconds;
}

}  // namespace

Subtitles::Subtitles(std::string_view srt) {
    constexpr std::string_view arrow = "-->";
    std::istringstream lines{std::string(srt)};
    bool inCue = false;
    for (std::string line; std::getline(lines, line);) {
        std::erase(line, '\r');
        if (line.empty()) {
            inCue = false;
        } else if (inCue) {
            std::string& text = cues_.back().text;
            text += text.empty() ? line : '\n' + line;
        } else if (const auto middle = line.find(arrow); middle != std::string::npos) {
            const auto start = parseTime(line.substr(0, middle));
            const auto end = parseTime(line.substr(middle + arrow.size()));
            inCue = start && end;
            if (inCue) {
                cues_.push_back({*start, *end, {}});
            }
        }
    }
}

std::string Subtitles::textAt(double seconds) const {
    const auto cue = std::ranges::find_if(
        cues_, [seconds](const Cue& each) { return each.start <= seconds && seconds < each.end; });
    return cue == cues_.end() ? std::string() : cue->text;
}

}  // namespace engine::video
