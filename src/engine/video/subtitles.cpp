#include "engine/video/subtitles.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/utf8.hpp"
#include "engine/runtime/log.hpp"

namespace engine::video {

namespace {

constexpr std::string_view arrow = "-->";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t\r";
/// Past this many, the cues that cannot be read are only counted, so that noise cannot flood the
/// log.
constexpr int namedFaults = 10;
/// Of a line that cannot be read, the log quotes no more than this many bytes.
constexpr std::size_t longestQuote = 80;
/// Bytes of one cue's text, its lines counted with the breaks between them. The text is laid out
/// anew on every frame that shows it, so a cue of megabytes would stall the film and fill the
/// memory; a cue that a viewer can read holds a few dozen.
constexpr std::size_t longestCueText = 1024;

/// What keeps a line of a cue's text from the screen, or nothing: a control character (a tab is
/// only a wide space; the rest would show as boxes, or move the text about), or bytes that are not
/// UTF-8, which the text would show as some other character in silence. The first of them is told.
std::string unshowable(std::string_view line) {
    const std::size_t broken = firstNonUtf8(line);
    const std::string_view sound = line.substr(0, broken);
    for (std::size_t at = 0; at < sound.size(); ++at) {
        const auto byte = static_cast<unsigned char>(sound[at]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            return fmt::format("the control byte 0x{:02x}", byte);
        }
        // In UTF-8 the controls from U+0080 to U+009F are the lead 0xC2 and a byte under 0xA0,
        // which is also their number.
        if (byte == 0xC2 && static_cast<unsigned char>(sound[at + 1]) < 0xA0) {
            return fmt::format("the control character U+{:04X}",
                               static_cast<unsigned char>(sound[at + 1]));
        }
    }
    if (broken != std::string_view::npos) {
        return fmt::format("the byte 0x{:02x}, which is not UTF-8 there",
                           static_cast<unsigned char>(line[broken]));
    }
    return {};
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// Reads "hours:minutes:seconds,milliseconds", also with a '.' before the milliseconds.
std::optional<double> parseTime(std::string_view text) {
    const auto take = [&text](int& value, std::size_t fewest, std::size_t most) {
        std::size_t digits = 0;
        value = 0;
        for (; digits < std::min(most, text.size()) && text[digits] >= '0' && text[digits] <= '9';
             ++digits) {
            value = value * 10 + (text[digits] - '0');
        }
        text.remove_prefix(digits);
        return digits >= fewest ? static_cast<int>(digits) : 0;
    };
    const auto skip = [&text](std::string_view separators) {
        if (text.empty() || separators.find(text.front()) == std::string_view::npos) {
            return false;
        }
        text.remove_prefix(1);
        return true;
    };
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;
    const bool read = take(hours, 1, 3) && skip(":") && take(minutes, 2, 2) && skip(":") &&
                      take(seconds, 2, 2) && skip(",.");
    const int fractionDigits = read ? take(fraction, 1, 3) : 0;
    if (fractionDigits == 0 || !text.empty() || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    return (hours * 60.0 + minutes) * 60.0 + seconds + fraction / std::pow(10.0, fractionDigits);
}

}  // namespace

Subtitles::Subtitles(std::string_view srt, std::string_view file) {
    if (srt.starts_with(byteOrderMark)) {
        srt.remove_prefix(byteOrderMark.size());
    }
    int faults = 0;
    const auto readCue = [&](const std::vector<std::string_view>& lines, int firstLine) {
        if (const std::string fault = read(lines, firstLine);
            !fault.empty() && ++faults <= namedFaults) {
            log::error("{}:{}", file, fault);
        }
    };
    // A cue is a run of lines that are not blank: its number, its times and its text.
    std::vector<std::string_view> cue;
    int firstLine = 0;
    int number = 0;
    for (std::size_t start = 0; start <= srt.size();
         start = std::min(srt.find('\n', start), srt.size()) + 1) {
        const std::string_view line = srt.substr(start, srt.find('\n', start) - start);
        ++number;
        if (trimmed(line).empty()) {
            if (!cue.empty()) {
                readCue(cue, firstLine);
                cue.clear();
            }
            continue;
        }
        if (cue.empty()) {
            firstLine = number;
        }
        cue.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    }
    if (!cue.empty()) {
        readCue(cue, firstLine);
    }
    if (faults > namedFaults) {
        log::error("{}: {} more cues cannot be read", file, faults - namedFaults);
    }
    if (cues_.empty() && faults == 0) {
        log::error("{}: it holds no cue, and the film shows no subtitles", file);
    }
}

std::string Subtitles::read(const std::vector<std::string_view>& lines, int number) {
    // The number before the times may be missing, or be anything.
    const std::size_t timing = lines.front().find(arrow) != std::string_view::npos ? 0 : 1;
    const int timingLine = number + static_cast<int>(timing);
    if (timing >= lines.size() || lines[timing].find(arrow) == std::string_view::npos) {
        return fmt::format("{}: a cue must give its times, as in \"00:00:01,000 --> 00:00:02,500\"",
                           timing < lines.size() ? timingLine : number);
    }
    const std::string_view times = lines[timing];
    const std::size_t middle = times.find(arrow);
    // What follows the end on its line places the text on some players; here it is not used.
    const std::string_view after = trimmed(times.substr(middle + arrow.size()));
    const auto start = parseTime(trimmed(times.substr(0, middle)));
    const auto end = parseTime(after.substr(0, after.find_first_of(blanks)));
    if (!start || !end) {
        return fmt::format("{}: cannot read the times \"{}\"", timingLine,
                           trimmed(times).substr(0, longestQuote));
    }
    if (*end <= *start) {
        return fmt::format("{}: the cue ends no later than it starts", timingLine);
    }
    std::size_t textSize = 0;
    for (std::size_t index = timing + 1; index < lines.size(); ++index) {
        textSize += lines[index].size() + (index > timing + 1 ? 1 : 0);
    }
    if (textSize > longestCueText) {
        return fmt::format("{}: the cue's text is {} bytes, more than the {} that a cue may show",
                           timingLine + 1, textSize, longestCueText);
    }
    for (std::size_t index = timing + 1; index < lines.size(); ++index) {
        if (const std::string fault = unshowable(lines[index]); !fault.empty()) {
            return fmt::format("{}: the cue's text holds {}",
                               timingLine + static_cast<int>(index - timing), fault);
        }
    }
    Cue& cue = cues_.emplace_back(Cue{*start, *end, {}});
    for (std::size_t index = timing + 1; index < lines.size(); ++index) {
        cue.text += cue.text.empty() ? "" : "\n";
        cue.text += lines[index];
    }
    return {};
}

std::string Subtitles::textAt(double seconds) const {
    const auto cue = std::ranges::find_if(
        cues_, [seconds](const Cue& each) { return each.start <= seconds && seconds < each.end; });
    return cue == cues_.end() ? std::string() : cue->text;
}

}  // namespace engine::video
