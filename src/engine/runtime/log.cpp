/*
 * Turns text into one printable line and sends it either to stderr or to a sink set with
 * `redirect`. Formatted messages go through `writeFormatted` to `write`, which escapes the line
 * before it takes the lock, so that the lock covers only the output. The sink and the logger share
 * one mutex, while the error count is kept per thread and needs none. `guarded` builds on this to
 * turn an exception into an error line.
 */
#include "engine/runtime/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/data/utf8.hpp"
#include "engine/scene/object.hpp"

namespace engine::log {

namespace {

struct Output {
    Output() { logger.set_pattern("[%l] %v"); }

    // Recursive, so that a sink which logs on its own thread does not deadlock. The stderr sink
    // below is the single-threaded kind and relies on this lock.
    std::recursive_mutex mutex;
    spdlog::logger logger{"game", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    Callback<void(Level, std::string_view)> redirection;
};

thread_local std::size_t errorsOfThisThread = 0;

Output& output() {
    static Output instance;
    return instance;
}

/// The character's code, where `character` is one whole UTF-8 character.
char32_t codeOf(std::string_view character) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(character[at]); };
    constexpr unsigned char leadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = byte(0) & leadBits[character.size() - 1];
    for (std::size_t at = 1; at < character.size(); ++at) {
        code = code << 6 | (byte(at) & 0x3F);
    }
    return code;
}

/// Characters that end a line on some terminals, or turn the direction of what follows them, so
/// that a name could show as a line of its own or read backwards.
bool movesTheText(char32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

/// How `carried` spells a 0 byte.
constexpr std::string_view carriedZero = "\xC0\x80";

/// Whether the line holds nothing that `escaped` would change: most do.
bool isPlain(std::string_view line) {
    // Text beyond ASCII fails this too and takes the long way through `escaped`, even where it
    // comes out unchanged.
    return std::ranges::all_of(line, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x20 && value < 0x7F && byte != '\\';
    });
}

}  // namespace

std::string escaped(std::string_view text) {
    if (isPlain(text)) {
        return std::string(text);
    }
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        // Looked for before the UTF-8 check, which would otherwise have it shown as two bad bytes.
        if (text.starts_with(carriedZero)) {
            shown += "\\x00";
            text.remove_prefix(carriedZero.size());
            continue;
        }
        const auto lead = static_cast<unsigned char>(text.front());
        // A stray continuation byte, 0x80 to 0xBF, gets length 2 here as well; the check of the
        // whole character then turns it down.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = text.substr(0, length);
        const bool whole = character.size() == length && firstNonUtf8(character) == text.npos;
        const char32_t code = whole ? codeOf(character) : 0;
        if (!whole || code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            // U+0080 to U+009F are controls too, which some terminals act on.
            shown += lead == '\n'   ? "\\n"
                     : lead == '\r' ? "\\r"
                     : lead == '\t' ? "\\t"
                                    : fmt::format("\\x{:02x}", lead);
            // One byte only, whatever length the lead byte promised, so that a good character
            // after a broken one is still found. U+0085, stored as C2 85, thus shows as
            // `\xc2\x85`.
            text.remove_prefix(1);
            continue;
        }
        if (code == '\\') {
            shown += "\\\\";
        } else if (movesTheText(code)) {
            shown += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(code));
        } else {
            shown += character;
        }
        text.remove_prefix(length);
    }
    return shown;
}

std::string carried(std::string_view text) {
    std::string held;
    held.reserve(text.size());
    for (const char byte : text) {
        if (byte == '\0') {
            held += carriedZero;
        } else {
            held += byte;
        }
    }
    return held;
}

void write(Level level, std::string_view written) {
    const std::string line = escaped(written);
    if (level == Level::Error) {
        ++errorsOfThisThread;
    }
    Output& out = output();
    const std::lock_guard lock(out.mutex);
    if (out.redirection) {
        out.redirection(level, line);
        return;
    }
    // Indexed by `Level`, so the order must be that of its enumerators.
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    // Passed as a finished string, not a format, so braces in the line are printed as they are.
    out.logger.log(levels[static_cast<int>(level)],
                   spdlog::string_view_t(line.data(), line.size()));
}

void writeFormatted(Level level, fmt::string_view format, fmt::format_args args) {
    write(level, fmt::vformat(format, args));
}

std::size_t errorsWritten() {
    return errorsOfThisThread;
}

void redirect(Callback<void(Level, std::string_view)> sink) {
    const std::lock_guard lock(output().mutex);
    output().redirection = std::move(sink);
}

}  // namespace engine::log

namespace engine {

// Catches what derives from `std::exception`; anything else thrown passes through to the caller.
// `subject` is read after `work` has thrown, so it must still exist then.
bool guarded(const Object* subject, FunctionRef<void()> work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        log::error("{}{}", subject ? subject->logName() + ": " : "", error.what());
        return false;
    }
}

}  // namespace engine
