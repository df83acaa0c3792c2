#include "engine/runtime/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/data/utf8.hpp"
#include "engine/scene/object.hpp"

namespace engine::log {

namespace {

struct Output {
    Output() { logger.set_pattern("[%l] %v"); }

    std::recursive_mutex mutex;
    spdlog::logger logger{"game", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    Callback<void(Level, std::string_view)> redirection;
};

Output& output() {
    static Output instance;
    return instance;
}

/// The length of the character that starts `text`, where it is UTF-8 and no control; 0 where the
/// byte must be escaped.
std::size_t shownAsIs(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return lead < 0x20 || lead == 0x7F ? 0 : 1;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view character = text.substr(0, length);
    // U+0080 to U+009F are controls too, which some terminals act on.
    const bool control =
        lead == 0xC2 && character.size() > 1 && static_cast<unsigned char>(character[1]) < 0xA0;
    return character.size() == length && !control && firstNonUtf8(character) == text.npos ? length
                                                                                          : 0;
}

/// The line with every control character, and every byte that is not UTF-8, spelt out, so that
/// what a line holds from outside, such as a file's name, shows as it is and never starts a line
/// of its own, nor moves or colours what the terminal shows.
std::string escaped(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    while (!line.empty()) {
        if (const std::size_t length = shownAsIs(line); length > 0) {
            shown.append(line.substr(0, length));
            line.remove_prefix(length);
            continue;
        }
        const char byte = line.front();
        line.remove_prefix(1);
        shown += byte == '\n'   ? "\\n"
                 : byte == '\r' ? "\\r"
                 : byte == '\t' ? "\\t"
                                : fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
    }
    return shown;
}

/// Whether the line holds nothing that `escaped` would change: most do.
bool isPlain(std::string_view line) {
    return std::ranges::all_of(line, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x20 && value < 0x7F;
    });
}

}  // namespace

void write(Level level, std::string_view written) {
    const std::string line = isPlain(written) ? std::string(written) : escaped(written);
    Output& out = output();
    const std::lock_guard lock(out.mutex);
    if (out.redirection) {
        out.redirection(level, line);
        return;
    }
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    out.logger.log(levels[static_cast<int>(level)],
                   spdlog::string_view_t(line.data(), line.size()));
}

void writeFormatted(Level level, fmt::string_view format, fmt::format_args args) {
    write(level, fmt::vformat(format, args));
}

void redirect(Callback<void(Level, std::string_view)> sink) {
    const std::lock_guard lock(output().mutex);
    output().redirection = std::move(sink);
}

}  // namespace engine::log

namespace engine {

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
